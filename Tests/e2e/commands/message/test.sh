# message: plain text on standard error, STATUS lines on standard output, warnings and errors
# with their headings; only the first argument is a mode word.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >plain.plon <<'EOF'
message(one two)
set(L "a;b")
message(${L} "-" "${L}")
message(status done)
message("")
message(STATUS done)
message(STATUS)
message(STATUS "x" y STATUS)
EOF
check "plain and status" 0 "-- done
-- 
-- xySTATUS
" "onetwo
ab-a;b
statusdone

" plain.plon

printf 'message(WARNING "careful" " now")\nmessage(STATUS after)\n' >warning.plon
check "warning" 0 "-- after
" "Plon Warning at warning.plon:1 (message):
  careful now


" warning.plon

printf 'message(AUTHOR_WARNING "for developers")\nmessage(STATUS after)\n' >author.plon
check "author warning" 0 "-- after
" "Plon Warning (dev) at author.plon:1 (message):
  for developers
This warning is for project developers.  Use -Wno-dev to suppress it.

" author.plon

# In script mode every failed call ends the script, and an error report is such a failure.
printf 'message(STATUS before)\nmessage(SEND_ERROR "send" " error")\nmessage(STATUS more)\n' \
  >send.plon
check "send error" 1 "-- before
" "Plon Error at send.plon:2 (message):
  send error


" send.plon
printf 'message(STATUS before)\nmessage(FATAL_ERROR boom)\nmessage(STATUS more)\n' >fatal.plon
check "fatal error" 1 "-- before
" "Plon Error at fatal.plon:2 (message):
  boom


" fatal.plon

printf 'message()\nmessage(STATUS after)\n' >none.plon
check_err "no arguments" 1 "" 'message called with incorrect number of arguments' none.plon

finish
