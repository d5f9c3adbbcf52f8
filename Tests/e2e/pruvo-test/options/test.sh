# Options and custom settings of the test and memory-check steps, one row each: the commands
# run before and after the tests, the output limits of passed and failed tests, the
# submission index in the names of the files, line numbers in the console log, the memory
# checker's own commands and its ignore list; then custom commands that fail, and the random
# schedule.
. "$TESTS/e2e/lib.sh"

cat >PruvoTestfile.plon <<'X'
ADD_TEST(big /bin/sh -c "head -c 3000 /dev/zero | tr '\\0' p; echo")
ADD_TEST(bigfail /bin/sh -c "head -c 3000 /dev/zero | tr '\\0' f; echo; exit 1")
X
printf 'Site: s\nBuildName: b\nBuildDirectory: %s\nMemoryCheckCommand: %s\n' "$PWD" \
  "$(command -v valgrind)" >PruvoConfiguration.ini
hook()
{
  printf 'set(PRUVO_CUSTOM_%s "/bin/sh -c \\"echo %s >>hooks.txt\\"")\n' "$1" "$2"
}
# label|pruvo arguments|settings of PruvoCustom.plon|command whose output, lines joined by
# blanks, is searched|extended pattern that must match ("!" first: must not)
while IFS='|' read -r label args custom show pattern; do
  rm -rf Testing hooks.txt
  eval "$custom" >PruvoCustom.plon
  # shellcheck disable=SC2086
  run pruvo $args
  got=$(eval "$show" 2>&1 | tr '\n' ' ')
  if [ "${pattern#!}" != "$pattern" ]; then
    printf '%s' "$got" | grep -qE -- "${pattern#!}" && fail "$label: [${pattern#!}] found in [$got]"
  else
    printf '%s' "$got" | grep -qE -- "$pattern" || fail "$label: no [$pattern] in [$got]"
  fi
done <<'X'
pre and post test|-T Test|hook PRE_TEST pre; echo 'set(PRUVO_CUSTOM_POST_TEST "/bin/sh -c \"echo post1 >>hooks.txt\"" "/bin/sh -c \"echo post2 >>hooks.txt\"")'|cat hooks.txt|^pre post1 post2 $
passed output size|-T Test|echo 'set(PRUVO_CUSTOM_MAXIMUM_PASSED_TEST_OUTPUT_SIZE 100)'|cat Testing/*/Test.xml|>p{100}\.\.\. The rest of the test output was removed since it exceeds the threshold of 100 bytes\.
passed size leaves failed|-T Test|echo 'set(PRUVO_CUSTOM_MAXIMUM_PASSED_TEST_OUTPUT_SIZE 100)'|cat Testing/*/Test.xml|f{3000}
failed output size|-T Test|echo 'set(PRUVO_CUSTOM_MAXIMUM_FAILED_TEST_OUTPUT_SIZE 200)'|cat Testing/*/Test.xml|>f{200}\.\.\. The rest of the test output was removed since it exceeds the threshold of 200 bytes\.
failed size leaves passed|-T Test|echo 'set(PRUVO_CUSTOM_MAXIMUM_FAILED_TEST_OUTPUT_SIZE 200)'|cat Testing/*/Test.xml|>p{1024}\.\.\. The rest of the test output was removed since it exceeds the threshold of 1024 bytes\.
submit index|-T Test --submit-index 3|:|cd Testing && ls -R|Test_3\.xml .*LastTest_3_[0-9-]+\.log LastTestsFailed_3_[0-9-]+\.log
submit index 0|-T Test --submit-index 0|:|cd Testing && ls -R|Test\.xml .*LastTest_[0-9-]+\.log
line numbers|--show-line-numbers|:|cat .out.txt|Source/Pruvo/[A-Za-z]+\.cxx:[0-9]+ +Start 1: big
no line numbers|-R big|:|cat .out.txt|!\.cxx:[0-9]
memcheck commands|-T MemCheck|hook PRE_MEMCHECK mpre; hook POST_MEMCHECK mpost|cat hooks.txt|^mpre mpost $
memcheck ignore|-T MemCheck|echo 'set(PRUVO_CUSTOM_MEMCHECK_IGNORE big)'|cat .out.txt|1/1 MemCheck #[0-9]+: bigfail
memcheck ignore, not run|-T MemCheck|echo 'set(PRUVO_CUSTOM_MEMCHECK_IGNORE big)'|cat .out.txt|!: big \.
X

# A custom command that fails ends its step: the command and the step are reported, and the
# step counts as failed.
mkdir failing-hooks && cd failing-hooks
echo 'ADD_TEST(passes /bin/true)' >PruvoTestfile.plon
sed "s|^BuildDirectory: .*|BuildDirectory: $PWD|" ../PruvoConfiguration.ini >PruvoConfiguration.ini
while IFS='|' read -r hook step code when; do
  rm -rf Testing
  printf 'set(PRUVO_CUSTOM_%s "/bin/sh -c \\"exit 3\\"")\n' "$hook" >PruvoCustom.plon
  run pruvo -T "$step"
  status_is "failing $hook" "$code"
  stderr_is "failing $hook" "Problem running command: /bin/sh -c \"exit 3\"
Problem executing $when command(s).
Errors while running Pruvo
"
done <<'X'
PRE_TEST|Test|8|pre-test
POST_TEST|Test|8|post-test
PRE_MEMCHECK|MemCheck|16|pre-memcheck
POST_MEMCHECK|MemCheck|16|post-memcheck
X
cd ..

# --schedule-random: twenty tests run one at a time in an order other than the given one
# (the chance of the given order by luck is 1 in 20!), each exactly once.
mkdir random && cd random
for i in $(seq 10 29); do echo "ADD_TEST(r$i /bin/sh -c \"echo r$i >>../order.txt\")"; done >PruvoTestfile.plon
run pruvo --schedule-random
status_is "random" 0
[ "$(sort ../order.txt | tr '\n' ' ')" = "$(seq 10 29 | sed 's/^/r/' | tr '\n' ' ')" ] ||
  fail "random: not each test once: [$(content ../order.txt)]"
cmp -s ../order.txt <(seq 10 29 | sed 's/^/r/') && fail "random: the given order"
rm ../order.txt
run pruvo
cmp -s ../order.txt <(seq 10 29 | sed 's/^/r/') || fail "without the option: [$(content ../order.txt)]"
finish
