# Script mode: -P runs a script with the commands of the suite, -D and -C before it fill the
# cache it sees, nothing is written to disk, and every failure gives exit status 1.
. "$TESTS/e2e/lib.sh"

cat >hello.plon <<'X'
message("hello ${GREETED}")
if(FLAG)
  message("flag is on")
endif()
X
check "script with -D" 0 "" "hello world
flag is on
" plon -DGREETED=world -DFLAG:BOOL=ON -P hello.plon
ls PlonCache.txt PlonFiles >/dev/null 2>&1 && fail "script mode wrote a build tree"

# The option word may carry letters of its own; the script is always the next word.
check "-P joined" 0 "" "hello 
" plon -Pignored hello.plon

cat >init.plon <<'X'
set(GREETED "from the initial cache" CACHE STRING "doc")
X
check "-C then -P" 0 "" "loading initial cache file init.plon
hello from the initial cache
" plon -C init.plon -P hello.plon

check "-P without a script" 1 "" "Plon Error: No script specified for argument -P
" plon -P
check "-P with an empty name" 1 "" "Plon Error: No plon script provided.
Plon Error: Problem processing arguments. Aborting.

" plon -P ""
check "missing script" 1 "" "Plon Error: Error processing file:missing.plon
" plon -P missing.plon

printf 'message("before")\nmessage(FATAL_ERROR "stop here")\nmessage("never")\n' >fatal.plon
run plon -P fatal.plon
[ "$status" = 1 ] || fail "fatal error: status $status"
grep -qx 'before' .err.txt || fail "fatal error: first call did not run"
grep -qx '  stop here' .err.txt || fail "fatal error: text [$(content .err.txt)]"
grep -q never .err.txt && fail "fatal error: the script went on"

printf 'no_such_command(x)\n' >unknown.plon
run plon -P unknown.plon
[ "$status" = 1 ] || fail "unknown command: status $status"
grep -q 'no_such_command' .err.txt || fail "unknown command not named [$(content .err.txt)]"

: >empty.plon
check "empty script" 0 "" "" plon -P empty.plon

run plon --trace -P hello.plon
[ "$status" = 0 ] || fail "--trace: status $status"
grep -qx 'Running with trace output on.' .out.txt || fail "--trace banner [$(content .out.txt)]"
grep -q 'hello.plon(1):  message(' .err.txt || fail "--trace: no call trace [$(content .err.txt)]"

finish
