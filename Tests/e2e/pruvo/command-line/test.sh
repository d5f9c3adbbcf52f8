# The command line of pruvo: the launcher refusal, the usage screen in a directory without a
# test file, the refused dashboard names, actions and models with their lists, the failures
# that stop a run before anything runs (exit 1), and -Q, which silences only the console.
. "$TESTS/e2e/lib.sh"

check "launch" 1 "" "pruvo --launch: this mode is for internal Pruvo use only
" pruvo --launch

mkdir empty && cd empty
run pruvo
status_is "no arguments" 0
out_has "no arguments" "Usage" "  pruvo [options]" "Options"
stderr_is "no arguments" "*********************************
No test configuration file found!
*********************************
"
run pruvo --help
status_is "help" 0
for opt in "-C <cfg>, --build-config <cfg>" "-Q,--quiet" "--stop-time <time>" "--help-commands [<file>]"; do
  grep -qF -- "  $opt" .out.txt || fail "help: no option [$opt]"
done
[ "$(grep -c '^  -' .out.txt)" = 54 ] || fail "help: $(grep -c '^  -' .out.txt) options, wanted 54"
cd ..

dashboards="Available options are:
  pruvo -D Continuous
  pruvo -D Continuous(Start|Update|Configure|Build)
  pruvo -D Continuous(Test|Coverage|MemCheck|Submit)
  pruvo -D Experimental
  pruvo -D Experimental(Start|Update|Configure|Build)
  pruvo -D Experimental(Test|Coverage|MemCheck|Submit)
  pruvo -D Nightly
  pruvo -D Nightly(Start|Update|Configure|Build)
  pruvo -D Nightly(Test|Coverage|MemCheck|Submit)
  pruvo -D NightlyMemoryCheck
"
check "-D lower case" 1 "" "Pruvo -D called with incorrect option: experimental
$dashboards" pruvo -D experimental
check "-T" 1 "" "Pruvo -T called with incorrect option: purify
Available options are:
  pruvo -T all
  pruvo -T start
  pruvo -T update
  pruvo -T configure
  pruvo -T build
  pruvo -T test
  pruvo -T coverage
  pruvo -T memcheck
  pruvo -T notes
  pruvo -T submit
" pruvo -T purify
check "-M" 1 "" "Pruvo -M called with incorrect option: Weekly
Available options are:
  pruvo -M Continuous
  pruvo -M Experimental
  pruvo -M Nightly
" pruvo -M Weekly
# Nothing runs after a refused value, not even what other options asked for.
run pruvo -M weekly -A notes.txt
status_is "-M with notes" 1
[ -e Testing ] && fail "-M with notes: a Testing directory was made"

check "handler refuses" 1 "" "--build-and-test must have source and binary dir
Problem parsing command line arguments within a handler" pruvo --build-and-test src
check "missing extra file" 1 "" "Cannot find extra file: nothere.txt to submit.
" pruvo --extra-submit nothere.txt
[ -e Testing ] && fail "missing extra file: a Testing directory was made"

# -Q: nothing on the console, the same exit status, the errors still in the log file.
check "quiet" 1 "" "" pruvo -Q -O quiet.log -D Nightlyy
grep -qxF "Pruvo -D called with incorrect option: Nightlyy" quiet.log ||
  fail "quiet: log [$(content quiet.log)]"
check "quiet handler" 1 "" "" pruvo -Q --build-and-test src
check "quiet extra file" 1 "" "" pruvo -Q --extra-submit nothere.txt
finish
