# PLON_CURRENT_LIST_FILE and PLON_CURRENT_LIST_DIR name the script being read, also inside
# an included one, and have their old values again when the include is over, whether it
# succeeded or not.
. "$TESTS/e2e/interpreter/lib.sh"

mkdir sub
cat >main.plon <<'P'
message("main: ${PLON_CURRENT_LIST_FILE} | ${PLON_CURRENT_LIST_DIR}")
include(sub/inc.plon)
message("back: ${PLON_CURRENT_LIST_FILE} | ${PLON_CURRENT_LIST_DIR}")
include(sub/nested.plon)
message("again: ${PLON_CURRENT_LIST_FILE} | ${PLON_CURRENT_LIST_DIR}")
P
cat >sub/inc.plon <<'P'
message("inc: ${PLON_CURRENT_LIST_FILE} | ${PLON_CURRENT_LIST_DIR}")
return()
message("never after return")
P
cat >sub/nested.plon <<'P'
include(${PLON_CURRENT_LIST_DIR}/inc.plon)
message("nested: ${PLON_CURRENT_LIST_FILE}")
P
check "include" 0 "main: $PWD/main.plon | $PWD
inc: $PWD/sub/inc.plon | $PWD/sub
back: $PWD/main.plon | $PWD
inc: $PWD/sub/inc.plon | $PWD/sub
nested: $PWD/sub/nested.plon
again: $PWD/main.plon | $PWD
" main.plon

# A script that does not parse leaves the variables as they were.
printf 'message(unclosed\n' >bad.plon
cat >tries.plon <<'P'
include(bad.plon OPTIONAL RESULT_VARIABLE r)
message("after: ${PLON_CURRENT_LIST_FILE} | ${PLON_CURRENT_LIST_DIR}")
P
run plon -P tries.plon
has "parse failure" "after: $PWD/tries.plon | $PWD"

finish
