# pruvo_run_script in this process and in new processes: RETURN_VALUE holds the result of the
# last script, a failing nested script shows only there while an earlier error of the calling
# script still fails it, a NEW_PROCESS child does not run the -SR scripts of its parent again,
# and a script that keeps running itself is stopped by the depth limit.  pruvo_sleep's
# computed wait, and pruvo_empty_binary_directory on trees with and without a cache.
. "$TESTS/e2e/lib.sh"

printf 'file(APPEND runs.txt "good\\n")\nset(PRUVO_RUN_CURRENT_SCRIPT OFF)\n' >good.plon
printf 'file(APPEND runs.txt "bad\\n")\nmessage(SEND_ERROR "bad script")\n' >bad.plon

# calls | the variable r afterwards | the scripts that ran, in order
while IFS='|' read -r calls want runs; do
  rm -f runs.txt
  cat >t.plon <<EOF
pruvo_run_script($calls)
if(DEFINED r)
  message("r=[\${r}]")
else()
  message("r undefined")
endif()
set(PRUVO_RUN_CURRENT_SCRIPT OFF)
EOF
  run pruvo -S t.plon
  status_is "$calls" 0
  grep -qxF "$want" .err.txt || fail "$calls: no [$want] in [$(content .err.txt)]"
  [ "$(paste -sd, runs.txt 2>/dev/null)" = "$runs" ] ||
    fail "$calls: runs [$(content runs.txt)], wanted [$runs]"
done <<'EOF'
good.plon RETURN_VALUE r|r=[0]|good
bad.plon RETURN_VALUE r|r=[-1]|bad
bad.plon RETURN_VALUE r good.plon|r=[0]|bad,good
good.plon RETURN_VALUE r bad.plon|r=[-1]|good,bad
missing.plon RETURN_VALUE r|r=[-1]|
RETURN_VALUE r|r undefined|
NEW_PROCESS good.plon RETURN_VALUE r|r=[0]|good
NEW_PROCESS bad.plon RETURN_VALUE r|r=[-1]|bad
EOF

# An error before the nested script still fails the calling script.
printf 'message(SEND_ERROR "outer")\npruvo_run_script(good.plon)\nset(PRUVO_RUN_CURRENT_SCRIPT OFF)\n' >t.plon
run pruvo -S t.plon
status_is "earlier error" 255

# A child of a -SR run gets neither the -SR option nor its script.
cat >outer.plon <<'EOF'
file(APPEND runs.txt "outer\n")
pruvo_run_script(NEW_PROCESS good.plon RETURN_VALUE r)
message("r=${r}")
set(PRUVO_RUN_CURRENT_SCRIPT OFF)
EOF
rm -f runs.txt
run pruvo -SR outer.plon
status_is "-SR parent" 0
is_text runs.txt "outer
good
" || fail "-SR parent: runs [$(content runs.txt)]"

# A script that runs itself again, in new processes and in this process.
for how in "NEW_PROCESS " ""; do
  printf 'file(APPEND runs.txt "x")\npruvo_run_script(%sself.plon)\nset(PRUVO_RUN_CURRENT_SCRIPT OFF)\n' \
    "$how" >self.plon
  rm -f runs.txt
  run timeout 120 pruvo -S self.plon
  [ "$(content runs.txt)" = xxxxxxxxxxxxxxxxxxxx ] ||
    fail "${how}self: ran [$(content runs.txt)], wanted 20 times"
  grep -q "Dashboard scripts nested more than 20 deep; not running: $PWD/self.plon" .err.txt ||
    fail "${how}self: no depth message in [$(content .err.txt)]"
done

# pruvo_sleep(100 20 130) does not wait; (100 20 101) waits one second and refreshes the time.
cat >t.plon <<'EOF'
pruvo_sleep(100 20 130)
message("after no wait: ${PRUVO_ELAPSED_TIME}")
pruvo_sleep(100 20 119)
message("after wait: ${PRUVO_ELAPSED_TIME}")
set(PRUVO_RUN_CURRENT_SCRIPT OFF)
EOF
run pruvo -S t.plon
status_is "sleep" 0
# A loaded machine may take a second or two of its own; a wrong wait takes ten or more.
nowait=$(sed -n 's/^after no wait: \([0-9]*\)$/\1/p' .err.txt)
waited=$(sed -n 's/^after wait: \([0-9]*\)$/\1/p' .err.txt)
[ -n "$nowait" ] && [ "$nowait" -lt 5 ] && [ -n "$waited" ] &&
  [ $((waited - nowait)) -ge 1 ] && [ $((waited - nowait)) -lt 10 ] ||
  fail "sleep: [$(content .err.txt)]"

# pruvo_empty_binary_directory removes only a tree with a PlonCache.txt.
mkdir -p nocache/sub cache/sub
touch nocache/sub/f cache/PlonCache.txt cache/sub/f
printf 'pruvo_empty_binary_directory(nocache)\npruvo_empty_binary_directory(%s/cache)\nset(PRUVO_RUN_CURRENT_SCRIPT OFF)\n' \
  "$PWD" >t.plon
run pruvo -S t.plon
status_is "empty" 0
[ -f nocache/sub/f ] || fail "empty: the tree without a cache was touched"
[ -e cache ] && fail "empty: the tree with a cache is still there"
finish
