# PLON_MATCH_0..9: all ten are written by every search, groups that took no part are empty,
# they live in the current scope, and a failed or empty search clears the earlier values.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >matches.plon <<'EOF2'
macro(show label)
  set(all "")
  foreach(i 0 1 2 3 4 5 6 7 8 9)
    set(all "${all}[${PLON_MATCH_${i}}]")
  endforeach()
  message(STATUS "${label}: ${all}")
endmacro()
string(REGEX MATCH "([a-z]+)-([0-9]+)" out "ab-12")
show(two-groups)
string(REGEX MATCH "(a)(b)(c)(d)(e)(f)(g)(h)(i)" out "xabcdefghiy")
show(nine-groups)
string(REGEX MATCH "(x)|(y)" out y)
show(first-group-unused)
function(inner)
  string(REGEX MATCH "q" out "abc")
  show(function-no-match)
  string(REGEX MATCH "(b)" out "abc")
  show(function-match)
endfunction()
string(REGEX MATCH "(k)" out "k")
inner()
show(caller-keeps)
string(REGEX REPLACE "(o)" "0" out "foo")
show(replace-last-match)
string(REGEX MATCH "z" out "abc")
show(no-match-clears)
EOF2
check "match variables" 0 "-- two-groups: [ab-12][ab][12][][][][][][][]
-- nine-groups: [abcdefghi][a][b][c][d][e][f][g][h][i]
-- first-group-unused: [y][][y][][][][][][][]
-- function-no-match: [][][][][][][][][][]
-- function-match: [b][b][][][][][][][][]
-- caller-keeps: [k][k][][][][][][][][]
-- replace-last-match: [o][o][][][][][][][][]
-- no-match-clears: [][][][][][][][][][]
" "" matches.plon

finish
