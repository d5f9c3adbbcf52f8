# Large loops: a million iterations with a set() inside finish quickly, and a range of two
# billion values costs no memory, as its values are made one at a time.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >million.plon <<'EOF'
set(N 0)
foreach(i RANGE 1 1000000)
  set(N ${i})
endforeach()
message(STATUS "last ${N}")
EOF
start=$(date +%s%N)
check "a million iterations" 0 "-- last 1000000
" "" million.plon
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
echo "a million iterations: $elapsed ms"
[ "$elapsed" -lt 30000 ] || fail "a million iterations took $elapsed ms"

cat >huge.plon <<'EOF'
foreach(i RANGE -2147483648 2147483647)
  if(i EQUAL -2147483645)
    break()
  endif()
  message(STATUS "${i}")
endforeach()
EOF
# Storing the values first would need tens of gigabytes.  (A sanitizer build reserves its
# shadow memory up front, so it runs without the bound.)
(
  ldd "$(command -v plon)" 2>/dev/null | grep -q libasan || ulimit -v 400000
  check "huge range" 0 "-- -2147483648
-- -2147483647
-- -2147483646
" "" huge.plon
  exit "$failures"
) || fail "huge range"

finish
