# Helpers of the property-command cases, on top of the script-command ones (check, check_err,
# has_text); each case sources this file and ends with "finish".
. "$TESTS/e2e/commands/flow-lib.sh"

# The function "show NAME" for scripts: prints "NAME=[value]" or "NAME undefined".
SHOW='function(show name)
  if(DEFINED ${name})
    message(STATUS "${name}=[${${name}}]")
  else()
    message(STATUS "${name} undefined")
  endif()
endfunction()'

# bad_script LABEL MESSAGE LINE...: a script of the lines must stop at its last line with the
# error MESSAGE (blanks and line ends compared loosely, as diagnostics are re-wrapped).
bad_script()
{
  local label=$1 message=$2
  shift 2
  printf '%s\n' "$@" 'message(STATUS after)' >bad.plon
  check_err "$label" 1 "" "$message" bad.plon
  grep -q "^Plon Error at bad.plon:$# " .err.txt || fail "$label: not reported at line $#: $(content .err.txt)"
}

# project_case [PLON ARGS...]: configures src/ (whose PlonLists.txt the case has written) in a
# fresh build/, stdout in .out.txt, stderr in .err.txt, exit status in $status.
project_case()
{
  rm -rf build
  mkdir -p build
  (cd build && plon "$@" ../src) >.out.txt 2>.err.txt
  status=$?
}

# lists TEXT: src/PlonLists.txt becomes a project without languages, then TEXT.
lists()
{
  mkdir -p src
  printf 'plon_minimum_required(VERSION 2.8)\nproject(P NONE)\n%s\n%s\n' "$SHOW" "$1" \
    >src/PlonLists.txt
}

# The "-- " lines a configure run printed, without the driver's own progress lines and those
# of enabling a language.
status_lines()
{
  grep '^-- ' .out.txt | grep -v -e '^-- Configuring' -e '^-- Generating' \
    -e '^-- Build files have been written' -e '^-- The [A-Za-z]* compiler identification' \
    -e '^-- Check for working [A-Za-z]* compiler' -e '^-- Detecting [A-Za-z]* compiler'
}

# bad_lists LABEL MESSAGE TEXT: configuring a project with TEXT fails with MESSAGE.
bad_lists()
{
  lists "$3"
  project_case
  status_is "$1" 1
  has_text .err.txt "$2" || fail "$1: stderr [$(content .err.txt)] lacks [$2]"
}
