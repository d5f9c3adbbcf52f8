# The compiler's answers to the configure's questions, taken with care: from a list of its
# include directories that holds a blank and a relative entry only the full paths count (the
# project's own -I for its source directory and for inc stay); a compiler that hangs on the
# question, prints without end, or answers without a list, costs the configure a few seconds
# and little memory, is warned about by name and leaves the platform's directories; 20 KB of
# a wrapper's notes before the list do not hide it (the C++ compiler's own /usr/include, named
# by the project, stays out of the flags); the Eclipse generator's own questions, and the
# macro question of PLON_BACKWARDS_COMPATIBILITY 1.4, to a compiler that hangs on them or
# prints its macros without end cost a few seconds too (a hang on the macros, and a list of
# 512 KiB or more, are warned about by name; one byte less is a list); a directory the
# compiler lists that does not exist leaves out no other missing directory (the project's own,
# made by the build); a compiler that leaves a server holding its output on every run costs
# no wait.  The programs build and run each time, and no process of the compiler outlives the
# configure but the servers, which the test ends.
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
stand_in silent '*" -v -E "*' "echo 'compiling' >&2; exit 0"
# The Eclipse generator asks for the list and the macros once more, in its own words.
stand_in hangs-ide '*" -E /dev/null "*' "exec sleep 300"
stand_in floods-ide '*" -dM "*' "exec yes '#define FLOOD 1'"
stand_in floods-compat '*" -dM "*' "exec yes '#define FLOOD 1'"
stand_in hangs-compat '*" -dM "*' "exec sleep 300"
# macro_answer NAME BYTES: a file of BYTES bytes that defines the macro NAME.
macro_answer()
{
  { printf '#define %s ' "$1"; head -c $(($2 - ${#1} - 10)) /dev/zero | tr '\0' x; echo; } >"$1.h"
  [ "$(wc -c <"$1.h")" = "$2" ] || fail "$1.h has $(wc -c <"$1.h") bytes"
}
macro_answer FLOOD 524288
macro_answer NEAR_FLOOD 524287
stand_in floods-exact-ide '*" -dM "*' "exec cat $top/FLOOD.h"
stand_in nearly-floods-ide '*" -dM "*' "exec cat $top/NEAR_FLOOD.h"
missing_list="#include <...> search starts here:\n /usr/include\n $top/no-such-include\nEnd of search list.\n"
stand_in missing '*" -v -E "*' "printf '$missing_list' >&2; exit 0"
# A compiler that starts a server on every run: it keeps the output of the run open.
cat >tools/server <<EOF2
#!/bin/sh
sleep 300 &
echo \$! >>$top/servers
exec cc "\$@"
EOF2
# A C++ compiler wrapper with 20 KB of notes before the list; the project names the
# compiler's own C++ library directory.
cxx=$(command -v clang++ || command -v g++)
cxx_own=$("$cxx" -v -E -x c++ /dev/null 2>&1 >/dev/null | sed -n 's|^ \(/.*/c++/[0-9.]*\)$|\1|p')
cxx_own=$(readlink -m "$(echo "$cxx_own" | head -n 1)")
[ -d "$cxx_own" ] || fail "no C++ library directory of $cxx: [$cxx_own]"
cat >tools/noisy <<EOF2
#!/bin/sh
case " \$* " in
*" -v -E "*) head -c 20480 /dev/zero | tr '\\0' '.' | fold -w 79 >&2; echo >&2 ;;
esac
exec $cxx "\$@"
EOF2
chmod +x tools/server tools/noisy
names="odd hangs floods silent hangs-ide floods-ide floods-exact-ide nearly-floods-ide
  floods-compat hangs-compat missing server noisy"

# The configures run side by side, each in its own tree below build/ and with its memory
# bounded.
for name in $names; do
  mkdir "build/$name"
  set -- -G "Unix Makefiles"
  case $name in
    *-ide) set -- -G "Eclipse CDT4 - Unix Makefiles" ;;
    *-compat) set -- "$@" -DOLD_PROJECT=1 -DPLON_BACKWARDS_COMPATIBILITY=1.4 ;;
    noisy) set -- "$@" -DWITH_CXX=1 "-DCXX_OWN=$cxx_own" ;;
    missing) set -- "$@" -DMADE_HEADER=1 ;;
  esac
  (
    SECONDS=0
    cd "build/$name" && ulimit -v 409600 && export PL_TEST_MARK=$case_mark &&
      if [ "$name" = noisy ]; then export CXX="$top/tools/noisy"; else export CC="$top/tools/$name"; fi &&
      timeout 60 plon "$@" ../../src >"$top/$name.out" 2>"$top/$name.err"
    echo "$? $SECONDS" >"$top/$name.rc"
  ) &
