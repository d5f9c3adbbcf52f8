# The temporaries of the copies already in place are released from the list a stop removes: an
# install of 300 small files and then a 200 MB one, stopped by SIGTERM while the large one
# copies, leaves no temporary beside it (a list kept full by the earlier copies would leave
# the large one's temporary unregistered, and so behind).
. "$TESTS/e2e/lib.sh"
set -m
mkdir -p src/files
for ((i = 0; i < 300; i++)); do
  printf '%s\n' "$i" >"src/files/f$i.txt"
done
head -c 200000000 /dev/zero >src/big.bin
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(many NONE)
file(GLOB files ${PLON_CURRENT_SOURCE_DIR}/files/*.txt)
install(FILES ${files} big.bin DESTINATION share)
X
mkdir build
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"

make -C build install >.out.txt 2>&1 &
pid=$!
until compgen -G 'inst/share/big.bin.tmp.*' >/dev/null || ! kill -0 "$pid" 2>/dev/null; do
  sleep 0.01
done
kill -TERM -- -"$pid" 2>/dev/null
wait "$pid"
[ "$?" != 0 ] || fail "the install was not stopped: $(tail -3 .out.txt)"
[ "$(ls inst/share | wc -l)" -ge 300 ] || fail "the small files were not installed first"
[ -z "$(find inst -name '*.tmp.*')" ] || fail "the stop left $(find inst -name '*.tmp.*')"
[ -e inst/share/big.bin ] && fail "big.bin installed before the stop"
finish
