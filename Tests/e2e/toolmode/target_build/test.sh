# plon_target_build: the dependency check, the make of a rule file and the "Built target" line
# of one target in a row, each after the one before succeeded; the status is the first failure.
# The calling make's MAKEFLAGS decide: a dry run (-n, -q, -t; GNU make's letters or another
# make's words) runs only the make, -i goes on after a failure.  A stand-in for make shows that
# it ran and what it was given.
. "$TESTS/e2e/toolmode/lib.sh"
mkdir -p PlonFiles
plon -E plon_progress_start PlonFiles 2
built=(--built --switch=OFF --progress-dir=PlonFiles --progress-num=1 "Built target t")
# A check that fails: plon_depends ends with 1 for a generator it does not know.
check=(--depends "No Such Generator" src src build build build/DependInfo.plon --color=)
made='made -f x.make x/build
'
message='[ 50%] Built target t
'

# label | MAKEFLAGS | the stand-in's status | with the check | status | stdout
while IFS='|' read -r label flags code with_check want_status want_out; do
  [ -n "$label" ] || continue
  eval "want_out=\"$want_out\""
  options=()
  [ -z "$with_check" ] || options=("${check[@]}")
  MAKEFLAGS=$flags run plon -E plon_target_build "${options[@]}" --make \
    sh -c 'printf "made %s\n" "$*"; exit '"$code" made -f x.make x/build "${built[@]}"
  status_is "$label" "$want_status"
  stdout_is "$label" "$want_out"
  # The message program reports a progress mark once; a second report must find it again.
  rm -f PlonFiles/Progress/1
done <<'CASES'
make, then the message||0||0|$made$message
failed make, no message||3||3|$made
GNU make's jobs are no dry run| -j2 --jobserver-auth=3,4|0||0|$made$message
options after -I are no letters|ks -I/tmp/nest -- X=n|0||0|$made$message
GNU make's dry run|n -j2 --jobserver-auth=3,4|0||0|$made
question mode|q|0||0|$made
touch mode|st|0||0|$made
another make's dry run| -n -J 5,6|0||0|$made
ignored errors go on to the message|i|3||3|$made$message
failed check, no make||0|check|1|
a dry run skips the check|n|0|check|0|$made
ignored errors go on after the check|i|0|check|1|$made$message
CASES

run plon -E plon_target_build --make ./no-such-make -f x.make x/build
status_is "missing make" 127
grep -q 'Error running ./no-such-make' .err.txt || fail "missing make: [$(content .err.txt)]"
for args in "--built --switch=OFF x" "--depends src src build --make true"; do
  run plon -E plon_target_build $args
  status_is "usage [$args]" 1
  grep -q '^Usage: plon -E plon_target_build' .err.txt || fail "usage [$args]: [$(content .err.txt)]"
done
finish
