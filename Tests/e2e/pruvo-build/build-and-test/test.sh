# pruvo --build-and-test: configure in process, build, run one program; the options that must
# be given, a failing and a missing test program, build targets in order, and a build without
# a configure step, and the time-out.
. "$TESTS/e2e/lib.sh"
bt()
{
  run pruvo --build-and-test "$PWD/src" "$PWD/$1" --build-generator "Unix Makefiles" \
    --build-makeprogram make "${@:2}"
}
has()
{
  grep -qF -- "$2" .out.txt || fail "$1: no [$2] in [$(content .out.txt)]"
}

# The generator and the make program are both required.
for args in "--build-generator x" "--build-makeprogram make" ""; do
  # shellcheck disable=SC2086
  run pruvo --build-and-test "$PWD/src" "$PWD/none" $args
  status_is "required [$args]" 1
  stdout_is "required [$args]" "--build-and-test requires that both the generator and makeprogram be provided using the --build-generator and --build-makeprogram command line options. "
  [ -e none/PlonCache.txt ] && fail "required [$args]: configured"
done
run pruvo --build-and-test "$PWD/src"
grep -qxF -- '--build-and-test must have source and binary dir' .err.txt ||
  fail "one directory: [$(content .err.txt)]"

# Configure, build, run with arguments (even ones that look like options).
bt b1 --build-options -DGREETING=hi --test-command hello --build-target "a b"
status_is "run" 0
has run "Internal plon changing into directory: $PWD/b1"
has run "======== Plon output     ======"
has run "======== End Plon output ======"
has run "Running test command: \"$PWD/b1/hello\" \"--build-target\" \"a b\""
has run "hi: [--build-target] [a b]"
has run "Run Clean Command:"

# A test that fails, a program that does not exist.
bt b2 --test-command three
status_is "failing" 1
has failing "Test command failed: $PWD/b2/three"
has failing "failing now"
bt b3 --test-command nothere
status_is "missing" 1
has missing "Could not find path to executable, perhaps it was not built: nothere"
has missing "tried to find it in these places:"
grep -qxF "Release/nothere" .out.txt || fail "missing: the configuration directories not listed"

# Two build targets run in order; a failing first one stops the run.
bt b4 --build-target marker --build-target hello --build-noclean
status_is "two targets" 0
[ -f b4/marker.txt ] && [ -x b4/hello ] || fail "two targets: not both built"
grep -qF 'Run Clean Command:' .out.txt && fail "two targets: cleaned with --build-noclean"
[ "$(grep -n 'Run Build Command:' .out.txt | sed -n 's/.*make.* "\(marker\|hello\)"$/\1/p' | paste -sd, -)" = marker,hello ] ||
  fail "two targets: order [$(grep 'Run Build Command:' .out.txt)]"
bt b5 --build-target broken --build-target marker
status_is "first fails" 1
[ -e b5/marker.txt ] && fail "first fails: the second target was built"

# Without a configure step: the existing tree is built; an unknown generator is named.
bt b1 --build-noplon --build-target hello --test-command hello x
status_is "noplon" 0
grep -qF 'Plon output' .out.txt && fail "noplon: configured"
has noplon "hi: [x]"
# The time-out counts from the start, the configure included; the next stage only reports it.
bt b7 --test-timeout 1 --build-options -DSLOW=ON --test-command hello
status_is "time-out" 1
stdout_is "time-out" "--build-and-test timeout exceeded. "
run pruvo --build-and-test "$PWD/src" "$PWD/b1" --build-generator "No Such Maker" \
  --build-makeprogram make --build-noplon
status_is "noplon, unknown generator" 1
has "noplon, unknown generator" '"No Such Maker"'
grep -qF 'Run Build Command:' .out.txt && fail "noplon, unknown generator: built"
bt b6 --build-generator "No Such Maker"
status_is "unknown generator" 1
has "unknown generator" "Error: plon execution failed"

# The options that place the configure, the program and its run, one row each: label|tree|
# arguments|command whose output must equal the expected text|expected text ("\n" a line
# break).
mkdir -p elsewhere rundir Release
printf '#!/bin/sh\necho from elsewhere\n' >elsewhere/only_here
printf '#!/bin/sh\n' >Release/sample
chmod +x elsewhere/only_here Release/sample
while IFS='|' read -r label tree args show want; do
  rm -rf "$tree"
  eval "bt $tree $args"
  status_is "$label" 0
  got=$(eval "$show" 2>&1)
  want=$(eval "printf '%b' \"$want\"")
  [ "$got" = "$want" ] || fail "$label: [$got], wanted [$want]"
done <<'X'
one configure|c1|--test-command hello|cat c1/configures.txt|run
two configures|c2|--build-two-config --test-command hello|cat c2/configures.txt|run\nrun
exe dir|c3|--build-exe-dir $PWD/elsewhere --test-command only_here|grep -e '^Running test command' -e '^from' .out.txt|Running test command: \"$PWD/elsewhere/only_here\"\nfrom elsewhere
run dir|c4|--build-run-dir $PWD/rundir --test-command /bin/pwd|grep -A2 '^Run test in directory' .out.txt|Run test in directory: $PWD/rundir\nRunning test command: \"/bin/pwd\"\n$(cd rundir && pwd -P)
project name|c5|--build-project BuildAndTest --build-options -DGREETING=hi --test-command hello x|grep '^hi' .out.txt|hi: [x]
config sample|c6|--build-config-sample sample --test-command hello|grep -e '^Using config sample' .out.txt; grep '^PLON_BUILD_TYPE:' c6/PlonCache.txt|Using config sample with results: $PWD/Release/sample and Release\nPLON_BUILD_TYPE:STRING=Release
X
finish
