# Every form of a target's step removes, when a stop cuts it short, what its rules wrote after
# the stop: the commands make runs one by one for VERBOSE=1, the target's fast goal, the depend
# step that makes a target's generated sources, and the commands of a step that a '#' in the
# source directory's name keeps from being one command.  Each form is stopped in the four ways
# (SIGINT and SIGHUP to the group, SIGTERM to make and to the group) while a command waits to
# write 1,000 bytes of its output as it ends; the next make builds the output again, whole.
. "$TESTS/e2e/makefiles/lib.sh"
# Job control: each background job in its own process group, and SIGINT not ignored there.
set -m
cp "$TESTS/e2e/makefiles/late-writer.py" src/writer.py
touch src/round.txt
cp -R src "src#h"
configure
ok "configure"
mkdir build-hash
(cd build-hash && plon "../src#h") >.out.txt 2>.err.txt
status=$?
ok "configure from a source directory with '#'"
for tree in build build-hash; do
  (cd $tree && make --no-print-directory) >.out.txt 2>.err.txt
  status=$?
  ok "first build in $tree"
done

# whole FILE KIND: FILE is the whole output of a writer (bytes) or of a compile (object).
whole()
{
  if [ "$2" = bytes ]; then
    [ "$(stat -c %s "$1" 2>&1)" = 1000000 ]
  else
    [ "$(head -c 4 "$1" 2>&1 | tr -d '\177')" = ELF ]
  fi
}

# tree|goal|make argument|the output (in the tree)|what it holds|the source touched each round
forms="build|writer|VERBOSE=1|out.bin|bytes|src/round.txt
build|writer/fast|-s|out.bin|bytes|src/round.txt
build|genapp|-s|gen.bin|bytes|src/round.txt
build|genapp|VERBOSE=1|gen.bin|bytes|src/round.txt
build|objapp|VERBOSE=1|PlonFiles/objapp.dir/main.c.o|object|src/main.c
build-hash|objapp|-s|PlonFiles/objapp.dir/main.c.o|object|src#h/main.c"
n=0
while IFS='|' read -r tree goal arg file kind touched; do
  for ((way = 0; way < 4; way++, n++)); do
    case $way in
      0) sig=INT target=group name="SIGINT to the group" ;;
      1) sig=HUP target=group name="SIGHUP to the group" ;;
      2) sig=TERM target=make name="SIGTERM to make" ;;
      3) sig=TERM target=group name="SIGTERM to the group" ;;
    esac
    label="$tree: make $arg $goal, $name"
    rm -f held
    touch "$touched"
    (cd $tree && WRITER_HOLD=$top/held PL_TEST_MARK=$case_mark exec make --no-print-directory \
      "$arg" "$goal") >".stop.$n.txt" 2>&1 &
    pid=$!
    until [ -e held ] || ! kill -0 "$pid" 2>/dev/null; do
      sleep 0.01
    done
    [ -e held ] || fail "$label: the writer never ran: $(content ".stop.$n.txt")"
    if [ $target = group ]; then
      kill -$sig -- -$pid 2>/dev/null
    else
      kill -$sig $pid 2>/dev/null
    fi
    wait "$pid"
    no_survivors "$label"
    (cd $tree && make --no-print-directory "$arg" "$goal") >.out.txt 2>.err.txt
    status_is "$label: the next make" 0
    whole "$tree/$file" "$kind" ||
      fail "$label: the next make left $file of [$(stat -c %s "$tree/$file" 2>&1)] bytes: $(content ".stop.$n.txt")"
  done
done <<<"$forms"
finish
