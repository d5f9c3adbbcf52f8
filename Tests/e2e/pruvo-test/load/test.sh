# 2,000 quick tests at -j16, some crashing and some hanging past their TIMEOUT, in a dashboard
# run: every test has exactly one result on the console, in LastTest.log, in Test.xml and in
# the cost data, and no test process is left behind.
. "$TESTS/e2e/lib.sh"
printf 'Site: s\nBuildName: b\n' >PruvoConfiguration.ini
i=0
while [ $i -lt 2000 ]; do
  case $((i % 100)) in
    7) echo "ADD_TEST(t$i /bin/sh -c \"kill -SEGV \$\$\")" ;;
    9) echo "ADD_TEST(t$i /bin/sh -c \"sleep 60; echo hang\")"
       echo "SET_TESTS_PROPERTIES(t$i PROPERTIES TIMEOUT 1)" ;;
    *) echo "ADD_TEST(t$i /bin/true)" ;;
  esac
  i=$((i + 1))
done >PruvoTestfile.plon

PL_TEST_MARK=$case_mark run pruvo -j16 -T Start -T Test
status_is "run" 8
out_has "summary" "98% tests passed, 40 tests failed out of 2000"
[ -z "$(marked_survivors)" ] || fail "hanging tests left running"
[ "$(grep -cE '^ *[0-9]+/2000 Test +#[0-9]+: ' .out.txt)" = 2000 ] || fail "console results"
[ "$(grep -E '^ *[0-9]+/2000 Test +#[0-9]+: ' .out.txt | sed 's/.*#\([0-9]*\):.*/\1/' | sort -u | wc -l)" = 2000 ] ||
  fail "a test has two console results"
[ "$(grep -c 'Timeout' .out.txt)" -ge 20 ] || fail "time-outs: $(grep -c Timeout .out.txt)"
[ "$(grep -c 'Exception: SegFault' .out.txt)" = 20 ] || fail "segfaults: $(grep -c SegFault .out.txt)"
n=$(grep -c "\" end time: " Testing/Temporary/LastTest_*.log); [ "$n" = 2000 ] || fail "log blocks: $n"
xml=$(ls Testing/*/Test.xml)
xmllint --noout "$xml" || fail "Test.xml is not well-formed"
[ "$(grep -c '<Test Status=' "$xml")" = 2000 ] || fail "Test.xml results: $(grep -c '<Test Status=' "$xml")"
[ "$(sed -n 's/^\t<Test Status=.*//p;s/^\t\t<Name>\(.*\)<\/Name>$/\1/p' "$xml" | sort -u | grep -c .)" = 2000 ] ||
  fail "Test.xml names are not unique"
cost=Testing/Temporary/PruvoCostData.txt
[ "$(sed '/^---$/q' $cost | grep -c '^t')" = 2000 ] || fail "cost data lines"
[ "$(sed -n '/^---$/,$p' $cost | grep -c '^t')" = 40 ] || fail "failed names in the cost data"
finish
