# Configures of one build tree at once, and configures killed at any moment, always leave a
# complete cache: one of the files that a configure on its own writes, never an empty, cut,
# mixed or NUL-damaged one.
. "$TESTS/e2e/cache/lib.sh"
mkdir src bld
# Big enough that writing the cache takes a noticeable part of the run.
(cd src && configurable 'foreach(i RANGE 400)' \
  '  set(ENTRY_${i} "${FLAVOUR} value ${i} of a cache long enough to take a while to write"' \
  '    CACHE STRING "Entry ${i} as the ${FLAVOUR} configure sets it" FORCE)' 'endforeach()')
cd bld

# The complete versions: what a configure of each flavour writes, whatever the cache was before.
# took: the shortest of these configures in microseconds, for the kills below.
took=
for f in a b a b; do
  start=$EPOCHREALTIME
  run plon -DFLAVOUR=$f ../src
  us=$((${EPOCHREALTIME/./} - ${start/./}))
  [ -z "$took" ] || [ "$us" -lt "$took" ] && took=$us
  status_is "configure $f" 0
  stderr_is "configure $f" ""
  if [ -f ../ref.$f ]; then
    cmp -s ../ref.$f PlonCache.txt || fail "configure $f does not always write the same cache"
  else
    cp PlonCache.txt ../ref.$f
  fi
  run plon -N -L .
  status_is "listing after $f" 0
  grep -qFx "ENTRY_7:STRING=$f value 7 of a cache long enough to take a while to write" .out.txt ||
    fail "listing after $f: [$(head -n 5 .out.txt)]"
done
cmp -s ../ref.a ../ref.b && fail "the two flavours write the same cache"

complete()
{
  cmp -s PlonCache.txt ../ref.a || cmp -s PlonCache.txt ../ref.b
}
describe()
{
  printf '%s bytes, %s NUL bytes, starts [%s]' "$(wc -c <PlonCache.txt)" \
    "$(tr -cd '\000' <PlonCache.txt | wc -c)" "$(head -c 80 PlonCache.txt | tr '\n\000' '|@')"
}

# Two configures at once, 300 times: both succeed, and the cache is one of the two versions.
for ((round = 1; round <= 300; round++)); do
  plon -DFLAVOUR=a ../src >/dev/null 2>../err.a &
  pa=$!
  plon -DFLAVOUR=b ../src >/dev/null 2>../err.b &
  pb=$!
  wait $pa
  sa=$?
  wait $pb
  sb=$?
  if [ $sa != 0 ] || [ $sb != 0 ] || ! complete; then
    fail "round $round: status $sa and $sb, stderr [$(cat ../err.a ../err.b)], cache $(describe)"
    break
  fi
done
leftovers=$(ls -A | grep '^PlonCache\.txt\.tmp')
[ -z "$leftovers" ] || fail "temporary files left by finished configures: [$leftovers]"

# A configure killed at a random moment of its run leaves the cache it found or the one it
# wrote.
killed=0
for ((k = 1; k <= 150; k++)); do
  f=$([ $((RANDOM % 2)) = 0 ] && echo a || echo b)
  plon -DFLAVOUR=$f ../src >/dev/null 2>&1 &
  p=$!
  us=$(((RANDOM * 32768 + RANDOM) % took))
  delay=$(printf '%d.%06d' $((us / 1000000)) $((us % 1000000)))
  sleep "$delay"
  # A configure that ended before its kill ran faster than measured (the machine's load fell):
  # the next delays keep within one.
  if kill -9 $p 2>/dev/null; then killed=$((killed + 1)); else took=$((us > 0 ? us : 1)); fi
  { wait $p; } 2>/dev/null
  if ! complete; then
    fail "configure $f killed after $delay s: cache $(describe)"
    break
  fi
done
# Many kills must land inside a run, or this part shows nothing.
[ "$killed" -ge 20 ] || fail "only $killed of 150 configures were still running when killed"

run plon -DFLAVOUR=b ../src
status_is "configure after the kills" 0
cmp -s PlonCache.txt ../ref.b || fail "configure after the kills: cache $(describe)"

finish
