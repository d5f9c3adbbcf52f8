# if/elseif/else/endif blocks: which branch runs, when elseif conditions are evaluated,
# nesting, keyword case, closing arguments and the misplaced keywords.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >branches.plon <<'EOF'
plon_policy(SET PLP0012 NEW)
if(1)
  message(STATUS "a: then")
elseif(1)
  message(STATUS "a: elseif")
else()
  message(STATUS "a: else")
endif()

# Conditions are evaluated in order, and only until a branch is taken.
set(V b)
if(0)
  message(STATUS "b: if")
elseif(V MATCHES "(a)")
  message(STATUS "b: first")
elseif(V MATCHES "(b)")
  message(STATUS "b: second [${PLON_MATCH_1}]")
elseif(xc MATCHES "(c)")
  message(STATUS "b: third")
else()
  message(STATUS "b: else")
endif()
message(STATUS "b: match after the block [${PLON_MATCH_1}]")

if(0)
  message(STATUS "c: if")
elseif(0)
  message(STATUS "c: elseif")
else()
  message(STATUS "c: else")
else()
  message(STATUS "c: second else")
elseif(1)
  message(STATUS "c: elseif after else")
endif()

if(1)
  if(0)
    message(STATUS "d: inner if")
  else()
    message(STATUS "d: inner else")
  endif()
  message(STATUS "d: outer then")
else()
  message(STATUS "d: outer else")
  if(1)
    message(STATUS "d: nested in skipped part")
  endif()
endif()

IF(0)
  message(STATUS "e: IF")
ElseIf(1)
  message(STATUS "e: ElseIf")
ELSE()
  message(STATUS "e: ELSE")
ENDIF()

if(1 AND 1)
  message(STATUS "f: same closing arguments")
endif(1 AND 1)

function(early)
  if(1)
    message(STATUS "g: before return")
    return()
  endif()
  message(STATUS "g: after return")
endfunction()
early()

foreach(i 1 2 3)
  if(i EQUAL 2)
    break()
  endif()
  message(STATUS "h: ${i}")
endforeach()
message(STATUS "done")
EOF
check "branches" 0 "-- a: then
-- b: second [b]
-- b: match after the block [b]
-- c: else
-- d: inner else
-- d: outer then
-- e: ElseIf
-- f: same closing arguments
-- g: before return
-- h: 1
-- done
" "" branches.plon

printf 'if(cond)\nendif(other)\nmessage(STATUS after)\n' >mismatch.plon
check_err "mis-matching endif" 0 "-- after
" 'A logical block opening on the line' mismatch.plon
for text in 'mismatch.plon:1 (if)' 'closes on the line' 'mismatch.plon:2 (endif)' \
  'with mis-matching arguments.' 'Plon Warning (dev)'; do
  grep -qF "$text" .err.txt || fail "mis-matching endif: [$text] missing from [$(content .err.txt)]"
done

printf 'message(STATUS before)\nelse()\nmessage(STATUS after)\n' >else.plon
check_err "misplaced else" 1 "-- before
" 'else An ELSE command was found outside of a proper IF ENDIF structure. Or its arguments
  did not match the opening IF command.' else.plon
printf 'message(STATUS before)\nelseif(1)\nmessage(STATUS after)\n' >elseif.plon
check_err "misplaced elseif" 1 "-- before
" 'elseif An ELSEIF command was found outside of a proper IF ENDIF structure.' elseif.plon

# A stray endif is tolerated for scripts that ask for an old version only.
for v in none 1.4 1.2; do
  if [ $v = none ]; then : >endif.plon; else echo "set(PLON_MINIMUM_REQUIRED_VERSION $v)" >endif.plon; fi
  printf 'endif()\nmessage(STATUS after)\n' >>endif.plon
  check "stray endif, required version $v" 0 "-- after
" "" endif.plon
done
printf 'set(PLON_MINIMUM_REQUIRED_VERSION 2.6)\nendif()\nmessage(STATUS after)\n' >endif.plon
check_err "stray endif, required version 2.6" 1 "" \
  'endif An ENDIF command was found outside of a proper IF ENDIF structure. Or its arguments
  did not match the opening IF command.' endif.plon

printf 'message(STATUS before)\nif(1)\nmessage(STATUS inside)\n' >open.plon
check_err "unclosed block" 1 "-- before
" 'A logical block opening on the line' open.plon
grep -qF 'open.plon:2 (if)' .err.txt || fail "unclosed block: position missing [$(content .err.txt)]"
grep -qF 'is not closed.' .err.txt || fail "unclosed block: [$(content .err.txt)]"

finish
