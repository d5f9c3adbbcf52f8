# Each reason to generate again gives its own verdict, and the run goes on to configure.
. "$TESTS/e2e/check-build-system/lib.sh"
d=$PWD
: >PlonLists.txt
for f in in out a b c o1 o2 o3; do : >"$f"; done

# check_file LINES...: the check file, one line each.
check_file()
{
  printf '%s\n' "$@" >Makefile.plon
}

out_of_date "missing check file" "Re-run plon missing file: nosuch.plon" nosuch.plon

check_file 'message(FATAL_ERROR "check file is broken")'
out_of_date "script error" "Re-run plon error reading : Makefile.plon"
grep -q 'check file is broken' .err.txt || fail "script error: message not shown"

check_file 'unknown_command_here()'
out_of_date "unknown command" "Re-run plon error reading : Makefile.plon"

check_file "set(PLON_MAKEFILE_PRODUCTS \"$d/in;$d/nothere\")" \
  "set(PLON_MAKEFILE_DEPENDS \"$d/in\")" "set(PLON_MAKEFILE_OUTPUTS \"$d/out\")"
out_of_date "missing byproduct" "Re-run plon, missing byproduct: $d/nothere"

check_file "set(PLON_MAKEFILE_DEPENDS \"$d/in\")"
out_of_date "no outputs" "Re-run plon no PLON_MAKEFILE_DEPENDS or PLON_MAKEFILE_OUTPUTS :"

check_file "set(PLON_MAKEFILE_OUTPUTS \"$d/out\")"
out_of_date "no depends" "Re-run plon no PLON_MAKEFILE_DEPENDS or PLON_MAKEFILE_OUTPUTS :"

check_file "set(PLON_MAKEFILE_DEPENDS \"$d/in\")" "set(PLON_MAKEFILE_OUTPUTS \";;\")"
out_of_date "empty outputs" "Re-run plon no PLON_MAKEFILE_DEPENDS or PLON_MAKEFILE_OUTPUTS :"

check_file "set(PLON_MAKEFILE_DEPENDS \"$d/in;$d/missing\")" \
  "set(PLON_MAKEFILE_OUTPUTS \"$d/out\")"
out_of_date "missing one of the depends" "Re-run plon: build system dependency is missing"

check_file "set(PLON_MAKEFILE_DEPENDS \"$d/in\")" \
  "set(PLON_MAKEFILE_OUTPUTS \"$d/out;$d/missing\")"
out_of_date "missing one of the outputs" "Re-run plon: build system output is missing"

# A single missing dependency is found only by the last comparison.
check_file "set(PLON_MAKEFILE_DEPENDS \"$d/missing\")" "set(PLON_MAKEFILE_OUTPUTS \"$d/out\")"
out_of_date "single missing dependency" "Re-run plon file: $d/out older than: $d/missing"

check_file "set(PLON_MAKEFILE_DEPENDS \"$d/in\")" "set(PLON_MAKEFILE_OUTPUTS \"$d/out\")"
stamp in 2000; stamp out 1000
out_of_date "output older" "Re-run plon file: $d/out older than: $d/in"

# Times count to the nanosecond.
stamp in 1000.5; stamp out 1000.25
out_of_date "output older by a fraction" "Re-run plon file: $d/out older than: $d/in"

# The newest dependency against the oldest output.
check_file "set(PLON_MAKEFILE_DEPENDS \"$d/a;$d/b;$d/c\")" \
  "set(PLON_MAKEFILE_OUTPUTS \"$d/o1;$d/o2;$d/o3\")"
stamp a 1000; stamp b 3000; stamp c 2000
stamp o1 5000; stamp o2 4000; stamp o3 6000
up_to_date "all outputs newer"
stamp o2 2500
out_of_date "one output older than the newest dependency" "Re-run plon file: $d/o2 older than: $d/b"

# An error of the run before the check (here in a preload script) fails it, however new the
# outputs are.
stamp o2 5000
up_to_date "outputs newer again"
printf 'message(SEND_ERROR "preload failed")\n' >PreLoad.plon
out_of_date "error before the check" "Re-run plon error reading : Makefile.plon"
[ "$status" = 1 ] || fail "error before the check: status $status"
rm PreLoad.plon

finish
