# Macros: argument references are replaced as text before the body runs in the caller's
# scope, so return and break act on the caller; redefinition and the MACROS property.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >macros.plon <<'EOF'
macro(setx a)
  set(X ${a})
endmacro()
setx(1)
message(STATUS "X=${X}")

macro(refs a)
  set(R ${ARGC})
  message(STATUS "ARGC=${R}")
  set(R ${ARGN})
  message(STATUS "ARGN=${R}")
  set(R ${ARGV})
  message(STATUS "ARGV=${R}")
  set(R ${ARGV2})
  message(STATUS "ARGV2=${R}")
  set(R ${ARGV3})
  message(STATUS "ARGV3=[${R}]")
endmacro()
refs(1 2 3)
set(ARGV3 from-caller)
refs(1 2 3)

macro(prefix a ab)
  set(R ${a} ${ab})
  message(STATUS "prefix R=${R}")
endmacro()
prefix(x y)

function(count_args)
  message(STATUS "${ARGC} argument(s)")
endfunction()
macro(split a)
  count_args("${a}")
  count_args(${a})
endmacro()
split("p;q")

# A value holding a later parameter's reference gets that one replaced too.
macro(later a b)
  message(STATUS "later a=${a} b=${b}")
endmacro()
later("\${b}" z)

# Only the reference form is replaced: if(a) tests the caller's variable a.
set(a caller-a)
macro(plainword a)
  if(a STREQUAL caller-a)
    message(STATUS "plainword: the caller's variable")
  endif()
  message(STATUS "plainword: ${a}")
endmacro()
plainword(param)

# A reference built around a replaced one is read when the call runs.
set(v deref)
macro(indirect a)
  message(STATUS "indirect: ${${a}}")
endmacro()
indirect(v)

function(fn_with_macro_return)
  macro_return()
  message(STATUS "never after the macro's return")
endfunction()
macro(macro_return)
  message(STATUS "macro returns")
  return()
endmacro()
fn_with_macro_return()
message(STATUS "the caller of the function goes on")

macro(macro_break)
  break()
endmacro()
foreach(i 1 2 3)
  message(STATUS "loop ${i}")
  macro_break()
endforeach()

macro(Mm)
  message(STATUS "first Mm")
endmacro()
mm()
macro(mm)
  message(STATUS "second mm")
endmacro()
MM()
_mm()
macro(Zz)
endmacro()
get_plon_property(M MACROS)
message(STATUS "MACROS=${M}")
get_directory_property_probe()
EOF
sed -i '/^get_directory_property_probe()$/d' macros.plon
check "macros" 0 "-- X=1
-- ARGC=3
-- ARGN=2;3
-- ARGV=1;2;3
-- ARGV2=3
-- ARGV3=[]
-- ARGC=3
-- ARGN=2;3
-- ARGV=1;2;3
-- ARGV2=3
-- ARGV3=[from-caller]
-- prefix R=x;y
-- 1 argument(s)
-- 2 argument(s)
-- later a=z b=z
-- plainword: the caller's variable
-- plainword: param
-- indirect: deref
-- macro returns
-- the caller of the function goes on
-- loop 1
-- first Mm
-- second mm
-- first Mm
-- MACROS=Mm;Zz;indirect;later;macro_break;macro_return;mm;plainword;prefix;refs;setx;split
" "" macros.plon

printf 'macro(two a b)\nendmacro()\ntwo(1)\nmessage(STATUS after)\n' >few.plon
check_err "too few arguments" 1 "" 'two Macro invoked with incorrect arguments for macro named: two' few.plon
printf 'macro()\nendmacro()\n' >noargs.plon
check_err "no arguments" 1 "" 'macro called with incorrect number of arguments' noargs.plon
printf 'endmacro()\n' >stray.plon
check_err "misplaced endmacro" 1 "" 'endmacro An ENDMACRO command was found outside of a proper
  MACRO ENDMACRO structure. Or its arguments did not match the opening MACRO command.' stray.plon
