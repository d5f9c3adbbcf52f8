# The drop-site password of a debug run never shows in the clear: submitting over HTTP with
# basic authentication (through a proxy with a login, to a trigger site with its own login)
# and over FTP with
# `pruvo --debug -VV -O o.log`, neither the passwords nor their Base64 forms appear in stdout,
# stderr, o.log or Testing/Temporary, and "******" does.  The password's "@", "/" and "#" do
# not redirect the upload: the login reaches the right server intact.
. "$TESTS/e2e/pruvo-submit/lib.sh"
password='pw@evil.example/x#y&z%'
start_dashboard "$PWD/dash"
start_ftpd "$PWD/ftp" drop "$password" "$PWD/ftproot"
b64=$(printf 'drop:%s' "$password" | base64 -w0)
trigger_b64=$(printf 'tu:trig-secret' | base64 -w0)
proxy_b64=$(printf 'pu:proxy-secret' | base64 -w0)

# label | method | site | extra keys | environment
while IFS='|' read -r label method site keys envs; do
  rm -rf Testing PruvoConfiguration.ini o.log
  # shellcheck disable=SC2086
  tree Site:s BuildName:b "DropMethod: $method" "DropSite: $site" DropSiteUser:drop \
    "DropSitePassword: $password" $keys
  # shellcheck disable=SC2086
  run env $envs pruvo --debug -VV -O o.log -T Submit
  status_is "$label" 0
  for f in .out.txt .err.txt o.log Testing/Temporary/*; do
    for secret in "$password" "$b64" trig-secret "$trigger_b64" proxy-secret "$proxy_b64"; do
      grep -qF -- "$secret" "$f" && fail "$label: [$secret] in $f: [$(grep -F -- "$secret" "$f")]"
    done
  done
  grep -qF '******' .out.txt && grep -qF '******' o.log || fail "$label: no mask in the output"
  cp o.log "o-$label.log"
done <<X
http|http|dashboard.invalid|DropLocation:/submit.php?project=X IsPanlo:FALSE TriggerSite:http://tu:trig-secret@dashboard.invalid/trigger.cgi|HTTP_PROXY=127.0.0.1 HTTP_PROXY_PORT=$dash_port HTTP_PROXY_USER=pu HTTP_PROXY_PASSWD=proxy-secret
ftp|ftp|127.0.0.1:$ftp_port|DropLocation:/ IsPanlo:TRUE
X
# The HTTP uploads reached the dashboard, through the proxy (the stand-in plays both), with the
# whole login (the trigger offers its login only when challenged, which the stand-in does not).
[ "$(cut -f1,5 dash/requests | sort -u)" = "GET	
PUT	Basic $b64" ] || fail "logins at the dashboard: [$(cut -f1,5 dash/requests)]"
[ "$(cut -f2 dash/requests | grep -vc '^http://dashboard.invalid/')" = 0 ] ||
  fail "requests not through the proxy: [$(cut -f2 dash/requests)]"
grep -qxF "   Use HTTP Proxy: 127.0.0.1:$dash_port" o-http.log || fail "proxy not announced"
grep -qF 'Trigger url: http://******@dashboard.invalid/trigger.cgi?xmlfile=' o-http.log || fail "trigger url not masked: [$(grep Trigger o-http.log)]"
[ "$(ls ftproot | wc -l)" = 3 ] || fail "ftp: [$(ls ftproot)]"

# A dashboard script logs every key it sets at -VV: the trigger site's login is masked there too.
mkdir -p src
cat >s.plon <<EOF
set(PRUVO_SOURCE_DIRECTORY $PWD/src)
set(PRUVO_BINARY_DIRECTORY $PWD/bld)
set(PRUVO_SITE s)
set(PRUVO_BUILD_NAME b)
set(PRUVO_DROP_METHOD http)
set(PRUVO_DROP_SITE 127.0.0.1:$dash_port)
set(PRUVO_DROP_LOCATION "/submit.php?project=X")
set(PRUVO_TRIGGER_SITE "http://tu:trig-secret@127.0.0.1:$dash_port/trigger.cgi")
pruvo_start(Experimental)
pruvo_submit()
EOF
run pruvo -VV -S s.plon
grep -qF 'SetPruvoConfiguration:TriggerSite:http://******@127.0.0.1' .out.txt .err.txt ||
  fail "trigger site key not logged masked: [$(grep -h TriggerSite .out.txt .err.txt)]"
grep -qF trig-secret .out.txt .err.txt && fail "trigger login in the script log"
finish
