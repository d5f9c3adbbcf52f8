# A subdirectory without PlonLists.txt: policy PLP0014 decides between silence (OLD), an
# author warning that points at the parent's add_subdirectory (unset), and an error that
# fails the configure (NEW); the rest of the parent's script runs and the subdirectory gets its
# build directory in every case.
. "$TESTS/e2e/project/lib.sh"
mkdir -p src/empty
text="The source directory $PWD/src/empty does not contain a PlonLists.txt file."

# folded FILE: the text with runs of blanks and line ends as one blank (messages are wrapped).
folded()
{
  tr -s ' \n' '  ' <"$1" | sed 's/^ //; s/ $//'
}

# missing LABEL STATUS STDERR-START POLICY-LINE...: configures the project with the given
# first lines; the run ends with STATUS and its folded stderr begins with STDERR-START.
missing()
{
  local label=$1 want_status=$2 want=$3 got
  shift 3
  printf '%s\n' "$@" 'project(P NONE)' 'add_subdirectory(empty)' 'message(STATUS "after")' \
    >src/PlonLists.txt
  rm -rf build && mkdir build
  configure
  status_is "$label" "$want_status"
  out_has "$label" "-- after"
  got=$(folded .err.txt)
  case "$got" in
    "$want"*) ;;
    *) fail "$label: stderr [$got], wanted it to begin with [$want]" ;;
  esac
  [ -n "$want" ] || [ -z "$got" ] || fail "$label: stderr [$got], wanted none"
  [ -d build/empty/PlonFiles ] || fail "$label: no build directory for the subdirectory"
}

missing OLD 0 "" 'plon_minimum_required(VERSION 2.6)' 'plon_policy(SET PLP0014 OLD)'
missing unset 0 "Plon Warning (dev) at PlonLists.txt:3 (add_subdirectory): $text Plon does not support this case but it used to work accidentally and is being allowed for compatibility. Policy PLP0014 is not set:" \
  'plon_minimum_required(VERSION 2.6)'
missing NEW 1 "Plon Error at PlonLists.txt:3 (add_subdirectory): $text" \
  'plon_minimum_required(VERSION 2.8)'

finish
