# The tag of a dashboard run under a settable clock: a UTC date-time stamp whatever the local
# zone (also one with a half-hour offset), the next day with --tomorrow-tag, the nightly start
# for the Nightly model, the reuse of today's tag, and a first line of the tag file that is no
# tag, which is never used as a directory name.
. "$TESTS/e2e/lib.sh"
cc -shared -fPIC -o clock.so clock.c || fail "cannot build the clock"
printf 'Site: s\nBuildName: b\n' >PruvoConfiguration.ini
: >n.txt

# at ZONE UTC-TIME ARGS...: one notes run at that moment; prints the tag.
at()
{
  local zone=$1 when=$2
  shift 2
  rm -rf Testing.keep
  TZ=$zone PRUVO_TEST_NOW=$(date -u -d "$when" +%s) LD_PRELOAD=$PWD/clock.so \
    pruvo "$@" -A n.txt >.out.txt 2>.err.txt || fail "$zone $when $*: status $? [$(content .err.txt)]"
  head -n 1 Testing/TAG
}

while IFS='|' read -r zone when args start want; do
  rm -rf Testing
  printf 'NightlyStartTime: %s\nSite: s\n' "$start" >PruvoConfiguration.ini
  # shellcheck disable=SC2086
  got=$(at "$zone" "$when" $args)
  [ "$got" = "$want" ] || fail "$zone $when $args: tag [$got], wanted [$want]"
  [ -f "Testing/$want/Notes.xml" ] || fail "$zone $when $args: no Testing/$want/Notes.xml"
done <<'X'
UTC|2026-03-14 10:00:00|||20260314-1000
Asia/Kolkata|2026-03-14 10:00:00|||20260314-1000
Asia/Kolkata|2026-03-13 20:00:00|||20260313-2000
Asia/Kolkata|2026-03-13 20:00:00|--tomorrow-tag||20260314-2000
UTC|2026-12-31 23:59:00|--tomorrow-tag||20270101-2359
UTC|2026-03-14 10:00:00|-M Nightly|21:00:00 UTC|20260313-2100
UTC|2026-03-14 10:00:00|-M Nightly --tomorrow-tag|21:00:00 UTC|20260314-2100
Asia/Kolkata|2026-03-14 10:00:00|-M Nightly|21:00:00 +0530|20260313-1530
UTC|2026-03-14 22:00:00|-M Nightly|21:00:00 UTC|20260314-2100
X

# The tag file decides: today's tag is reused, anything that is no tag is replaced.
printf 'Site: s\n' >PruvoConfiguration.ini
while IFS='|' read -r first second want model; do
  rm -rf Testing && mkdir Testing
  printf '%s\n%s\n' "$first" "$second" >Testing/TAG
  got=$(at UTC "2026-03-14 10:00:00")
  [ "$got" = "$want" ] || fail "TAG [$first]: tag [$got], wanted [$want]"
  grep -q "BuildStamp=\"$want-$model\"" "Testing/$want/Notes.xml" ||
    fail "TAG [$first]: model of [$(content "Testing/$want/Notes.xml")], wanted $model"
  [ "$(find . -name Notes.xml)" = "./Testing/$want/Notes.xml" ] ||
    fail "TAG [$first]: notes at [$(find . -name Notes.xml)]"
done <<'X'
20260314-0900|Experimental|20260314-0900|Experimental
20260313-0900|Experimental|20260314-1000|Experimental
20260314-0900|Cont|20260314-0900|Experimental
20260314-0900/../../..|Experimental|20260314-1000|Experimental
../20260314-0900|Experimental|20260314-1000|Experimental
20260314-09000|Experimental|20260314-1000|Experimental
X

# A second line of "Continuous" makes the run continuous: without an update step it does
# nothing more, so no notes are written.
rm -rf Testing && mkdir Testing
printf '20260314-0900\nContinuous\n' >Testing/TAG
[ "$(at UTC "2026-03-14 10:00:00")" = 20260314-0900 ] || fail "continuous: tag changed"
[ -e Testing/20260314-0900 ] && fail "continuous: the run went on after the update step"
finish
