# A script with a syntax error stops before any call runs: the first error is reported with the
# file and line, and the run fails.
. "$TESTS/e2e/language/lib.sh"

# case NAME TEXT LINE MESSAGE: the script NAME.plon holding TEXT fails at LINE with MESSAGE.
case_of()
{
  printf '%s' "$2" >"$1.plon"
  run plon -P "$1.plon"
  [ "$status" = 1 ] || fail "$1: status $status"
  [ -s .out.txt ] && fail "$1: output [$(cat .out.txt)]"
  want="Plon Error: Error in plon code at
$PWD/$1.plon:$3:
$4
"
  head -n "$(printf '%s' "$want" | wc -l)" .err.txt >.first.txt
  same "$1" .first.txt "$want"
}

case_of newline 'message(ran)
foo(a)bar(b)
' 2 'Parse error.  Expected a newline, got identifier with text "bar".'
case_of name 'message(ran) )
' 1 'Parse error.  Expected a command name, got right paren with text ")".'
case_of short 'x(y)
' 1 'Parse error.  Expected a command name, got unquoted argument with text "x".'
case_of paren 'message
(a)
' 2 'Parse error.  Expected "(", got newline with text "
".'
case_of opening 'message(ran)
message' 2 'Parse error.  Function missing opening "(".'
case_of ending 'message(ran)

message(a
  (b)' 4 'Parse error.  Function missing ending ")".  End of file reached.'
case_of string 'message(ran)
message("open
more' 3 'Parse error.  Function missing ending ")".  Instead found unterminated string with text "open
more".'
case_of backslash 'message(a \
)' 1 'Parse error.  Function missing ending ")".  Instead found bad character with text "\".'

# Nothing ran: the parse failed before the first call.
printf 'message(ran)\nfoo(a)bar(b)\n' >ran.plon
run plon -P ran.plon
grep -qx ran .err.txt && fail "a call ran before the parse error"
finish
