# Without keys to read cplon ends instead of waiting for ever: its input at end of file from the
# start, a pipe that closes after a few keys (left in the main form, the help screen, a value
# being edited, a path being completed), and a terminal that goes away.  Each run ends within its
# bound, with status 1, a message on stderr, and the cache as it was.
. "$TESTS/e2e/cplon/lib.sh"
mkdir src bld
cat >src/PlonLists.txt <<'EOF'
plon_minimum_required(VERSION 2.8)
project(Demo NONE)
set(AAA_NAME "world" CACHE STRING "Name to greet")
set(AAB_DIR "" CACHE PATH "Where the data lies")
EOF
cd bld
plon ../src >../configure.log 2>&1 || fail "configure failed: $(content ../configure.log)"
cp PlonCache.txt ../cache.before
ended="Input ended: no more keys can be read, so cplon ends."

# ended_cleanly LABEL: the last run ended by the end of its input and left the cache alone.
ended_cleanly()
{
  status_is "$1" 1
  [ "$(tail -n 1 .err.txt)" = "$ended" ] || fail "$1: stderr [$(content .err.txt)]"
  cmp -s PlonCache.txt ../cache.before || fail "$1: the cache changed"
}

# At end of file from the start, whatever the terminal type.
: >../empty
while read -r term input; do
  TERM=$term run timeout 20 cplon . <"$input"
  ended_cleanly "$input as input, TERM=$term"
done <<'END'
xterm /dev/null
dumb /dev/null
xterm ../empty
END

# keys_then_eof KEYS: the keys come through a pipe that closes a moment later, so that cplon
# reads them all and then meets the end of the pipe in the loop they left it in.
keys_then_eof()
{
  printf "$1"
  sleep 1
}

# Keys (printf format; \016 is Ctrl-N), where they leave cplon, and a line of the key log that
# shows it got there.
while IFS='|' read -r label input logged; do
  rm -f cplonlog.txt
  TERM=xterm run timeout 20 cplon -debug . < <(keys_then_eof "$input")
  ended_cleanly "$label"
  grep -qxF "$logged" cplonlog.txt || fail "$label: no [$logged] in [$(content cplonlog.txt)]"
done <<'END'
main form|t|Main form handling input, key: 116
help screen|h\016|Message widget handling input, key: 14
string edit|\nzz|String widget handling input, key: 122
path completion|\016\n/u\t|String widget handling input, key: 9
END

# A terminal that goes away while a value is edited: the pane's shell ignores the hangup and
# stays (it notes cplon's status), so no signal reaches cplon, only the end of its input; also
# with the hangup signal ignored (nohup, some job runners) and sent to cplon first.
while IFS='|' read -r label wrapper signal; do
  rm -f .status .pid .stderr
  screen_cmd kill-server 2>/dev/null
  tmux_runs=$((tmux_runs + 1))
  tmux_socket=cplon-test-$tmux_runs
  screen_cmd new-session -d -x 100 -y 30 "cd $(printf '%q' "$PWD") && trap '' HUP;
    $wrapper sh -c 'echo \$\$ >.pid; exec cplon .' 2>.stderr; echo \$? >.status"
  wait_for "$label: start" "AAA_NAME" || continue
  keys Enter
  wait_for "$label: edit" "Editing option, press [enter] to leave edit."
  keys C-e
  keys -l zz
  wait_for_value "$label: typed" AAA_NAME worldzz
  [ -z "$signal" ] || kill -s "$signal" "$(cat .pid)"
  screen_cmd kill-pane
  if within 200 test -s .status; then
    [ "$(cat .status)" = 1 ] || fail "$label: status $(cat .status), wanted 1"
    [ "$(tail -n 1 .stderr)" = "$ended" ] || fail "$label: stderr [$(content .stderr)]"
  else
    fail "$label: cplon did not end"
    kill "$(cat .pid)"
  fi
  cmp -s PlonCache.txt ../cache.before || fail "$label: the cache changed"
done <<'END'
hangup|env --default-signal=HUP|
hangup ignored|env --ignore-signal=HUP|HUP
END
finish
