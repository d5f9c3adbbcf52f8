# string(REGEX MATCH|MATCHALL|REPLACE): inputs joined without separators, "^" at the start of
# every remaining text, groups in the replace expression, and the match variables.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >regex.plon <<'EOF2'
macro(show label)
  message(STATUS "${label}: [${out}] 0=[${PLON_MATCH_0}] 1=[${PLON_MATCH_1}] 2=[${PLON_MATCH_2}]")
endmacro()
string(REGEX MATCH "[0-9]+" out ab 12x34)
show(match-joined)
set(L a;b)
string(REGEX MATCH "ab" out ${L})
show(match-list-joined)
string(REGEX MATCH "(x)|(y)" out y)
show(match-second-group)
string(REGEX MATCH "^b" out abc)
show(match-caret-at-start-only)
string(REGEX MATCH "c$" out abc)
show(match-dollar)
string(REGEX MATCH "q" out abc)
show(match-none-clears)
string(REGEX MATCHALL "[0-9]+" out x1y22z333)
show(matchall)
string(REGEX MATCHALL "^x" out xxx)
show(matchall-caret)
string(REGEX MATCHALL "^x" out xax)
show(matchall-caret-stops)
string(REGEX MATCHALL "([a-z])([0-9])" out a1b2c)
show(matchall-groups-of-last)
string(REGEX MATCHALL "z" out abc)
show(matchall-none)
string(REGEX REPLACE "([a-z]+)-([0-9]+)" "\\2.\\1" out "ab-12 gd-3")
show(replace-groups)
string(REGEX REPLACE "^x" "y" out xxx)
show(replace-caret)
string(REGEX REPLACE "b+" "<\\0>" out abbcb)
show(replace-whole-match)
string(REGEX REPLACE "b" "\\\\" out abc)
show(replace-backslash)
string(REGEX REPLACE "b" "" out abcb)
show(replace-empty-expression)
string(REGEX REPLACE "q" "r" out abc " d")
show(replace-no-match-copies)
string(REGEX REPLACE "b" "1\\n2" out abc)
show(replace-newline)
string(REGEX REPLACE "(a)(b)?" "[\\1]" out ac)
show(replace-unused-group-not-referenced)
EOF2
check "regex" 0 "-- match-joined: [12] 0=[12] 1=[] 2=[]
-- match-list-joined: [ab] 0=[ab] 1=[] 2=[]
-- match-second-group: [y] 0=[y] 1=[] 2=[y]
-- match-caret-at-start-only: [] 0=[] 1=[] 2=[]
-- match-dollar: [c] 0=[c] 1=[] 2=[]
-- match-none-clears: [] 0=[] 1=[] 2=[]
-- matchall: [1;22;333] 0=[333] 1=[] 2=[]
-- matchall-caret: [x;x;x] 0=[x] 1=[] 2=[]
-- matchall-caret-stops: [x] 0=[x] 1=[] 2=[]
-- matchall-groups-of-last: [a1;b2] 0=[b2] 1=[b] 2=[2]
-- matchall-none: [] 0=[] 1=[] 2=[]
-- replace-groups: [12.ab 3.gd] 0=[gd-3] 1=[gd] 2=[3]
-- replace-caret: [yyy] 0=[x] 1=[] 2=[]
-- replace-whole-match: [a<bb>c<b>] 0=[b] 1=[] 2=[]
-- replace-backslash: [a\\c] 0=[b] 1=[] 2=[]
-- replace-empty-expression: [ac] 0=[b] 1=[] 2=[]
-- replace-no-match-copies: [abc d] 0=[] 1=[] 2=[]
-- replace-newline: [a1
2c] 0=[b] 1=[] 2=[]
-- replace-unused-group-not-referenced: [[a]c] 0=[a] 1=[a] 2=[]
" "" regex.plon

finish
