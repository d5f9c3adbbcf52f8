# option: BOOL cache entries with their help texts (checked in PlonCache.txt), the initial
# value's true and false words, an entry the user already typed (only its help follows the
# script), an untyped -D value, and the argument-count rules.
. "$TESTS/e2e/commands/flow-lib.sh"

# entry NAME: the entry's help line(s) and value line from build/PlonCache.txt.
entry()
{
  awk -v n="$1" '/^\/\//{h=h $0 "\n"; next} index($0, n ":")==1 || index($0, n "-ADVANCED:")==1 {printf "%s%s\n", h, $0} {h=""}' build/PlonCache.txt
}

# want_entry NAME TEXT: the help and value lines of NAME are exactly TEXT.
want_entry()
{
  local got
  got=$(entry "$1")
  [ "$got" = "$2" ] || fail "$label: entry $1 is [$got], wanted [$2]"
}

mkdir -p src build
write_lists <<'X'
option(OPT_NONE "No initial value")
option(OPT_YES "Initial yes" yes)
option(OPT_ON "Initial ON" ON)
option(OPT_ONE "Initial 1" 1)
option(OPT_ZERO "Initial 0" 0)
option(OPT_MAYBE "Initial maybe" maybe)
option(OPT_EMPTY "Initial empty" "")
option(OPT_CLI "Given untyped on the command line" OFF)
option(OPT_USER "Chosen by the user" ON)
# Without plon_minimum_required, extra words are ignored.
option(OPT_EXTRA "Extra words" ON extra words)
# The cache value wins over a variable of the same name, which option removes.
set(OPT_LOCAL "local value")
option(OPT_LOCAL "Had a local variable" ON)
foreach(o NONE YES ON ONE ZERO MAYBE EMPTY CLI USER EXTRA LOCAL)
  message(STATUS "OPT_${o}=${OPT_${o}}")
endforeach()
X
label="first run"
configure -DOPT_CLI=1 -DOPT_USER:BOOL=OFF
[ "$status" = 0 ] || fail "$label: status $status [$(content .err.txt)]"
is_text .out.txt '-- OPT_NONE=OFF
-- OPT_YES=ON
-- OPT_ON=ON
-- OPT_ONE=ON
-- OPT_ZERO=OFF
-- OPT_MAYBE=OFF
-- OPT_EMPTY=OFF
-- OPT_CLI=1
-- OPT_USER=OFF
-- OPT_EXTRA=ON
-- OPT_LOCAL=ON
-- Configuring done
-- Generating done
-- Build files have been written to: '"$PWD"'/build
' || fail "$label: [$(content .out.txt)]"
want_entry OPT_NONE '//No initial value
OPT_NONE:BOOL=OFF'
want_entry OPT_YES '//Initial yes
OPT_YES:BOOL=ON'
want_entry OPT_MAYBE '//Initial maybe
OPT_MAYBE:BOOL=OFF'
# The untyped value is kept as given (not rewritten to ON) and the entry becomes BOOL.
want_entry OPT_CLI '//Given untyped on the command line
OPT_CLI:BOOL=1'
# A typed -D entry belongs to the user: its value stays, its help comes from the script.
want_entry OPT_USER '//Chosen by the user
OPT_USER:BOOL=OFF'

# Next run: the user switched OPT_NONE on and the script's help texts and defaults changed.
sed -i 's/"No initial value")/"Now with help" OFF)/; s/"Initial yes" yes/"Yes, reworded" OFF/' \
  src/PlonLists.txt
label="second run"
configure -DOPT_NONE:BOOL=ON
[ "$status" = 0 ] || fail "$label: status $status [$(content .err.txt)]"
grep -qx -- '-- OPT_NONE=ON' .out.txt || fail "$label: [$(content .out.txt)]"
grep -qx -- '-- OPT_YES=ON' .out.txt || fail "$label: [$(content .out.txt)]"
want_entry OPT_NONE '//Now with help
OPT_NONE:BOOL=ON'
want_entry OPT_YES '//Yes, reworded
OPT_YES:BOOL=ON'

# Argument counts, in scripts.
printf 'option(A)\n' >one.plon
check_err "one argument" 1 "" "Plon Error at one.plon:1 (option):
  option called with incorrect number of arguments: A " one.plon
printf 'option()\n' >none.plon
check_err "no argument" 1 "" "option called with incorrect number of arguments: " none.plon
printf 'plon_minimum_required(VERSION 2.8)\noption(A "help text" ON extra)\n' >extra.plon
run plon -P extra.plon
[ "$status" = 1 ] || fail "extra with minimum version: status $status"
# (The diagnostic's layout drops the text's final blank.)
grep -qxF '  option called with incorrect number of arguments: A help text ON extra' .err.txt ||
  fail "extra with minimum version: [$(content .err.txt)]"
printf 'option(A "help" ON extra)\nmessage(STATUS "A=${A}")\n' >extra-ok.plon
check "extra without minimum version" 0 "-- A=ON
" "" extra-ok.plon

finish
