# bg.sh FILE: starts a process that outlives this step, without the test's mark, and notes its
# id in FILE.
env -u PL_TEST_MARK sleep 60 </dev/null >/dev/null 2>&1 &
echo $! >"$1"
