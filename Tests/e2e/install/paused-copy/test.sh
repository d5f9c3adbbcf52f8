# An install paused (SIGSTOP to its process group, as Ctrl-Z does) while it copies a large file,
# the same install run whole meanwhile, then the paused one resumed: the other run takes the
# paused one's temporary for no leftover of a killed run, however long it lies unchanged, and
# both succeed, installing the whole file and leaving nothing beside it.  Into a prefix and
# into DESTDIR.
. "$TESTS/e2e/lib.sh"
set -m
mkdir src
head -c 200000000 /dev/urandom >src/big.bin
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(paused NONE)
install(FILES big.bin DESTINATION share)
X
mkdir build
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"

# label | the make arguments | the installed directory
while IFS='|' read -r label args dir; do
  rm -rf inst dd
  make -C build install $args >one.log 2>&1 &
  one=$!
  until ls "$dir" 2>/dev/null | grep -q '^big\.bin\.tmp\.' || ! kill -0 "$one" 2>/dev/null; do
    sleep 0.01
  done
  kill -STOP -- -"$one" 2>/dev/null
  ls "$dir" 2>/dev/null | grep -q '^big\.bin\.tmp\.' ||
    fail "$label: the install was not paused in its copy: $(tail -5 one.log)"
  # The paused temporary is older than the second run.
  sleep 1.1
  make -C build install $args >two.log 2>&1 || fail "$label: the second install failed: $(tail -5 two.log)"
  kill -CONT -- -"$one" 2>/dev/null
  wait "$one" || fail "$label: the paused install failed: $(tail -5 one.log)"
  cmp -s src/big.bin "$dir/big.bin" || fail "$label: big.bin differs"
  [ "$(ls -A "$dir" | paste -sd' ')" = big.bin ] || fail "$label: left [$(ls -A "$dir" | paste -sd' ')]"
done <<X
into the prefix||inst/share
into DESTDIR|DESTDIR=$PWD/dd|dd$PWD/inst/share
X
finish
