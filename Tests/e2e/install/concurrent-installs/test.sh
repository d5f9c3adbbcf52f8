# Two `make install` of one build tree at once, five rounds of 301 files (after the first, all up
# to date, so that the two write their manifests at the same moment): both succeed and the
# install manifest lists each file once (it is written whole and renamed, not emptied and then
# appended to a line a file), and no temporary is left beside the files or the manifest.  Then
# both copy a 100 MB file at once, and both succeed.
. "$TESTS/e2e/lib.sh"
mkdir -p src/files
for ((i = 0; i < 300; i++)); do
  printf '%s\n' "$i" >"src/files/file-$i.txt"
done
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(twice NONE)
file(GLOB files ${PLON_CURRENT_SOURCE_DIR}/files/*.txt)
install(FILES ${files} DESTINATION share)
install(FILES big.bin DESTINATION big)
X
head -c 100000000 /dev/zero >src/big.bin
mkdir build
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"
for ((round = 1; round <= 5; round++)); do
  make -C build install >one.log 2>&1 &
  one=$!
  make -C build install >two.log 2>&1 &
  two=$!
  wait "$one" || fail "round $round: the first install failed: $(tail -5 one.log)"
  wait "$two" || fail "round $round: the second install failed: $(tail -5 two.log)"
  lines=$(wc -l <build/install_manifest.txt)
  unique=$(sort -u build/install_manifest.txt | wc -l)
  [ "$lines" = 301 ] && [ "$unique" = 301 ] ||
    fail "round $round: the manifest holds $lines lines, $unique of them different"
  left=$(find inst build -name '*.tmp.*' | paste -sd' ')
  [ -z "$left" ] || fail "round $round: left $left"
done
# Both copying the large file at once: neither takes the other's temporary for a leftover of a
# killed run.
for ((round = 1; round <= 3; round++)); do
  PLON_INSTALL_ALWAYS=1 make -C build install >one.log 2>&1 &
  one=$!
  PLON_INSTALL_ALWAYS=1 make -C build install >two.log 2>&1 &
  two=$!
  wait "$one" || fail "copying, round $round: the first install failed: $(tail -5 one.log)"
  wait "$two" || fail "copying, round $round: the second install failed: $(tail -5 two.log)"
  cmp -s src/big.bin inst/big/big.bin || fail "copying, round $round: big.bin differs"
done
finish
