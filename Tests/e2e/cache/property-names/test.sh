# An INTERNAL entry named like a property line ("X-ADVANCED", "X-MODIFIED", "X-STRINGS") would
# be read back as a property of X, not as itself: it is refused with an error whichever way it
# is made, and never saved.  A name of another type is an ordinary entry.
. "$TESTS/e2e/cache/lib.sh"
refusal()
{
  printf 'Plon Error: Cache entry "%s-%s" refused: an INTERNAL entry whose name ends in "-%s" is read back as the %s property of "%s"' \
    "$1" "$2" "$2" "$2" "$1"
}
printf 'set(INIT-MODIFIED ON CACHE INTERNAL "")\n' >init.plon
# how|name|property|arguments of plon
cases='-D|CLI|ADVANCED|-DCLI-ADVANCED:INTERNAL=1 .
-C|INIT|MODIFIED|-C init.plon .
set|LIST|STRINGS|.'
while IFS='|' read -r how name property args; do
  if [ "$how" = set ]; then
    configurable "set(LIST \"l\" CACHE STRING \"\")" "set(LIST-STRINGS \"a;b\" CACHE INTERNAL \"\")"
  else
    configurable
  fi
  rm -f PlonCache.txt
  # shellcheck disable=SC2086
  run plon $args
  status_is "$how" 1
  grep -qFx "$(refusal "$name" "$property")" .err.txt || fail "$how: stderr [$(content .err.txt)]"
  grep -qF -- "$name-$property" PlonCache.txt && fail "$how: saved: [$(grep -F -- "$name" PlonCache.txt)]"

  # The next run reads no such line and finds nothing to complain about.
  configurable
  run plon .
  status_is "$how, next run" 0
  stderr_is "$how, next run" ""
  grep -qF -- "$name-" PlonCache.txt && fail "$how, next run: [$(grep -F -- "$name" PlonCache.txt)]"
done <<<"$cases"

# Of another type, the name is an ordinary entry and stays one.
configurable
for round in 1 2; do
  run plon -DNEAR-ADVANCED:STRING=1 .
  status_is "not INTERNAL, run $round" 0
  grep -qFx 'NEAR-ADVANCED:STRING=1' PlonCache.txt || fail "not INTERNAL, run $round: not saved"
  grep -q '^NEAR:\|^NEAR-ADVANCED:INTERNAL' PlonCache.txt &&
    fail "not INTERNAL, run $round: read as a property line"
done

finish