done
wait

# The servers are the test's to end; nothing else may be left.  Their ids are dropped once
# they are ended: another process may get one of them later.
kill $(cat servers) 2>/dev/null
: >servers
left=$(marked_survivors)
if [ -n "$left" ]; then
  fail "processes left running: $(ps -o pid=,args= -p "$(echo $left | tr ' ' ,)")"
fi
kill $left $(cat pids) 2>/dev/null

no_list="did not list the directories it searches for headers"
for name in $names; do
  read -r rc seconds <"$name.rc"
  [ "$rc" = 0 ] || fail "$name: status $rc: $(content "$name.err")"
  # A few questions of 5 s at most, and the configure on a loaded machine; a hang is 60 s.
  [ "$seconds" -lt 45 ] || fail "$name: the configure took $seconds seconds"
  cp "$name.err" .err.txt
  case $name in
    hangs | floods)
      err_has "$name" "The C compiler $top/tools/$name $no_list (Process terminated due to timeout): only the platform's own are left out of the include flags." ;;
    silent)
      err_has "$name" "The C compiler $top/tools/$name $no_list (no search list in its answer): only the platform's own are left out of the include flags." ;;
    floods-*)
      err_has "$name" "The C compiler $top/tools/$name printed more than 524288 bytes when asked for its predefined macros: its answer is not used."
      [ "$(grep -c Warning .err.txt)" = 1 ] || fail "$name: stderr [$(content .err.txt)]"
      grep -q FLOOD "build/$name/.cproject" 2>/dev/null && fail "$name: the flood used" ;;
    hangs-*)
      err_has "$name" "The C compiler $top/tools/$name did not answer within 5 seconds when asked for its predefined macros: its answer is not used."
      [ "$(grep -c Warning .err.txt)" = 1 ] || fail "$name: stderr [$(content .err.txt)]" ;;
    *)
      [ ! -s .err.txt ] || fail "$name: stderr [$(content .err.txt)]" ;;
  esac
  case $name in
    odd | hangs | floods | silent)
      file_has "$name" "build/$name/PlonFiles/PlonCCompiler.plon" \
        'set(PLON_C_IMPLICIT_INCLUDE_DIRECTORIES "/usr/include")' ;;
    missing)
      file_has "$name" "build/$name/PlonFiles/PlonCCompiler.plon" \
        "set(PLON_C_IMPLICIT_INCLUDE_DIRECTORIES \"/usr/include;$top/no-such-include\")"
      [ ! -e "build/$name/made" ] || fail "$name: made/ is there before the build" ;;
    *-ide)
      [ -s "build/$name/.cproject" ] || fail "$name: no .cproject" ;;
  esac
  made=""
  [ "$name" != missing ] || made=" -I$top/build/$name/made"
  for target in hc ${made:+hm}; do
    file_has "$name" "build/$name/PlonFiles/$target.dir/flags.make" \
      "C_FLAGS = -I$top/src -I$top/src/inc$made  "
  done
  MKDIR=$name mk
  status_is "$name: make" 0
  [ "$(build/$name/hc)" = "3 7" ] || fail "$name: hc says [$(build/$name/hc 2>&1)]"
done
[ "$(build/missing/hm)" = 11 ] || fail "missing: hm says [$(build/missing/hm 2>&1)]"
grep -q 'kind="mac" name="NEAR_FLOOD"' build/nearly-floods-ide/.cproject ||
  fail "nearly-floods-ide: no NEAR_FLOOD in .cproject"
grep -q -- -isystem build/noisy/cxx/PlonFiles/hcc.dir/flags.make &&
  fail "noisy: [$(content build/noisy/cxx/PlonFiles/hcc.dir/flags.make)]"
[ "$(build/noisy/cxx/hcc)" = 5 ] || fail "noisy: hcc says [$(build/noisy/cxx/hcc 2>&1)]"
kill $(cat servers) 2>/dev/null
finish
