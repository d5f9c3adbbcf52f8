# HTTPS submission to a dashboard with a self-signed certificate: refused while libcurl
# verifies the server, accepted when CurlOptions switches peer and host verification off.
. "$TESTS/e2e/pruvo-submit/lib.sh"
openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 \
  -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>openssl.err ||
  fail "openssl: $(content openssl.err)"
start_dashboard "$PWD/dash" "$PWD/cert.pem" "$PWD/key.pem"
tree Site:s BuildName:b DropMethod:https "DropSite: 127.0.0.1:$dash_port" "DropLocation: /submit.php?project=X" IsPanlo:1

# options | exit status | PUTs that reached the server | a line the step shows
while IFS='|' read -r options want_status want_puts line; do
  : >dash/requests
  run pruvo -VV -T Submit --overwrite "CurlOptions=$options"
  status_is "[$options]" "$want_status"
  [ "$(requests dash | grep -c ^PUT)" = "$want_puts" ] || fail "[$options]: [$(requests dash)]"
  grep -qxF -- "$line" .out.txt .err.txt >/dev/null || fail "[$options]: no [$line] in [$(content .out.txt)$(content .err.txt)]"
done <<'X'
|64|0|   Problems when submitting via HTTP
CURLOPT_SSL_VERIFYHOST_OFF|64|0|   Problems when submitting via HTTP
CURLOPT_SSL_VERIFYPEER_OFF;CURLOPT_SSL_VERIFYHOST_OFF|0|3|   Submission successful
X
[ "$(grep -c '^  Set CURLOPT_SSL_VERIFY\(PEER\|HOST\) to off$' .out.txt)" = 6 ] ||
  fail "verification messages: [$(grep CURLOPT .out.txt)]"
cmp -s "Testing/$tag/Test.xml" "dash/uploads/s___b___$tag-Experimental___XML___Test.xml" ||
  fail "Test.xml did not arrive"
finish
