# A manifest command with too few arguments is reported with its place in the manifest; the
# rest of the manifest is still read and its tests run.
. "$TESTS/e2e/lib.sh"
while IFS='|' read -r line command; do
  printf '%s\nADD_TEST(after /bin/true)\n' "$line" >PruvoTestfile.plon
  run pruvo
  status_is "$line" 0
  stderr_is "$line" "Plon Error at PruvoTestfile.plon:1 ($command):
  $command called with incorrect number of arguments


"
  out_has "$line" "100% tests passed, 0 tests failed out of 1"
done <<'X'
ADD_TEST()|ADD_TEST
ADD_TEST(only_a_name)|ADD_TEST
subdirs()|subdirs
add_subdirectory()|add_subdirectory
X
finish
