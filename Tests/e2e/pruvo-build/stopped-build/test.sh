# SIGTERM to pruvo's own process (an IDE's stop, `Popen.terminate()`) while it builds ends the
# build it runs before pruvo returns: no step, make or configure command runs on after it, no
# temporary file of a log pruvo was writing stays, and the next build writes every output
# whole.  The ways pruvo builds: --build-and-test (in its configure and in its build), the
# dashboard build step and a script's pruvo_build; and SIGTERM to pruvo's whole process group,
# as a CI job's time-out sends it.
. "$TESTS/e2e/lib.sh"
# slow.sh FILE writes "half" to FILE, notes FILE.started beside itself, waits to be stopped (a
# stop takes it 0.3 s to clean up, after which it notes FILE.cleaned), or with src/go beside it
# appends "full".
cp "$TESTS/e2e/makefiles/stopped-make-returns/src/slow.sh" src/
outputs="t1 t2 t3 t4"
printf '#!/bin/sh\nexec make -j4 "$@"\n' >mk
chmod +x mk
mkdir -p dash script
(cd dash && plon ../src) >.out.txt 2>.err.txt
status=$?
status_is "configure the dashboard tree" 0
(cd script && plon ../src) >.out.txt 2>.err.txt
status=$?
status_is "configure the script's tree" 0
printf 'Site: s\nBuildName: b\nSourceDirectory: %s\nBuildDirectory: %s\nMakeCommand: make -j4\n' \
  "$PWD/src" "$PWD/dash" >dash/PruvoConfiguration.ini
cat >build.plon <<X
pruvo_start(Experimental "$PWD/src" "$PWD/script")
set(PRUVO_BUILD_COMMAND "make -j4")
pruvo_build(BUILD "$PWD/script" RETURN_VALUE r)
X

# stop LABEL WAY DIR NAMES COMMAND...: runs COMMAND in DIR in a process group of its own, waits
# until the writers of NAMES have begun and sends SIGTERM to pruvo's process alone (WAY
# "process") or to its group ("group").  pruvo ends by the signal once the writers' clean-up
# has ended: each clean-up ran to its end (none was ended at the bound), pruvo took less than
# the bound, and then nothing it started runs any more.
stop()
{
  local label=$1 way=$2 dir=$3 names=$4 pid left stopped
  shift 4
  rm -f src/*.started src/*.cleaned
  set -m
  (cd "$dir" && PL_TEST_MARK=$case_mark exec "$@") >.stop.txt 2>&1 &
  pid=$!
  set +m
  # shellcheck disable=SC2086
  await_writers "$label" .stop.txt $names
  sleep "0.0$((RANDOM % 10))"
  stopped=$(date +%s%N)
  send_stop "$way" "$pid"
  wait "$pid"
  status=$?
  within_bound "$label" pruvo "$stopped"
  none_marked "$label" pruvo
  # shellcheck disable=SC2086
  cleaned_up "$label" .stop.txt $names
  # Nor does the temporary file of a log pruvo was writing stay (Testing/Temporary/LastBuild_*).
  left=$(find "$dir" -name '*.tmp*')
  [ -z "$left" ] || fail "$label: temporary files left: $left"
  status_is "$label" 143
  no_survivors "$label"
}

# Each row: label|way|directory|names of the writers|command.
bt="pruvo --build-and-test \"$PWD/src\""
gen="--build-generator \"Unix Makefiles\" --build-makeprogram \"$PWD/mk\""
while IFS='|' read -r label way dir names command; do
  for round in 1 2; do
    eval "stop \"$label, round $round\" $way \"$dir\" \"$names\" $command"
  done
done <<X
build-and-test, configure|process|.|conf|$bt "$PWD/bt-conf" $gen --build-options -DSLOW_CONFIGURE=ON
build-and-test, build|process|.|$outputs|$bt "$PWD/bt" $gen --build-noclean
build-and-test, build, group|group|.|$outputs|$bt "$PWD/bt" $gen --build-noclean
dashboard build step|process|dash|$outputs|pruvo -T Start -T Build
script's pruvo_build|process|.|$outputs|pruvo -S build.plon
X

# What the stopped builds left, the next make writes whole.
: >src/go
for dir in bt dash script; do
  (cd "$dir" && make -j4) >.out.txt 2>.err.txt
  status=$?
  status_is "next make in $dir" 0
  for name in $outputs; do
    is_text "$dir/$name.txt" "half
full
" || fail "next make in $dir: $name.txt holds [$(content "$dir/$name.txt")]"
  done
done
finish
