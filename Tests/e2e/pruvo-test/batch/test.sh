# -B writes the selected tests as a batch script and runs none of them; run by sh with a
# recording srun on PATH, each argument (blanks, quotes, $ and ; included) arrives as one word
# and the job name as --job-name=<name>.  In the memory-check step the checker and then its
# options stand between srun's own words and the test's program, a checker whose path holds a
# blank as one word naming it.
. "$TESTS/e2e/lib.sh"
mkdir bin
cat >bin/srun <<'X'
#!/bin/sh
for w in "$@"; do printf '[%s]' "$w"; done >>"$SRUN_LOG"
echo >>"$SRUN_LOG"
X
chmod +x bin/srun
cat >PruvoTestfile.plon <<'X'
ADD_TEST(plain /bin/echo)
ADD_TEST(args /bin/echo "a b" "it's" "$x;y" "\"q\"")
ADD_TEST(big /bin/true)
SET_TESTS_PROPERTIES(big PROPERTIES RUN_SERIAL ON PROCESSORS 4)
X
run pruvo -B
status_is "-B" 0
[ -e ran ] && fail "-B ran a test"
grep -q "Passed" .out.txt && fail "-B ran a test: [$(content .out.txt)]"
head -n 1 Testing/PruvoBatch.txt | grep -qx '#!/bin/sh' || fail "script head: [$(content Testing/PruvoBatch.txt)]"
export SRUN_LOG=$PWD/srun.log
PATH=$PWD/bin:$PATH sh Testing/PruvoBatch.txt
is_text srun.log '[--job-name=plain][/bin/echo]
[--job-name=args][/bin/echo][a b][it'"'"'s][$x;y]["q"]
[--job-name=big][--exclusive][-n4][/bin/true]
' || fail "srun got [$(content srun.log)]"

printf '#!/bin/sh\nexec "$@"\n' >bin/valgrind
chmod +x bin/valgrind
printf 'Site: s\nBuildName: b\nMemoryCheckCommand: %s\n' "$PWD/bin/valgrind" >PruvoConfiguration.ini
run pruvo -B -T Start -T MemCheck
status_is "-B MemCheck" 0
grep -q "Passed" .out.txt && fail "-B MemCheck ran a test: [$(content .out.txt)]"
: >srun.log
PATH=$PWD/bin:$PATH sh Testing/PruvoBatch.txt
checker="[$PWD/bin/valgrind][-q][--tool=memcheck][--leak-check=yes][--show-reachable=yes]"
checker="$checker[--workaround-gcc296-bugs=yes][--num-callers=50]"
is_text srun.log "[--job-name=plain]$checker[/bin/echo]
[--job-name=args]$checker[/bin/echo][a b][it's][\$x;y][\"q\"]
[--job-name=big][--exclusive][-n4]$checker[/bin/true]
" || fail "MemCheck: srun got [$(content srun.log)]"

mkdir "sp ace" && cp bin/valgrind "sp ace/valgrind"
printf 'ADD_TEST(plain /bin/echo)\n' >PruvoTestfile.plon
printf 'Site: s\nBuildName: b\nMemoryCheckCommand: %s\nMemoryCheckCommandOptions: -q\n' \
  "$PWD/sp ace/valgrind" >PruvoConfiguration.ini
run pruvo -B -T Start -T MemCheck
status_is "-B MemCheck, blank" 0
: >srun.log
PATH=$PWD/bin:$PATH sh Testing/PruvoBatch.txt
is_text srun.log "[--job-name=plain][$PWD/sp ace/valgrind][-q][/bin/echo]
" || fail "MemCheck, blank: srun got [$(content srun.log)]"
finish
