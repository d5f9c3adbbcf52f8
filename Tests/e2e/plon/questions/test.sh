# Question mode (-i): each visible entry that is new or changed is asked once per pass; the
# answers are stored by type rules, and the cache is saved after every pass.
. "$TESTS/e2e/lib.sh"

mkdir src bld
: >src/PlonLists.txt
cd bld
# The platform's entries PLON_BUILD_TYPE and PLON_INSTALL_PREFIX come between P and SW: an
# empty answer keeps their values.
printf 'n\nnew value  \t\na\\b\\c\n\n\nmaybe\non\n' >answers
plon -i -DFOO:STRING=x -DP:PATH=p -DSW:BOOL=ON -DT:BOOL=OFF -DZKEEP:STRING=k ../src \
  <answers >.out.txt 2>.err.txt

grep -qx 'FOO:STRING=new value' PlonCache.txt || fail "string answer [$(grep ^FOO PlonCache.txt)]"
grep -qx 'P:PATH=a/b/c' PlonCache.txt || fail "path answer [$(grep ^P: PlonCache.txt)]"
grep -qx 'SW:BOOL=OFF' PlonCache.txt || fail "bool answer not true [$(grep ^SW PlonCache.txt)]"
grep -qx 'T:BOOL=on' PlonCache.txt || fail "bool answer kept as typed [$(grep ^T: PlonCache.txt)]"
# Input ends before the last question: the entry keeps its value.
grep -qx 'ZKEEP:STRING=k' PlonCache.txt || fail "unanswered entry [$(grep ^ZKEEP PlonCache.txt)]"

[ "$(head -n 1 .out.txt)" = "Would you like to see advanced options? [No]:Please wait while plon processes PlonLists.txt files...." ] ||
  fail "first question [$(head -n 1 .out.txt)]"
[ "$(grep -c '^Variable Name: ' .out.txt)" = 7 ] || fail "each entry asked once [$(content .out.txt)]"
grep -q 'PLON_USE_RELATIVE_PATHS' .out.txt && fail "an advanced entry was asked"
grep -q 'PLON_COMMAND' .out.txt && fail "an internal entry was asked"
grep -qx 'Description: No help, variable specified on the command line.' .out.txt ||
  fail "description line"
grep -qx 'Current Value: x' .out.txt || fail "current value line"
[ "$(grep -o 'Please wait while plon processes PlonLists.txt files....$' .out.txt | wc -l)" = 2 ] ||
  fail "two passes [$(content .out.txt)]"

finish
