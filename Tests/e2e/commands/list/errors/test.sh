# Every error of list(): the message after the keyword, the exit status, and nothing after
# the failing call runs.
. "$TESTS/e2e/commands/flow-lib.sh"

# bad LABEL MESSAGE CALL: CALL, after x;y;z is stored in L and "" in E, fails with
# "list MESSAGE".
bad()
{
  printf 'set(L x;y;z)\nset(E "")\nmessage(STATUS before)\n%s\nmessage(STATUS after)\n' "$3" \
    >bad.plon
  check_err "$1" 1 "-- before
" "list $2" bad.plon
}

bad "no arguments" "must be called with at least one argument." 'list()'
bad "lower-case sub-command" "does not recognize sub-command length" 'list(length L n)'
bad "unknown sub-command" "does not recognize sub-command POP" 'list(POP L)'
bad "LENGTH short" "sub-command LENGTH requires two arguments." 'list(LENGTH L)'
bad "LENGTH long" "sub-command LENGTH requires two arguments." 'list(LENGTH L n m)'
bad "GET short" "sub-command GET requires at least three arguments." 'list(GET L 0)'
bad "APPEND short" "sub-command APPEND requires at least one argument." 'list(APPEND)'
bad "FIND short" "sub-command FIND requires three arguments." 'list(FIND L x)'
bad "FIND long" "sub-command FIND requires three arguments." 'list(FIND L x y z)'
bad "INSERT short" "sub-command INSERT requires at least three arguments." 'list(INSERT L 0)'
bad "REMOVE_AT short" "sub-command REMOVE_AT requires at least two arguments." \
  'list(REMOVE_AT L)'
bad "REMOVE_ITEM short" "sub-command REMOVE_ITEM requires two or more arguments." \
  'list(REMOVE_ITEM L)'
bad "REMOVE_DUPLICATES short" "sub-command REMOVE_DUPLICATES requires a list as an argument." \
  'list(REMOVE_DUPLICATES)'
bad "SORT short" "sub-command SORT requires a list as an argument." 'list(SORT)'
bad "REVERSE short" "sub-command REVERSE requires a list as an argument." 'list(REVERSE)'

bad "REMOVE_AT undefined" "sub-command REMOVE_AT requires list to be present." \
  'list(REMOVE_AT U 0)'
bad "REMOVE_ITEM undefined" "sub-command REMOVE_ITEM requires list to be present." \
  'list(REMOVE_ITEM U x)'
bad "REMOVE_DUPLICATES undefined" "sub-command REMOVE_DUPLICATES requires list to be present." \
  'list(REMOVE_DUPLICATES U)'
bad "SORT undefined" "sub-command SORT requires list to be present." 'list(SORT U)'
bad "REVERSE undefined" "sub-command REVERSE requires list to be present." 'list(REVERSE U)'

bad "GET past the end" "index: 3 out of range (-3, 2)" 'list(GET L 3 v)'
bad "GET before the start" "index: -1 out of range (-3, 2)" 'list(GET L -4 v)'
bad "GET second index bad" "index: 9 out of range (-3, 2)" 'list(GET L 0 9 v)'
bad "GET on empty" "index: 0 out of range (-0, 0)" 'list(GET E 0 v)'
bad "REMOVE_AT on empty" "index: 0 out of range (-0, 0)" 'list(REMOVE_AT E 0)'
bad "REMOVE_AT one bad" "index: 7 out of range (-3, 2)" 'list(REMOVE_AT L 1 7)'
bad "INSERT past the end" "index: 3 out of range (-3, 2)" 'list(INSERT L 3 p)'
bad "INSERT into undefined" "index: 1 out of range (0, 0)" 'list(INSERT U 1 p)'
bad "INSERT into empty" "index: -1 out of range (0, 0)" 'list(INSERT E -1 p)'
# An index beyond 32 bits is out of range, named as written; wrapped, each of these would name
# an element that exists (4294967296 is 0, -4294967294 is 2).
bad "GET 2^32" "index: 4294967296 out of range (-3, 2)" 'list(GET L 4294967296 v)'
bad "GET 2^32+1" "index: 4294967297 out of range (-3, 2)" 'list(GET L 0 4294967297 v)'
bad "GET 2^31" "index: 2147483648 out of range (-3, 2)" 'list(GET L 2147483648 v)'
bad "GET -2^32" "index: -4294967296 out of range (-3, 2)" 'list(GET L -4294967296 v)'
bad "GET -2^31-1" "index: -2147483649 out of range (-3, 2)" 'list(GET L -2147483649 v)'
bad "GET beyond 64 bits" "index: 99999999999999999999999 out of range (-3, 2)" \
  'list(GET L 99999999999999999999999 v)'
bad "GET trailing text" "index: 4294967296x out of range (-3, 2)" 'list(GET L 4294967296x v)'
bad "GET 32-bit extremes" "index: -2147483645 out of range (-3, 2)" 'list(GET L -2147483648 v)'
bad "REMOVE_AT 2^32" "index: 4294967296 out of range (-3, 2)" 'list(REMOVE_AT L 4294967296)'
bad "REMOVE_AT -2^32+2" "index: -4294967294 out of range (-3, 2)" \
  'list(REMOVE_AT L 0 -4294967294)'
bad "INSERT 2^32" "index: 4294967296 out of range (-3, 2)" 'list(INSERT L 4294967296 p)'
bad "INSERT -2^32+1" "index: -4294967295 out of range (-3, 2)" 'list(INSERT L -4294967295 p)'
bad "INSERT 2^32 into undefined" "index: 4294967296 out of range (0, 0)" \
  'list(INSERT U 4294967296 p)'
bad "INSERT -2^32 into empty" "index: -4294967296 out of range (0, 0)" \
  'list(INSERT E -4294967296 p)'

# The whole report: heading with the position and the call, the text indented.
printf 'list(SORT U)\n' >whole.plon
check "message layout" 1 "" "Plon Error at whole.plon:1 (list):
  list sub-command SORT requires list to be present.


" whole.plon

finish
