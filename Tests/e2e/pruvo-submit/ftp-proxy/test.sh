# The FTP proxy settings of a submission: FTP_PROXY with FTP_PROXY_PORT and FTP_PROXY_TYPE
# sends the upload through a SOCKS5 or SOCKS4 proxy, a proxy that is not there fails the
# step, and FTP_PROXY_PORT alone or the HTTP proxy settings leave the upload direct.
. "$TESTS/e2e/pruvo-submit/lib.sh"
start_ftpd "$PWD/ftp" drop secret "$PWD/ftproot"
start_socks "$PWD/socks"
mkdir -p ftproot/incoming
down=$(free_port)

# label|environment|exit status|the SOCKS version of every connection the proxy relayed, or
# nothing when it relayed none
while IFS='|' read -r label env want_status version; do
  rm -rf ftproot/incoming/* Testing PruvoConfiguration.ini socks/connections
  tree Site:s BuildName:b "DropSite: 127.0.0.1:$ftp_port" DropLocation:/incoming \
    DropSiteUser:drop DropSitePassword:secret IsPanlo:TRUE
  eval "run env $env pruvo -T Submit"
  status_is "$label" "$want_status"
  got=$(tr '\n' ' ' <socks/connections 2>/dev/null)
  if [ -z "$version" ]; then
    [ -z "$got" ] || fail "$label: relayed [$got]"
  else
    # The control connection of each file to the server, and the data connections.
    grep -qE "^($version 127\.0\.0\.1:[0-9]+ )+$" <<<"$got" &&
      grep -qF "$version 127.0.0.1:$ftp_port " <<<"$got" || fail "$label: relayed [$got]"
  fi
  if grep -q FTP_PROXY=127 <<<"$env"; then
    grep -qE "^   Use FTP Proxy: 127\.0\.0\.1:[0-9]+$" .out.txt || fail "$label: [$(content .out.txt)]"
  else
    grep -q "Use FTP Proxy" .out.txt && fail "$label: a proxy was named"
  fi
  files=$(find ftproot/incoming -type f | wc -l)
  if [ "$want_status" = 0 ]; then
    [ "$files" = 3 ] || fail "$label: [$(find ftproot)]"
  else
    [ "$files" = 0 ] || fail "$label: files arrived: [$(find ftproot)]"
  fi
done <<'X'
socks5|FTP_PROXY=127.0.0.1 FTP_PROXY_PORT=$socks_port FTP_PROXY_TYPE=SOCKS5|0|5
socks4|FTP_PROXY=127.0.0.1 FTP_PROXY_PORT=$socks_port FTP_PROXY_TYPE=SOCKS4|0|4
proxy not there|FTP_PROXY=127.0.0.1 FTP_PROXY_PORT=$down FTP_PROXY_TYPE=SOCKS5|64|
port alone|FTP_PROXY_PORT=$socks_port FTP_PROXY_TYPE=SOCKS5|0|
http proxy only|HTTP_PROXY=127.0.0.1 HTTP_PROXY_PORT=$down|0|
X
finish
