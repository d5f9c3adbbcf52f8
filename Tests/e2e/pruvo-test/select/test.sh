# Test selection, seen through the show-only listing: number lists (ranges, strides,
# single numbers, a file holding one), name and label patterns, union mode, the label listing.
. "$TESTS/e2e/lib.sh"

for i in 1 2 3 4 5 6 7 8 9 10; do
  echo "ADD_TEST(t$i /bin/true)"
done >PruvoTestfile.plon
cat >>PruvoTestfile.plon <<'X'
SET_TESTS_PROPERTIES(t2 t4 PROPERTIES LABELS "even;small")
SET_TESTS_PROPERTIES(t5 PROPERTIES LABELS odd)
X
printf '2,4,0.5\nignored\n' >numbers.txt

# listed ARGS...: the indexes and names that -N lists.
listed()
{
  pruvo -N "$@" 2>&1 | sed -n 's/^  Test *#\([0-9]*\): \(.*\)$/\1:\2/p' | tr '\n' ' '
}

while IFS='|' read -r args want; do
  # shellcheck disable=SC2086
  got=$(listed $args)
  [ "$got" = "$want" ] || fail "pruvo -N $args: [$got], wanted [$want]"
done <<'X'
-I 4|4:t4 5:t5 6:t6 7:t7 8:t8 9:t9 10:t10 
-I 3,7|3:t3 4:t4 5:t5 6:t6 7:t7 
-I 1,10,3|1:t1 4:t4 7:t7 10:t10 
-I 0,0,0,5,8|5:t5 8:t8 
-I 6,6,,9|6:t6 9:t9 
-I numbers.txt|2:t2 3:t3 4:t4 
-R t1|1:t1 10:t10 
-R t -E 1|2:t2 3:t3 4:t4 5:t5 6:t6 7:t7 8:t8 9:t9 
-E t1 -I 1,1|1:t2 
-R t -E t1 -I 1,1|2:t2 
-R 5 -I 3,3 -U|3:t3 5:t5 
-R 5 -U|1:t1 2:t2 3:t3 4:t4 5:t5 6:t6 7:t7 8:t8 9:t9 10:t10 
-R t1$ -I 1,1|1:t1 
-L even|2:t2 4:t4 
-L ^s -I 2,2|4:t4 
-LE even -I 1,3|1:t1 3:t3 5:t5 
-L odd|5:t5 
X

run pruvo -N -I 1,2
out_has "-N total" "Total Tests: 2"
run pruvo --print-labels
out_has "labels" "All Labels:" "  even" "  odd" "  small"
grep -q "tests passed" .out.txt && fail "--print-labels ran the tests"
run pruvo --print-labels -I 1,1
out_has "no labels" "No Labels Exist"

# A long name widens the name column for every line; a test dropped by -E alone has no number.
echo 'ADD_TEST(a_test_name_that_is_forty_bytes_long_xx /bin/true)' >>PruvoTestfile.plon
run pruvo -I 1,1 -U -R forty
cols=$(grep "Passed" .out.txt | awk '{ print index($0, "Passed") }' | sort -u | tr '\n' ' ')
[ "$cols" = "61 " ] || fail "wide column: [$(content .out.txt)]"
finish
