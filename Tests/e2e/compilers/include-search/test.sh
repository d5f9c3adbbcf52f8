# The compiler's answer to the question for its include search list, taken with care: from a
# list that holds a blank and a relative entry only the full paths count (the project's own -I
# for its source directory and for inc stay); a compiler that hangs on the question, or that
# prints without end, costs the configure a few seconds and little memory, is warned about by
# name and leaves the platform's directories; the Eclipse generator's own questions to a
# compiler that hangs on them cost a few seconds too.  The program builds and runs each time,
# and no process of the compiler outlives the configure.
. "$TESTS/e2e/compilers/lib.sh"

# stand_in NAME QUESTIONS ACTION: a C compiler that runs ACTION when its arguments match the
# shell pattern QUESTIONS and is the system's cc otherwise; the processes that answer note
# their ids in pids.
mkdir tools
stand_in()
{
  cat >"tools/$1" <<EOF2
#!/bin/sh
case " \$* " in
$2)
  echo \$\$ >>$top/pids
  $3 ;;
esac
exec cc "\$@"
EOF2
  chmod +x "tools/$1"
}
list='#include <...> search starts here:\n\n \n inc\n relative/dir\n /usr/include\nEnd of search list.\n'
stand_in odd '*" -v -E "*' "printf '$list' >&2; exit 0"
# It hangs on the other question of the configure too.
stand_in hangs '*" -v -E "*|*" -print-multiarch "*' "exec sleep 300"
stand_in floods '*" -v -E "*' "exec yes >&2"
# The Eclipse generator asks for the list and the macros once more, in its own words.
stand_in hangs-ide '*" -E /dev/null "*' "exec sleep 300"

# The configures run side by side, each in its own tree below build/ and with its memory
# bounded.
for name in odd hangs floods hangs-ide; do
  mkdir "build/$name"
  generator="Unix Makefiles"
  [ "$name" = hangs-ide ] && generator="Eclipse CDT4 - Unix Makefiles"
  (
    SECONDS=0
    cd "build/$name" && ulimit -v 409600 && CC="$top/tools/$name" PL_TEST_MARK=$case_mark \
      timeout 60 plon -G "$generator" ../../src >"$top/$name.out" 2>"$top/$name.err"
    echo "$? $SECONDS" >"$top/$name.rc"
  ) &
done
wait

left=$(marked_processes)
if [ -n "$left" ]; then
  fail "processes left running: $(ps -o pid=,args= -p "$(echo $left | tr ' ' ,)")"
fi
kill $left $(cat pids) 2>/dev/null

for name in odd hangs floods hangs-ide; do
  read -r rc seconds <"$name.rc"
  [ "$rc" = 0 ] || fail "$name: status $rc: $(content "$name.err")"
  [ "$seconds" -lt 25 ] || fail "$name: the configure took $seconds seconds"
  cp "$name.err" .err.txt
  if [ "$name" = odd ] || [ "$name" = hangs-ide ]; then
    [ ! -s .err.txt ] || fail "$name: stderr [$(content .err.txt)]"
  else
    err_has "$name" "The C compiler $top/tools/$name did not list the directories it searches for headers (Process terminated due to timeout): only the platform's own are left out of the include flags."
  fi
  [ "$name" = hangs-ide ] || file_has "$name" "build/$name/PlonFiles/PlonCCompiler.plon" \
    'set(PLON_C_IMPLICIT_INCLUDE_DIRECTORIES "/usr/include")'
  file_has "$name" "build/$name/PlonFiles/hc.dir/flags.make" \
    "C_FLAGS = -I$top/src -I$top/src/inc  "
  MKDIR=$name mk
  status_is "$name: make" 0
  [ "$(build/$name/hc)" = "3 7" ] || fail "$name: hc says [$(build/$name/hc 2>&1)]"
done
finish
