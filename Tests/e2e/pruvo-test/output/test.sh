# A test's output as the log keeps it: lines split at line feeds and NULs, carriage returns
# before a line's end dropped, a line longer than a read block kept whole, the unfinished last
# line of each pipe ended, and with -VV each line echoed with the test's number.
. "$TESTS/e2e/lib.sh"

long=$(head -c 5000 /dev/zero | tr '\0' x)
cat >out.sh <<X
#!/bin/sh
printf 'one\r\r\ntwo\0three\n\n'
printf '%s\nafter long\n' "$long"
printf 'tail'
X
chmod +x out.sh
echo "ADD_TEST(out $PWD/out.sh)" >PruvoTestfile.plon
run pruvo -VV
status_is "run" 0
awk 'o { print } /^<end of output>$/ { exit } /^Output:$/ { o = 1; getline }' \
  Testing/Temporary/LastTest.log >got.txt
printf 'one\ntwo\nthree\n\n%s\nafter long\ntail\n<end of output>\n' "$long" >want.txt
cmp -s got.txt want.txt || fail "log output: [$(cat -A got.txt | cut -c1-80)]"
for line in "1: one" "1: two" "1: three" "1: " "1: $long" "1: after long" "1: tail"; do
  grep -qxF -- "$line" .out.txt || fail "-VV: no line [$(echo "$line" | cut -c1-40)] in [$(cut -c1-80 .out.txt)]"
done

# Output on standard error is kept too, with its own unfinished last line.
printf '#!/bin/sh\nprintf "e1\\ne2" >&2\n' >err.sh
chmod +x err.sh
echo "ADD_TEST(err $PWD/err.sh)" >PruvoTestfile.plon
run pruvo
awk 'o { print } /^<end of output>$/ { exit } /^Output:$/ { o = 1; getline }' \
  Testing/Temporary/LastTest.log >got.txt
printf 'e1\ne2\n<end of output>\n' >want.txt
cmp -s got.txt want.txt || fail "standard error: [$(cat -A got.txt)]"
finish
