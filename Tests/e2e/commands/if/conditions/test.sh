# Every condition form of if(), each operator's precedence and the boolean readings of the
# words under the three states of policy PLP0012.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir dir && echo x >file.txt && ln -s file.txt link
touch -d 2000-01-01 old.txt && touch new.txt

cat >conds.plon <<'EOF'
plon_policy(SET PLP0012 NEW)
function(check _case)
  if(${ARGN})
    message(STATUS "${_case}: T")
  else()
    message(STATUS "${_case}: F")
  endif()
endfunction()
set(D "${PLON_CURRENT_LIST_DIR}")
set(V1 ON)
set(V0 OFF)
set(VS hello)
set(N 5)
set(S abc)
set(a xbx)
# constants and variables
check(true TRUE)
check(yes yes)
check(two 2)
check(frac 1.5)
check(blank-3 " 3")
check(zero-float 0.0)
check(off off)
check(notfound x-NOTFOUND)
check(ignore IGNORE)
check(y Y)
check(var-on V1)
check(var-off V0)
check(var-word VS)
check(undefined UNDEF)
check(nothing)
check(undefined-ref ${UNDEF})
# NOT, AND, OR and their precedence
check(not-0 NOT 0)
check(not-var NOT V1)
check(and 1 AND 0)
check(or 1 OR 0)
check(or-then-and 1 OR 1 AND 0)
check(and-then-or 0 AND 0 OR 1)
check(not-before-or NOT 1 OR 1)
check(compare-before-not NOT x STREQUAL y)
check(compare-before-and x STREQUAL x AND 1)
check(test-before-compare DEFINED V1 STREQUAL 1)
# parentheses
check(double-parens ( ( 1 ) ))
check(group-or 1 AND ( 0 OR 1 ))
check(group-and 0 OR ( 1 AND 0 ))
check(not-group NOT ( 1 AND 0 ))
check(empty-group ( ))
# one-operand tests
check(command-if COMMAND if)
check(command-upper COMMAND IF)
check(command-function COMMAND check)
check(command-none COMMAND no_such_command)
check(policy POLICY PLP0012)
check(policy-unknown POLICY PLP9999)
check(policy-lower POLICY plp0012)
check(target-none TARGET no_such_target)
check(exists-file EXISTS ${D}/file.txt)
check(exists-dir EXISTS ${D}/dir)
check(exists-missing EXISTS ${D}/missing.txt)
check(is-dir IS_DIRECTORY ${D}/dir)
check(is-dir-file IS_DIRECTORY ${D}/file.txt)
check(is-symlink IS_SYMLINK ${D}/link)
check(is-symlink-file IS_SYMLINK ${D}/file.txt)
check(is-absolute IS_ABSOLUTE /x/y)
check(is-absolute-home IS_ABSOLUTE ~/y)
check(is-absolute-rel IS_ABSOLUTE x/y)
check(defined DEFINED V1)
check(defined-undef DEFINED UNDEF)
check(defined-env DEFINED ENV{HOME})
check(defined-env-missing DEFINED ENV{NO_SUCH_ENV_VARIABLE_HERE})
check(defined-env-empty DEFINED ENV{})
# comparisons
check(newer ${D}/new.txt IS_NEWER_THAN ${D}/old.txt)
check(older ${D}/old.txt IS_NEWER_THAN ${D}/new.txt)
check(newer-missing ${D}/old.txt IS_NEWER_THAN ${D}/missing.txt)
check(newer-same ${D}/old.txt IS_NEWER_THAN ${D}/old.txt)
check(matches-var a MATCHES b)
check(matches-none abc MATCHES z)
check(matches-alone MATCHES b)
check(less 10 LESS 9)
check(less-true 9 LESS 10)
check(less-word abc LESS 1)
check(less-sign - LESS 1)
check(equal-sign + EQUAL 0)
check(greater 2 GREATER 1)
check(equal-exp 1e3 EQUAL 1000)
check(equal-prefix 12abc EQUAL 12)
check(equal-var N EQUAL 5)
check(strless p STRLESS q)
check(strless-bytes B STRLESS c)
check(strgreater q STRGREATER p)
check(strequal-var S STREQUAL abc)
check(strequal-diff S STREQUAL abd)
check(version-less 1.2.3 VERSION_LESS 1.10)
check(version-fourth 1.2.3.4 VERSION_LESS 1.2.3.5)
check(version-equal 1.2 VERSION_EQUAL 1.2.0.0)
check(version-suffix 1.2a.3 VERSION_EQUAL 1.2)
check(version-fifth 1.2.3.4.5 VERSION_EQUAL 1.2.3.4)
check(version-greater 2.0 VERSION_GREATER 1.99.99)
check(version-not-greater 1.0 VERSION_GREATER 1.0)
# the match variables of the last MATCHES
if(ab-12 MATCHES "([a-z]+)-([0-9]+)")
  message(STATUS "groups: [${PLON_MATCH_0}] [${PLON_MATCH_1}] [${PLON_MATCH_2}] [${PLON_MATCH_3}]")
