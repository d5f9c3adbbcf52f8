# An install killed while it copies (SIGKILL to its process group, as a power cut or the OOM
# killer ends it) leaves its temporary beside the file; the next install of that file removes
# it, prints "-- Removing leftover: <path>", and removes nothing else: names with another count
# or other characters, the old six-character form, sixteen characters without the suite's check,
# another file's names, and a named pipe under a name the suite gives its temporaries (no
# temporary of ours, and not to be opened), stay.
. "$TESTS/e2e/lib.sh"
. "$TESTS/e2e/install/leftover-lib.sh"
set -m
mkdir src
head -c 200000000 /dev/zero >src/big.bin
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(left NONE)
install(FILES big.bin DESTINATION share)
X
mkdir build
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"
others="big.bin.tmp.abcde big.bin.tmp.abcdefg big.bin.tmp.abc-ef big.bin.tmpXabcdef other.tmp.abcdef
big.bin.tmp.Q1w2E3 big.bin.tmp.abcdefghij123456 other.tmp.abcdefghij123456"
mkdir -p inst/share
for name in $others; do
  printf 'planted\n' >"inst/share/$name"
done
temporary_name big.bin
pipe=$tempname
mkfifo "inst/share/$pipe"

# own_temporary: the temporary the install writes (the planted ones aside).
own_temporary()
{
  ls inst/share | grep -E '^big\.bin\.tmp\.[A-Za-z0-9]{16}$' |
    grep -vxF -e "$pipe" -e big.bin.tmp.abcdefghij123456
}

make -C build install >.out.txt 2>&1 &
pid=$!
until own_temporary >/dev/null || ! kill -0 "$pid" 2>/dev/null; do
  sleep 0.01
done
kill -KILL -- -"$pid" 2>/dev/null
wait "$pid" 2>/dev/null
own_temporary >/dev/null || fail "the kill left [$(ls inst/share | paste -sd' ')], no temporary of its own"
own=$(own_temporary)

run make -C build install
status_is "the next install" 0
grep -qx -e "-- Removing leftover: .*/inst/share/$own" .out.txt ||
  fail "the next install did not tell of $own: $(content .out.txt)"
[ "$(grep -c 'Removing leftover' .out.txt)" = 1 ] ||
  fail "the next install told [$(grep 'Removing leftover' .out.txt)]"
cmp -s src/big.bin inst/share/big.bin || fail "the next install: big.bin differs"
want=$(printf '%s\n' big.bin "$pipe" $others | sort)
[ "$(ls inst/share)" = "$want" ] || fail "the next install left [$(ls inst/share | paste -sd' ')]"
for name in $others; do
  [ "$(content "inst/share/$name")" = planted ] || fail "$name was changed"
done
[ -p "inst/share/$pipe" ] || fail "the named pipe was changed"
finish
