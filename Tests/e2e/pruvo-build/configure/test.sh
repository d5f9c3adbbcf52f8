# The configure step: the command's output, status and exit bit for commands that succeed,
# fail, cannot start or end by a signal; markup characters in the command; show-only
# and the missing keys.
. "$TESTS/e2e/lib.sh"

# configure COMMAND [ARGS...]: a Start and Configure run; $status, $xml.
configure()
{
  local command=$1
  shift
  rm -rf Testing
  printf 'Site: s\nBuildName: b\nBuildDirectory: %s\nConfigureCommand: %s\n' "$PWD" "$command" \
    >PruvoConfiguration.ini
  run pruvo -T Start -T Configure "$@"
  xml=Testing/$(head -n 1 Testing/TAG 2>/dev/null)/Configure.xml
}
xq()
{
  xmllint --xpath "$1" "$xml" 2>/dev/null
}
printf '#!/bin/sh\necho "out <&> \\"q\\""\necho err >&2\nexit "$1"\n' >conf.sh
chmod +x conf.sh

# label|command|exit status of pruvo|ConfigureStatus|text standing alone before ConfigureCommand
while IFS='|' read -r label command want_status want_cstatus bare; do
  configure "$command"
  status_is "$label" "$want_status"
  xmllint --noout "$xml" || { fail "$label: Configure.xml is not well-formed"; continue; }
  [ "$(xq 'string(//ConfigureStatus)')" = "$want_cstatus" ] ||
    fail "$label: status [$(xq 'string(//ConfigureStatus)')], wanted $want_cstatus"
  got=$(sed -n 's/^\(.*\)<ConfigureCommand>.*/\1/p' "$xml")
  [ "$got" = "$bare" ] || fail "$label: [$got] before ConfigureCommand, wanted [$bare]"
  [ "$(xq 'string(//ConfigureCommand)')" = "$command" ] ||
    fail "$label: command [$(xq 'string(//ConfigureCommand)')]"
done <<'X'
success|./conf.sh 0|0|0|
fails|./conf.sh 1|2|1|1
fails with 3|sh -c "exit 3"|2|3|3
markup|sh -c "echo '<b>&'"|0|0|
cannot start|/no/such/configure|2|1|
signal|sh -c "kill -TERM $$"|2|5|
X
configure "./conf.sh 0"
xq 'string(//Configure/Log)' | grep -qxF 'out <&> "q"' || fail "stdout not in the log [$(xq 'string(//Log)')]"
xq 'string(//Configure/Log)' | grep -qxF 'err' || fail "stderr not in the log"
grep -qF 'out &lt;&amp;&gt; &quot;q&quot;' "$xml" || fail "log not escaped"
grep -qxF 'out <&> "q"' Testing/Temporary/LastConfigure_*.log || fail "no configure log"
configure /no/such/configure
xq 'string(//Configure/Log)' | grep -qF '*** ERROR executing: ' || fail "cannot start: no error text"
grep -qxF 'Error(s) when configuring the project' .err.txt || fail "cannot start: no message"

# Show-only runs nothing and writes no result.
configure "sh -c 'touch ran'" -N
status_is "show-only" 0
[ -e ran ] && fail "show-only ran the command"
[ -e "$xml" ] && fail "show-only wrote Configure.xml"

# Missing keys.
while IFS='|' read -r keys message; do
  rm -rf Testing
  printf "$keys" >PruvoConfiguration.ini
  run pruvo -T Start -T Configure
  status_is "[$message]" 2
  grep -qxF "$message" .err.txt || fail "no [$message] in [$(content .err.txt)]"
done <<'X'
Site: s\nBuildDirectory: /tmp\n|Cannot find ConfigureCommand key in the VoskConfiguration.tcl
Site: s\nConfigureCommand: true\n|Cannot find BuildDirectory  key in the VoskConfiguration.tcl
X
finish
