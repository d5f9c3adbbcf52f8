# Every error of string(): the message after the keyword, the exit status, and nothing after
# the failing call runs.
. "$TESTS/e2e/commands/flow-lib.sh"

# bad LABEL MESSAGE CALL: CALL fails with "string MESSAGE".
bad()
{
  printf 'message(STATUS before)\n%s\nmessage(STATUS after)\n' "$3" >bad.plon
  check_err "$1" 1 "-- before
" "string $2" bad.plon
}

bad "no arguments" "must be called with at least one argument." 'string()'
bad "lower-case sub-command" "does not recognize sub-command toupper" 'string(toupper a out)'

bad "REGEX no mode" "sub-command REGEX requires a mode to be specified." 'string(REGEX)'
bad "REGEX lower-case mode" "sub-command REGEX does not recognize mode match" \
  'string(REGEX match x out in)'
bad "MATCH short" "sub-command REGEX, mode MATCH needs at least 5 arguments total to command." \
  'string(REGEX MATCH x out)'
bad "MATCHALL short" \
  "sub-command REGEX, mode MATCHALL needs at least 5 arguments total to command." \
  'string(REGEX MATCHALL x out)'
bad "REPLACE short" \
  "sub-command REGEX, mode REPLACE needs at least 6 arguments total to command." \
  'string(REGEX REPLACE x y out)'
# An expression that does not compile: the engine's own diagnostic on standard output, then
# the command's error.
bad_regex()
{
  printf 'message(STATUS before)\n%s\nmessage(STATUS after)\n' "$3" >bad.plon
  run plon -P bad.plon
  [ "$status" = 1 ] || fail "$1: status $status"
  [ "$(head -n 1 .out.txt)" = "-- before" ] || fail "$1: stdout [$(content .out.txt)]"
  grep -q '^RegularExpression::compile(): ' .out.txt ||
    fail "$1: no diagnostic of the expression engine [$(content .out.txt)]"
  grep -q 'after' .out.txt && fail "$1: the script went on"
  has_text .err.txt "string $2" || fail "$1: stderr [$(content .err.txt)] lacks [string $2]"
}
bad_regex "MATCH bad regex" 'sub-command REGEX, mode MATCH failed to compile regex "a(b".' \
  'string(REGEX MATCH "a(b" out in)'
bad_regex "MATCHALL bad regex" 'sub-command REGEX, mode MATCHALL failed to compile regex "[a".' \
  'string(REGEX MATCHALL "[a" out in)'
bad_regex "REPLACE bad regex" 'sub-command REGEX, mode REPLACE failed to compile regex "*".' \
  'string(REGEX REPLACE "*" y out in)'
bad "MATCH empty expression" \
  'sub-command REGEX, mode MATCH regex "" matched an empty string.' \
  'string(REGEX MATCH "" out abc)'
bad "MATCHALL empty match" \
  'sub-command REGEX, mode MATCHALL regex "x*" matched an empty string.' \
  'string(REGEX MATCHALL "x*" out yy)'
bad "REPLACE empty match" \
  'sub-command REGEX, mode REPLACE regex "b*" matched an empty string.' \
  'string(REGEX REPLACE "b*" y out abc)'
bad "REPLACE trailing backslash" \
  "sub-command REGEX, mode REPLACE: replace-expression ends in a backslash." \
  'string(REGEX REPLACE b "x\\" out abc)'
bad "REPLACE unknown escape" \
  'sub-command REGEX, mode REPLACE: Unknown escape "\t" in replace-expression.' \
  'string(REGEX REPLACE b "\\t" out abc)'
bad "REPLACE group took no part" \
  'sub-command REGEX, mode REPLACE: replace expression "\2" contains an out-of-range escape for regex "(x)|(y)".' \
  'string(REGEX REPLACE "(x)|(y)" "\\2" out x)'
bad "REPLACE group not in expression" \
  'sub-command REGEX, mode REPLACE: replace expression "\5" contains an out-of-range escape for regex "(a)(b)".' \
  'string(REGEX REPLACE "(a)(b)" "\\5" out ab)'

bad "REPLACE short" "sub-command REPLACE requires at least four arguments." \
  'string(REPLACE a b out)'
bad "TOUPPER short" "no output variable specified" 'string(TOUPPER abc)'
bad "TOLOWER short" "no output variable specified" 'string(TOLOWER abc)'
bad "COMPARE no mode" "sub-command COMPARE requires a mode to be specified." 'string(COMPARE)'
bad "COMPARE lower-case mode" "sub-command COMPARE does not recognize mode less" \
  'string(COMPARE less a b out)'
bad "COMPARE mode before count" "sub-command COMPARE does not recognize mode SAME" \
  'string(COMPARE SAME)'
bad "COMPARE short" \
  "sub-command COMPARE, mode EQUAL needs at least 5 arguments total to command." \
  'string(COMPARE EQUAL a b)'
bad "ASCII short" "No output variable specified" 'string(ASCII 65)'
bad "ASCII 256" "Character with code 256 does not exist." 'string(ASCII 256 out)'
bad "ASCII 0" "Character with code 0 does not exist." 'string(ASCII 65 0 out)'
bad "ASCII negative" "Character with code -1 does not exist." 'string(ASCII -1 out)'
bad "ASCII word" "Character with code A does not exist." 'string(ASCII A out)'
bad "CONFIGURE no input" "No input string specified." 'string(CONFIGURE)'
bad "CONFIGURE no output" "No output variable specified." 'string(CONFIGURE x)'
bad "CONFIGURE junk" 'Unrecognized argument "junk"' 'string(CONFIGURE x out @ONLY junk)'
bad "LENGTH short" "sub-command LENGTH requires two arguments." 'string(LENGTH abc)'
bad "LENGTH long" "sub-command LENGTH requires two arguments." 'string(LENGTH a b c)'
bad "SUBSTRING short" "sub-command SUBSTRING requires four arguments." \
  'string(SUBSTRING hello 1 out)'
bad "SUBSTRING begin past end" "begin index: 6 is out of range 0 - 5" \
  'string(SUBSTRING hello 6 0 out)'
bad "SUBSTRING negative begin" "begin index: -1 is out of range 0 - 5" \
  'string(SUBSTRING hello -1 1 out)'
bad "SUBSTRING length too long" "end index: 4 is out of range 0 - 3" \
  'string(SUBSTRING hello 2 4 out)'
bad "SUBSTRING length -2" "end index: -2 is out of range 0 - 5" \
  'string(SUBSTRING hello 0 -2 out)'
bad "STRIP short" "sub-command STRIP requires two arguments." 'string(STRIP abc)'
bad "RANDOM alone" "sub-command RANDOM requires at least one argument." 'string(RANDOM)'
bad "RANDOM three" "sub-command RANDOM requires at least one argument." \
  'string(RANDOM LENGTH out)'
bad "RANDOM five" "sub-command RANDOM requires at least one argument." \
  'string(RANDOM LENGTH 3 ALPHABET out)'
bad "RANDOM length 0" "sub-command RANDOM invoked with bad length." \
  'string(RANDOM LENGTH 0 out)'
bad "RANDOM negative length" "sub-command RANDOM invoked with bad length." \
  'string(RANDOM LENGTH -4 out)'

finish
