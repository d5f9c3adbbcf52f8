# What a script author sees when a call goes wrong: unknown commands with the call stack, the
# stop after a fatal error, blocks left open or closed with other arguments, and --trace.
. "$TESTS/e2e/interpreter/lib.sh"

cat >unknown.plon <<'P'
function(inner)
  Undefined_Thing(x)
  message("inner goes on")
endfunction()
function(outer)
  inner()
endfunction()
MESSAGE("mixed case runs")
outer()
message("never")
also_unknown()
P
check "unknown command" 1 'mixed case runs
Plon Error at unknown.plon:2 (Undefined_Thing):
  Unknown Plon command "Undefined_Thing".
Call Stack (most recent call first):
  unknown.plon:6 (inner)
  unknown.plon:9 (outer)


' unknown.plon

# The same from an included script: its calls stop, and so do the includer's.
cat >inc.plon <<'P'
message("in include")
nosuchcommand()
message("never in include")
P
printf 'include(inc.plon)\nmessage("never after include")\n' >includer.plon
run plon -P includer.plon
[ "$status" = 1 ] || fail "include: status $status"
has "include" 'Plon Error at inc.plon:2 (nosuchcommand):
  Unknown Plon command "nosuchcommand".
Call Stack (most recent call first):
  includer.plon:1 (include)
'
lacks "include" "never"

# A block left open: one error at the end of the file; the blocks inside it were only
# recorded, so they draw none of their own.
cat >open.plon <<'P'
message("before")
if(1)
  message("outer")
  foreach(i a b)
    message("${i}")
P
run plon -P open.plon
[ "$status" = 1 ] || fail "open blocks: status $status"
[ "$(count 'is not closed.')" = 1 ] || fail "open blocks: [$(content .err.txt)]"
has "open blocks" "Plon Error in open.plon:
  A logical block opening on the line

    $PWD/open.plon:2 (if)

  is not closed."
lacks "open blocks" "outer"

# A block closed with other arguments than it opened with: a developer warning, run on.
cat >mismatch.plon <<'P'
if(1)
  message("body")
endif(0)
message("after")
P
check "mis-matching" 0 "Plon Warning (dev) in mismatch.plon:
  A logical block opening on the line

    $PWD/mismatch.plon:1 (if)

  closes on the line

    $PWD/mismatch.plon:3 (endif)

  with mis-matching arguments.
This warning is for project developers.  Use -Wno-dev to suppress it.

body
after
" mismatch.plon

# --trace shows each call as written, before it runs, arguments unexpanded.
cat >trace.plon <<'P'
set(X "a b")
Message("${X}" ${X} "")
P
want_out="Running with trace output on.
" check "trace" 0 "$PWD/trace.plon(1):  set(X a b )
$PWD/trace.plon(2):  Message(\${X} \${X}  )
a ba b
" trace.plon --trace

finish
