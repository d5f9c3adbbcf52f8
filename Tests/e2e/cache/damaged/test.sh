# A cache with lines that are no entries or with NUL bytes (what a crash or a faulty editor
# leaves) is reported line by line; the run fails and leaves the file as it is, for whichever way
# plon is pointed at the tree.  Once the lines are mended, the next configure succeeds.
. "$TESTS/e2e/cache/lib.sh"
d=$PWD
mkdir src
(cd src && configurable 'set(KEPT "value" CACHE STRING "A setting")')
run plon src
status_is "first configure" 0
cp PlonCache.txt good.txt
lines=$(wc -l <good.txt)
at=$((lines / 2))
e="Plon Error: Parse error in cache file $d/PlonCache.txt"

# damage NAME: writes the damaged cache of that name.
damage()
{
  case $1 in
  no-entry) cat good.txt && printf 'this is no entry\n' ;;
  nul-in-value) head -n $at good.txt && printf 'BAD:STRING=x\0y\n' && tail -n +$((at + 1)) good.txt ;;
  nul-in-help) head -n $at good.txt && printf '//help\0\n' && tail -n +$((at + 1)) good.txt ;;
  zero-tail) cat good.txt && head -c 3000 /dev/zero ;;
  all-zeros) head -c "$(wc -c <good.txt)" /dev/zero ;;
  esac >PlonCache.txt
}
# name|the reports of the damaged lines
cases="no-entry|$e:$((lines + 1)). Offending entry: this is no entry
nul-in-value|$e:$((at + 1)). Offending entry has a NUL byte at column 13: BAD:STRING=x
nul-in-help|$e:$((at + 1)). Offending entry has a NUL byte at column 7: //help
zero-tail|$e:$((lines + 1)). Offending entry has a NUL byte at column 1: 
all-zeros|$e:1. Offending entry has a NUL byte at column 1: "
kept="Plon Error: Cache file $d/PlonCache.txt is left as it is until the lines above are corrected or removed."
while IFS='|' read -r name report; do
  # The source directory (the cache is loaded on its own), the build directory (loaded to find
  # the sources) and a listing.
  for how in src . "-N -L ."; do
    damage "$name"
    cp PlonCache.txt damaged.txt
    # shellcheck disable=SC2086
    run plon $how
    status_is "$name, plon $how" 1
    want="$report
$kept
"
    [ "$how" = src ] && want="$want"'Plon Error: Error executing plon::LoadCache(). Aborting.

'
    stderr_is "$name, plon $how" "$want"
    cmp -s damaged.txt PlonCache.txt || fail "$name, plon $how: the cache was written"
  done
done <<<"$cases"

# The mended file configures again.
cp good.txt PlonCache.txt
run plon .
status_is "mended" 0
stderr_is "mended" ""
grep -qFx 'KEPT:STRING=value' PlonCache.txt || fail "mended: setting lost"

finish
