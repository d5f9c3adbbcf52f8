# In a working directory that was removed, plon says so and prints only the help the command
# line asks for, whatever the mode: with none asked for it prints nothing more and ends with 1,
# since the mode asked for did not run.
. "$TESTS/e2e/lib.sh"

gone="Current working directory cannot be established.
"
# in_gone CMD...: runs the command in a directory removed beneath it, as run does.
in_gone()
{
  (mkdir gone && cd gone && rmdir ../gone && exec "$@") >.out.txt 2>.err.txt </dev/null
  status=$?
}

# label | status | first line of stdout (empty: no output) | a later line of stdout | command
while IFS='|' read -r label want first line cmd; do
  # shellcheck disable=SC2086
  in_gone $cmd
  status_is "$label" "$want"
  stderr_is "$label" "$gone"
  if [ -z "$first" ]; then
    stdout_is "$label" ""
  else
    [ "$(head -n 1 .out.txt)" = "$first" ] || fail "$label: first line [$(head -n 1 .out.txt)]"
    [ -z "$line" ] || out_has "$label" "$line"
  fi
done <<CASES
--help|0|plon version 2.8.4|  plon [options] <path-to-source>|plon --help
no arguments|0|plon version 2.8.4|  plon [options] <path-to-existing-build>|plon
a command's help|0|plon version 2.8.4|  set|plon --help-command set
an unknown command's help|1|plon version 2.8.4||plon --help-command nosuch
tool mode|1|||plon -E echo hi
tool mode after a help option|0|plon version 2.8.4|  plon [options] <path-to-source>|plon --help -E echo hi
configure|1|||plon .
script mode|1|||plon -DX=1 -N .
system information|1|||plon --system-information
question mode|1|||plon -i
a copy by absolute names|1|||plon -E copy /etc/hostname $PWD/absent/y
CASES

# With no PWD to take the logical name from, the same.
in_gone env -u PWD plon --version
status_is "no PWD" 0
stdout_is "no PWD" "plon version 2.8.4
"
stderr_is "no PWD" "$gone"

finish
