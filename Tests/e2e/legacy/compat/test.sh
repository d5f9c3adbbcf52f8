# build_name, variable_requires, subdir_depends and include_external_msproject: what older
# projects still get from them.
. "$TESTS/e2e/legacy/lib.sh"

# A stand-in uname decides what build_name sees; only its first line may reach the cache.
mkdir -p fakebin
printf '#!/bin/sh\nprintf "SunOS myhost 5.10 Generic\\nsecond line\\n"\n' >fakebin/uname
printf '#!/bin/sh\nprintf "short one\\nx y z w\\n"\n' >fakebin/uname-short
chmod +x fakebin/uname fakebin/uname-short
cat >names.plon <<'EOF2'
set(UNIX 1)
set(PLON_CXX_COMPILER /opt/bin/CC)
build_name(B1)
message(STATUS "uname: [$CACHE{B1}]")
set(B2 "cc (abc)/x")
build_name(B2)
message(STATUS "cleaned: [$CACHE{B2}]")
set(B3 plain)
build_name(B3)
if(NOT DEFINED CACHE{B3})
  message(STATUS "plain text: not cached")
endif()
unset(UNIX)
unset(PLON_CXX_COMPILER)
build_name(B4 ignored)
message(STATUS "no UNIX: [$CACHE{B4}]")
EOF2
PATH=$PWD/fakebin:$PATH check "build_name" 0 "SunOS myhost 5.10 Generic
second line
-- uname: [SunOS-5.10-CC]
-- cleaned: [cc _abc__x]
-- plain text: not cached
-- no UNIX: [WinNT-]
" "" names.plon
printf 'set(UNIX 1)\nbuild_name(B)\nmessage(STATUS "[$CACHE{B}]")\n' >short.plon
mv fakebin/uname-short fakebin/uname
PATH=$PWD/fakebin:$PATH check "build_name, fewer than three blanks" 0 "short one
x y z w
-- [short one-]
" "" short.plon
printf 'build_name()\n' >none.plon
check_err "build_name without arguments" 1 "" \
  "build_name called with incorrect number of arguments" none.plon

# variable_requires: a table of test, result and required values.
lists 'set(T ON)
set(A ON)
set(C NOTFOUND)
variable_requires(T R1 A)
show(R1)
set(R2 OFF)
variable_requires(T R2 A)
show(R2)
variable_requires(OFF_VAR R3 B C)
show(R3)
set(R4 ON)
variable_requires(T R4 A B)
show(R4)
set(R5 OFF)
variable_requires(T R5 B)
show(R5)
set(B 0)
set(C_ADV OFF CACHE BOOL "")
mark_as_advanced(C_ADV)
variable_requires(T R6 A B C C_ADV)
show(R6)
subdir_depends()
subdir_depends(a b c)
include_external_msproject(proj location dep)'
project_case
status_is "variable_requires" 1
[ "$(status_lines)" = "-- R1=[ON]
-- R2=[OFF]
-- R3 undefined
-- R4=[OFF]
-- R5=[OFF]
-- R6=[OFF]" ] || fail "variable_requires: $(status_lines)"
has_text .err.txt "Variable assertion failed: T Requires that the following unset variables are set: B

Please set them, or set T to false, and re-configure." || fail "assertion text: $(content .err.txt)"
has_text .err.txt "set: B C C_ADV

Please set them, or set T to false, and re-configure.
One or more of the required variables is advanced.  To set the variable, you must turn on advanced mode in plon." ||
  fail "advanced note: $(content .err.txt)"
[ "$(grep -c 'Variable assertion failed' .err.txt)" = 3 ] || fail "one report per failed call: $(content .err.txt)"

# Nothing of the project's name is created: the name stays free for a target of its own.
lists 'include_external_msproject(proj location dep)
add_custom_target(proj)'
project_case
status_is "include_external_msproject creates no target" 0

bad_lists "variable_requires argument count" "variable_requires called with incorrect number of arguments" \
  'variable_requires(T R)'
bad_lists "include_external_msproject argument count" \
  "include_external_msproject INCLUDE_EXTERNAL_MSPROJECT called with incorrect number of arguments" \
  'include_external_msproject(proj)'
finish
