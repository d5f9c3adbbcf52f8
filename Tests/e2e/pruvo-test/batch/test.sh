# -B writes the selected tests as a batch script and runs none of them; run by sh with a
# recording srun on PATH, each argument (blanks, quotes, $ and ; included) arrives as one word
# and the job name as --job-name=<name>.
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
finish