printf 'macro(ma)\nmessage(STATUS in)\nendmacro(other)\nma()\n' >mismatch.plon
check_err "mis-matching endmacro" 0 "-- in
" 'with mis-matching arguments.' mismatch.plon

# check_failing_set LABEL SCRIPT LINE STACK: the script fails with one error, the set() at LINE,
# and STACK (the lines of the calls that led there) below it.
check_failing_set()
{
  check_err "$1" 1 "" "Plon Error at $2:$3 (set):
  set called with incorrect number of arguments
Call Stack (most recent call first):
$4" "$2"
  [ "$(grep -c 'Plon Error' .err.txt)" = 1 ] || fail "$1: more than one error [$(content .err.txt)]"
}

# A failing body call is reported once, at its line in the body, with the macro call below it.
printf 'macro(bad_body)\n  set()\nendmacro()\nmacro(calls_bad)\n  bad_body()\nendmacro()\ncalls_bad()\n' \
  >failing.plon
check_failing_set "failing body" failing.plon 2 "  failing.plon:5 (bad_body)
  failing.plon:7 (calls_bad)"

# Each call replaces the values of the call before, also inside the body's blocks; a call
# made while another runs (a macro calling itself) leaves that one's texts alone.
cat >calls.plon <<'EOF'
macro(down n)
  message(STATUS "down ${n} of ${ARGC}")
  if(${n} GREATER 0)
    math(EXPR next "${n} - 1")
    down(${next} x)
  endif()
  message(STATUS "up ${n} [${ARGN}]")
endmacro()
down(2)
macro(each first)
  foreach(x ${ARGN})
    message(STATUS "${first}: ${x} of ${ARGV}")
  endforeach()
endmacro()
foreach(round IN ITEMS "a;1;2" "b;{3}" "c" "d;\${first}" "e;5")
  each(${round})
endforeach()
EOF
check "calls in turn and nested" 0 "-- down 2 of 1
-- down 1 of 2
-- down 0 of 2
-- up 0 [x]
-- up 1 [x]
-- up 2 []
-- a: 1 of a;1;2
-- a: 2 of a;1;2
-- b: {3} of b;{3}
-- e: 5 of e;5
" "" calls.plon

# The body's conditions see each call's values, never the words of a call before.
cat >conditions.plon <<'EOF'
macro(show var)
  if(DEFINED ${var})
    message(STATUS "${var} defined")
  elseif(${var} STREQUAL "zero")
    message(STATUS "${var} is zero")
  else()
    message(STATUS "${var} undefined")
  endif()
endmacro()
macro(count_to n)
  set(i 0)
  while(i LESS ${n})
    math(EXPR i "${i} + 1")
  endwhile()
  message(STATUS "counted ${i}")
endmacro()
set(A 1)
foreach(name A B zero A)
  show(${name})
endforeach()
count_to(2)
count_to(5)
count_to(0)
EOF
check "conditions of each call" 0 "-- A defined
-- B undefined
-- zero is zero
-- A defined
-- counted 2
-- counted 5
-- counted 0
" "" conditions.plon

# A value that brings another kind of reference or an escape into a text of the body expands
# as that text now reads.
cat >values.plon <<'EOF'
set(ENV{PLTEST_MACRO} from-env)
set(X from-variable)
macro(say v)
  message(STATUS "[${v}]")
endmacro()
foreach(value plain "\$ENV{PLTEST_MACRO}" "\${X}" plain)
  say("${value}")
endforeach()
EOF
check "values that bring references" 0 "-- [plain]
-- [from-env]
-- [from-variable]
-- [plain]
" "" values.plon

# An error in a block of the body names its line, with the call that got there below it.
printf 'macro(check_each)\n  foreach(x ${ARGN})\n    if(x STREQUAL bad)\n      set()\n    endif()\n  endforeach()\nendmacro()\ncheck_each(a b)\ncheck_each(c bad)\n' \
  >inblock.plon
check_failing_set "failing body block" inblock.plon 4 "  inblock.plon:9 (check_each)"

finish
