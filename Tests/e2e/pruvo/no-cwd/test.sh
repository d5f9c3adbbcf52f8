# In a working directory that was removed, pruvo says so and prints only the help the command
# line asks for: with none asked for it runs nothing, prints nothing more and ends with 1.
. "$TESTS/e2e/lib.sh"

gone="Current working directory cannot be established.
"
nofile="*********************************
No test configuration file found!
*********************************
"
in_gone()
{
  (mkdir gone && cd gone && rmdir ../gone && exec "$@") >.out.txt 2>.err.txt </dev/null
  status=$?
}

# label | status | a line of stdout (empty: no output) | extra stderr | command
while IFS='|' read -r label want line extra cmd; do
  # shellcheck disable=SC2086
  in_gone $cmd
  status_is "$label" "$want"
  if [ "$extra" = nofile ]; then
    stderr_is "$label" "$gone$nofile"
  else
    stderr_is "$label" "$gone"
  fi
  if [ -z "$line" ]; then
    stdout_is "$label" ""
  else
    [ "$(head -n 1 .out.txt)" = "pruvo version 2.8.4" ] || fail "$label: banner [$(head -n 1 .out.txt)]"
    out_has "$label" "$line"
  fi
done <<'CASES'
--help|0|  pruvo [options]||pruvo --help
no arguments|0|  pruvo [options]|nofile|pruvo
a script command's help|0|  pruvo_test||pruvo --help-command pruvo_test
tests|1|||pruvo -R x
dashboard script|1|||pruvo -S script.plon
CASES

finish
