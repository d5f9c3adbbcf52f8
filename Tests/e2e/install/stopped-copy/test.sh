# An install stopped while it copies (SIGTERM to make as an IDE or a time-out sends it, SIGINT
# to the process group as Ctrl-C sends it, SIGHUP as a closed terminal sends it), at a random
# moment of the copy, and run again at once: the installed name holds, at every stop, nothing,
# the old file or the whole new one, never a part, and no temporary is left beside it; the run
# after the stop installs the whole new file.  The file is built just before it is installed
# (make install builds first), so a cut copy would carry a time within a second of the
# source's.  20 rounds into an empty tree and 20 into a tree that holds the old file (of
# another size: installed less than a second before, one of the same size counts as the same).
. "$TESTS/e2e/lib.sh"
# Job control: each background job in its own process group, and SIGINT not ignored there.
set -m
rounds=20
mkdir src
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(n1 NONE)
add_custom_command(OUTPUT big.bin COMMAND cp ${PLON_CURRENT_SOURCE_DIR}/seed.bin big.bin
  DEPENDS seed.bin)
add_custom_target(gen ALL DEPENDS big.bin)
install(FILES ${PLON_CURRENT_BINARY_DIR}/big.bin DESTINATION share/n1)
X
# Two seeds; src/seed.bin names the one to build.
head -c 40000000 /dev/urandom >seed-a
head -c 39000000 /dev/urandom >seed-b
ln -s ../seed-a src/seed.bin
mkdir build
(cd build && plon ../src) >configure.log 2>&1 || fail "configure: $(content configure.log)"
cd build || exit 1
installed=$PWD/dd/usr/local/share/n1/big.bin

# leftovers: the temporaries in the install tree.
leftovers()
{
  find dd -name '*.tmp.*' 2>/dev/null | tr '\n' ' '
}

# stop ROUND: builds and installs the other seed, and stops the install at a random moment of
# its copy (up to 40 ms after it is announced) with the round's way of stopping.  Each stop
# writes a file of its own, so that the wait reads this install's announcement, never one of
# the round before (which would stop the build of the file instead).
stops=0
stop()
{
  local pid sig target out
  if [ "$(readlink ../src/seed.bin)" = ../seed-a ]; then new=seed-b; else new=seed-a; fi
  touch "../$new"
  ln -sfn "../$new" ../src/seed.bin
  stops=$((stops + 1))
  out=.stop.$stops.txt
  make install DESTDIR="$PWD/dd" >"$out" 2>&1 &
  pid=$!
  until grep -q '^-- Installing: ' "$out" || ! kill -0 "$pid" 2>/dev/null; do
    sleep 0.002
  done
  sleep "0.0$(printf '%02d' $((RANDOM % 40)))"
  case $(($1 % 3)) in
    0) sig=TERM target=$pid ;;
    1) sig=INT target=-$pid ;;
    2) sig=HUP target=-$pid ;;
  esac
  kill -"$sig" -- "$target" 2>/dev/null
  wait "$pid"
  way="SIG$sig"
}

# rerun LABEL: make install at once installs the whole new file and leaves no temporary.
rerun()
{
  run make install DESTDIR="$PWD/dd"
  status_is "$1: the next install" 0
  cmp -s "../$new" "$installed" ||
    fail "$1: the next install left [$(stat -c %s "$installed" 2>&1)] of the source: $(content .out.txt)"
  [ -z "$(leftovers)" ] || fail "$1: the next install left $(leftovers)"
}

cut=0
for ((round = 1; round <= rounds; round++)); do
  rm -rf dd
  stop "$round"
  label="empty tree, round $round, $way"
  if [ -e "$installed" ]; then
    cmp -s "../$new" "$installed" || fail "$label: a part of the file is installed"
  else
    cut=$((cut + 1))
  fi
  [ -z "$(leftovers)" ] || fail "$label: left $(leftovers)"
  rerun "$label"
done
# Each round is a real stop in the copy, not one after it: most rounds cut it.
[ "$cut" -gt 0 ] || fail "no round stopped the copy"

for ((round = 1; round <= rounds; round++)); do
  old=$new
  stop "$round"
  label="tree with the old file, round $round, $way"
  cmp -s "../$old" "$installed" || cmp -s "../$new" "$installed" ||
    fail "$label: neither the old nor the new file is installed [$(ls -l "$installed" 2>&1)]"
  [ -z "$(leftovers)" ] || fail "$label: left $(leftovers)"
  rerun "$label"
done
finish
