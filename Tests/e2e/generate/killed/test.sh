# A configure killed while it generates (SIGKILL, SIGINT as Ctrl-C sends it, or SIGTERM) leaves
# a tree that make alone generates again before it builds: the build then follows the cache, every
# flags file holds the value the cache has, and no temporary file is left.
. "$TESTS/e2e/lib.sh"
. "$TESTS/e2e/install/leftover-lib.sh"
# Job control: a background job of a script would otherwise ignore SIGINT.
set -m
calls=
for ((i = 1; i <= 80; i++)); do
  echo "int f$i(void) { return OPT; }" >src/f$i.c
  decls+="int f$i(void);"$'\n'
  calls+=" + f$i()"
done
printf '#include <stdio.h>\n%sint main(void)\n{\n  printf("%%d\\n", 0%s);\n  return 0;\n}\n' \
  "$decls" "$calls" >src/main.c
mkdir build
cd build

# consistent LABEL: the flags files, the cache and the program agree.
consistent()
{
  local value flags bad
  value=$(sed -n 's/^OPT:[A-Z]*=//p' PlonCache.txt)
  flags=$(ls PlonFiles/l*.dir/flags.make | wc -l)
  [ "$flags" = 80 ] || fail "$1: $flags flags files"
  bad=$(grep -L -x "C_DEFINES = -DOPT=$value" PlonFiles/l*.dir/flags.make)
  [ -z "$bad" ] || fail "$1: cache OPT=$value, other flags in [$bad]"
  [ "$(./sum)" = $((80 * value)) ] || fail "$1: sum [$(./sum)] for OPT=$value"
}

# temporaries: the temporary files of generated files anywhere in the tree.
temporaries()
{
  find . -name '*.tmp.*' | head -n 5
}

run plon -DOPT=1 ../src
status_is "first configure" 0
run make -j4
status_is "first build" 0
consistent "first build"

# The shortest of a few configures that change OPT, in microseconds, bounds the kill delays.
took=
for v in 2 3 4; do
  start=$EPOCHREALTIME
  run plon -DOPT=$v ../src
  us=$((${EPOCHREALTIME/./} - ${start/./}))
  [ -z "$took" ] || [ "$us" -lt "$took" ] && took=$us
done

landed=0
signals=(KILL INT TERM)
for ((round = 1; round <= 12; round++)); do
  sig=${signals[round % 3]}
  value=$((round + 10))
  plon -DOPT=$value ../src >/dev/null 2>&1 &
  p=$!
  us=$(((RANDOM * 32768 + RANDOM) % took))
  sleep "$(printf '%d.%06d' $((us / 1000000)) $((us % 1000000)))"
  if kill -$sig $p 2>/dev/null; then
    landed=$((landed + 1))
    wait $p 2>/dev/null
    s=$?
    if [ $sig != KILL ]; then
      # Ended by the signal itself (or finished just before it came).
      [ $s = $((128 + $(kill -l $sig))) ] || [ $s = 0 ] || fail "round $round: status $s after SIG$sig"
      left=$(temporaries)
      [ -z "$left" ] || fail "round $round: temporary files after SIG$sig: [$left]"
    fi
  else
    wait $p 2>/dev/null
    # The configures run faster now (the machine's load fell): the next delays keep within one.
    took=$((us > 0 ? us : 1))
  fi
  run make -j4
  status_is "make after round $round ($sig)" 0
  consistent "round $round ($sig after $us us)"
  # A kill while the cache was saved leaves the old build files whole, so make need not run plon;
  # then the next plon run is the one that removes the leftover.
  left=$(temporaries)
  if [ -n "$left" ]; then
    run plon ../src
    status_is "plon after round $round ($sig)" 0
    left=$(temporaries)
  fi
  [ -z "$left" ] || fail "round $round: temporary files after the next run: [$left]"
done
[ "$landed" -ge 6 ] || fail "only $landed of 12 kills came while plon ran"

# A configure killed while it writes a flags file leaves its temporary, which the next
# configure that writes the file removes, and tells so.
kill_while_writing flags.make plon -DOPT=6 .
run plon -DOPT=7 .
status_is "the configure after a killed one" 0
out_has "the configure after a killed one" "-- Removing leftover: $leftover"
[ ! -e "$leftover" ] || fail "a leftover of flags.make remains"

# A generate killed before it wrote the record that make checks always generates again.  Files
# of the user named like temporaries (by hand, or in the old six-character form) stay.
run plon -DOPT=5 ../src
rm PlonFiles/Makefile.plon
touch PlonFiles/l1.dir/build.make.tmp.AbC123 PlonFiles/l1.dir/other.tmp.AbC123
sed -i 's/-DOPT=5/-DOPT=4/' PlonFiles/l7.dir/flags.make
run make -j4
status_is "make after a lost record" 0
consistent "make after a lost record"
for name in build.make.tmp.AbC123 other.tmp.AbC123; do
  [ -e "PlonFiles/l1.dir/$name" ] || fail "a file of the user, $name, was removed"
done
finish
