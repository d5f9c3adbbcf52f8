# SIGTERM to plon (an IDE's stop, a time-out, make ending an install) first ends every command
# plon runs, and what that started, then plon ends by the signal (status 143): a script's
# execute_process, a configure's, a compiler's answer to a question, try_compile's build, the
# install script's command when SIGTERM reaches make's own process during make install, and
# the build of plon --build, 20 rounds each.  The command waits, then writes: nothing of it
# may run on or write after the stop.  A SIGTERM that plon's caller ignores stays ignored, and
# Ctrl-C (SIGINT to the whole process group) ends plon and its commands as before.
. "$TESTS/e2e/lib.sh"
# Job control: each background job in its own process group, and SIGINT not ignored there.
set -m
top=$PWD
rounds=20

# The command every case runs: it waits, then writes into late/<case> (or DIR/<case>).
mkdir late done tools
writer()
{
  printf 'sh -c "sleep 2.777; echo late >> %s/%s/%s"' "$top" "${2:-late}" "$1"
}

echo "execute_process(COMMAND $(writer script))" >s.plon
echo "execute_process(COMMAND $(writer ignored done))" >ignored.plon
mkdir -p configure
printf 'project(p NONE)\nexecute_process(COMMAND %s)\n' "$(writer configure)" >configure/PlonLists.txt
# slow_cc NAME PATTERN CASE: a C compiler that, when its arguments match PATTERN, first runs
# the case's writer; the system's cc otherwise.
slow_cc()
{
  cat >"tools/$1" <<X
#!/bin/sh
case " \$* " in
$2) $(writer "$3") ;;
esac
exec cc "\$@"
X
  chmod +x "tools/$1"
}
slow_cc asks-slowly '*" -v -E "*' question
slow_cc builds-slowly '*slow.c*' try_compile
mkdir -p question try_compile
echo 'project(p C)' >question/PlonLists.txt
cat >try_compile/PlonLists.txt <<'X'
project(p C)
try_compile(r ${PROJECT_BINARY_DIR}/t ${PROJECT_SOURCE_DIR}/slow.c)
X
echo 'int main(void) { return 0; }' >try_compile/slow.c
mkdir -p install/src
printf 'project(p NONE)\ninstall(CODE "execute_process(COMMAND %s)")\n' \
  "$(writer install | sed 's/"/\\"/g')" >install/src/PlonLists.txt
(mkdir install/build && cd install/build && plon ../src >../configure.log 2>&1) ||
  fail "install: configure [$(content install/configure.log)]"
mkdir -p build/src
printf 'project(p NONE)\nadd_custom_target(slow ALL COMMAND %s)\n' "$(writer build)" \
  >build/src/PlonLists.txt
(mkdir build/tree && cd build/tree && plon ../src >../configure.log 2>&1) ||
  fail "build: configure [$(content build/configure.log)]"

# stop LABEL SIGNAL TARGET STATUS CMD...: runs CMD in the background, sends SIGNAL to TARGET
# (pid: the command's process, group: its process group) once the writer runs, and checks the
# command's status and that nothing it started is left.
stop()
{
  local label=$1 sig=$2 target=$3 want=$4 pid left
  shift 4
  PL_TEST_MARK=$case_mark "$@" >.out.txt 2>.err.txt &
  pid=$!
  if ! await_marked "sleep 2.777" "$pid"; then
    fail "$label: the writer never ran: [$(content .err.txt)]"
  elif [ "$target" = group ]; then
    kill -"$sig" -- -"$pid"
  else
    kill -"$sig" "$pid"
  fi
  wait "$pid"
  status=$?
  status_is "$label" "$want"
  # The writer has at least 2 s to go: a second shows a survivor.
  left=$(marked_survivors 1)
  [ -z "$left" ] && return
  fail "$label: processes live on: $left"
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null
}

# in_tree CASE LABEL [VAR=VALUE...]: the stop of a configure of CASE in a fresh tree.
in_tree()
{
  local case=$1 label=$2
  shift 2
  rm -rf b && mkdir b && cd b
  stop "$label" TERM pid 143 env "$@" plon "../$case"
  cd "$top"
}

for ((round = 1; round <= rounds; round++)); do
  stop "script round $round" TERM pid 143 plon -P s.plon
  in_tree configure "configure round $round"
  in_tree question "question round $round" "CC=$top/tools/asks-slowly"
  in_tree try_compile "try_compile round $round" "CC=$top/tools/builds-slowly"
  cd install/build
  stop "make install round $round" TERM pid 143 make install
  cd "$top"
  stop "plon --build round $round" TERM pid 143 plon --build build/tree
done
# Ctrl-C, and a SIGTERM that the caller ignores, which the command outlives.
stop "Ctrl-C" INT group 130 plon -P s.plon
stop "ignored SIGTERM" TERM pid 0 sh -c "trap '' TERM; exec plon -P ignored.plon"
[ -s done/ignored ] || fail "ignored SIGTERM: the command did not finish"
# A writer that outlived its stop would write within 2.777 s of it.
sleep 3
for f in late/*; do
  [ -e "$f" ] && fail "written after the stop: $f"
done
finish