endif()
if(y MATCHES "(x)|(y)")
  message(STATUS "alternative: [${PLON_MATCH_1}] [${PLON_MATCH_2}]")
endif()
if(abc MATCHES z)
else()
  message(STATUS "cleared: [${PLON_MATCH_0}]")
endif()
if("")
  message(STATUS "quoted-empty: T")
else()
  message(STATUS "quoted-empty: F")
endif()
# an empty text is no number (an empty argument cannot pass through check's ARGN)
if("" EQUAL 0)
  message(STATUS "equal-empty: T")
else()
  message(STATUS "equal-empty: F")
endif()

# The old reading: only 0 and 1 are constants, other words are variables.
plon_policy(SET PLP0012 OLD)
function(check_old _case)
  if(${ARGN})
    message(STATUS "old ${_case}: T")
  else()
    message(STATUS "old ${_case}: F")
  endif()
endfunction()
check_old(true TRUE)
check_old(two 2)
check_old(one 1)
check_old(not-two NOT 2)
check_old(two-and-one 2 AND 1)
# a number beyond 32 bits is not 0, as atoi would wrap it
check_old(not-2^32 NOT 4294967296)
set(TRUE 1)
check_old(true-variable TRUE)
EOF
check "conditions" 0 "-- true: T
-- yes: T
-- two: T
-- frac: T
-- blank-3: T
-- zero-float: F
-- off: F
-- notfound: F
-- ignore: F
-- y: T
-- var-on: T
-- var-off: F
-- var-word: T
-- undefined: F
-- nothing: F
-- undefined-ref: F
-- not-0: T
-- not-var: F
-- and: F
-- or: T
-- or-then-and: F
-- and-then-or: T
-- not-before-or: T
-- compare-before-not: T
-- compare-before-and: T
-- test-before-compare: T
-- double-parens: T
-- group-or: T
-- group-and: F
-- not-group: T
-- empty-group: F
-- command-if: T
-- command-upper: T
-- command-function: T
-- command-none: F
-- policy: T
-- policy-unknown: F
-- policy-lower: F
-- target-none: F
-- exists-file: T
-- exists-dir: T
-- exists-missing: F
-- is-dir: T
-- is-dir-file: F
-- is-symlink: T
-- is-symlink-file: F
-- is-absolute: T
-- is-absolute-home: T
-- is-absolute-rel: F
-- defined: T
-- defined-undef: F
-- defined-env: T
-- defined-env-missing: F
-- defined-env-empty: F
-- newer: T
-- older: F
-- newer-missing: T
-- newer-same: T
-- matches-var: T
-- matches-none: F
-- matches-alone: F
-- less: F
-- less-true: T
-- less-word: F
-- less-sign: F
-- equal-sign: F
-- greater: T
-- equal-exp: T
-- equal-prefix: T
-- equal-var: T
-- strless: T
-- strless-bytes: T
-- strgreater: T
-- strequal-var: T
-- strequal-diff: F
-- version-less: T
-- version-fourth: T
-- version-equal: T
-- version-suffix: T
-- version-fifth: T
-- version-greater: T
-- version-not-greater: F
-- groups: [ab-12] [ab] [12] []
-- alternative: [] [y]
-- cleared: []
-- quoted-empty: F
-- equal-empty: F
-- old true: F
-- old two: F
-- old one: T
-- old not-two: F
-- old two-and-one: T
-- old not-2^32: F
-- old true-variable: T
" "" conds.plon

# PLP0012 not set: where the two readings differ the old one wins, with a warning.
cat >warn.plon <<'EOF'
if(TRUE)
  message(STATUS "TRUE: T")
else()
  message(STATUS "TRUE: F")
endif()
if(1)
  message(STATUS "1: T")
endif()
EOF
check_err "PLP0012 warning" 0 "-- TRUE: F
-- 1: T
" 'An argument named "TRUE" appears in a conditional statement.' warn.plon
grep -qF 'PLP0012 is not set' .err.txt || fail "PLP0012 warning: policy text missing"
grep -c 'appears in a conditional' .err.txt | grep -qx 1 || fail "PLP0012 warning: not exactly one warning"

# At an elseif the warning points at the elseif call, and the block runs on the old reading.
printf 'if(0)\nelseif(TRUE)\n  message(STATUS elseif)\nelse()\n  message(STATUS else)\nendif()\n' \
  >elseif.plon
check_err "PLP0012 warning at elseif" 0 "-- else
" 'Plon Warning (dev) at elseif.plon:2 (elseif): given arguments: "TRUE" An argument named "TRUE"
  appears in a conditional statement.' elseif.plon

finish
