# list(APPEND) costs the appended items, not the whole list: a few hundred thousand appends of
# long items finish in seconds (copying the list for each append would move hundreds of
# gigabytes), and the list they build is exact.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >grow.plon <<'EOF2'
foreach(i RANGE 1 300000)
  list(APPEND L "item-number-${i}")
endforeach()
list(LENGTH L n)
list(GET L 0 -1 ends)
message(STATUS "${n} ${ends}")
function(grow_here)
  list(APPEND L local)
  list(LENGTH L n)
  set(N ${n} PARENT_SCOPE)
endfunction()
grow_here()
list(LENGTH L n)
message(STATUS "function ${N}, caller ${n}")
EOF2
start=$(date +%s%N)
check "300000 appends" 0 "-- 300000 item-number-1;item-number-300000
-- function 300001, caller 300000
" "" grow.plon
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
echo "300000 appends: $elapsed ms"
[ "$elapsed" -lt 20000 ] || fail "300000 appends took $elapsed ms"

finish
