# file(STRINGS): printable strings of text and binary files with every option, the Intel HEX
# and S-record conversion, and the errors.
. "$TESTS/e2e/commands/flow-lib.sh"

printf 'a\n\nb\n' >lines.txt
printf 'a\r\n\r\nb' >crlf.txt
printf 'abc\000de\200\000\000xy;z\tq\n' >binary.bin
printf 'abcdefghij\n' >long.txt
printf 'abc\nx\n' >two.txt
printf 'abcdefgh' >nolf.txt
# Intel HEX: one data record with "abc" and a NUL byte, then the end record.
printf ':0400000061626300F8\n:00000001FF\n' >data.hex
# An S-record file that starts with a header record is read as text.
printf 'S00600004844521B\nS1070000616263008E\nS9030000FC\n' >header.srec
printf 'S1070000616263008E\nS9030000FC\n' >plain.srec
# One S1 record that claims more data than a record can hold.
{ printf 'S1'; printf 'FF%.0s' $(seq 1 262); printf '\n'; } >huge.srec
printf ':04000000zz626300F8\n' >nothex.hex

mkdir -p PlonFiles
cat >values.plon <<'EOF2'
macro(show label)
  file(STRINGS ${ARGN})
  message(STATUS "${label} [${s}]")
endmacro()
show("lines" lines.txt s)
show("crlf" crlf.txt s)
show("binary" binary.bin s)
show("minimum" binary.bin s LENGTH_MINIMUM 3)
show("minimum text" lines.txt s LENGTH_MINIMUM 1)
show("maximum" long.txt s LENGTH_MAXIMUM 4)
show("count" lines.txt s LIMIT_COUNT 2)
show("count 0" lines.txt s LIMIT_COUNT 0)
show("output" two.txt s LIMIT_OUTPUT 4)
show("input 0" long.txt s LIMIT_INPUT 0)
show("input 5" nolf.txt s LIMIT_INPUT 5)
show("newline consume" lines.txt s NEWLINE_CONSUME)
show("regex" two.txt s REGEX "^a")
show("count 5x" lines.txt s LIMIT_COUNT 5x)
show("dropped keyword" lines.txt s LIMIT_COUNT LENGTH_MINIMUM 1)
show("hex" data.hex s)
show("hex raw" data.hex s NO_HEX_CONVERSION)
show("srec" plain.srec s)
show("srec header" header.srec s)
show("srec oversized" huge.srec s LENGTH_MAXIMUM 8 LIMIT_COUNT 1)
show("not hex" nothex.hex s)
EOF2
check "values" 0 "-- lines [a;;b]
-- crlf [a;;b]
-- binary [abc;de;xy\\;z	q]
-- minimum [abc;xy\\;z	q]
-- minimum text [a;b]
-- maximum [abcd;efgh;ij]
-- count [a;]
-- count 0 [a;;b]
-- output []
-- input 0 []
-- input 5 [abcde]
-- newline consume [a

b
]
-- regex [abc]
-- count 5x [a;;b]
-- dropped keyword [a;b]
-- hex [abc]
-- hex raw [:0400000061626300F8;:00000001FF]
-- srec [abc]
-- srec header [S00600004844521B;S1070000616263008E;S9030000FC]
-- srec oversized [S1FFFFFF]
-- not hex [:04000000zz626300F8]
" "" values.plon
[ -f PlonFiles/FileCommandStringsBinaryFile ] || fail "hex: no converted file"

bad()
{
  printf 'set(s old)\n%s\nmessage(STATUS "after [${s}]")\n' "$3" >bad.plon
  check_err "$1" 1 "" "file $2" bad.plon
}
bad "short" "STRINGS requires a file name and output variable" 'file(STRINGS lines.txt)'
bad "negative" 'STRINGS option LIMIT_COUNT value "-1" is not an unsigned integer.' \
  'file(STRINGS lines.txt s LIMIT_COUNT -1)'
bad "word" 'STRINGS option LENGTH_MAXIMUM value "x" is not an unsigned integer.' \
  'file(STRINGS lines.txt s LENGTH_MAXIMUM x)'
bad "unknown" 'STRINGS given unknown argument "EXTRA"' 'file(STRINGS lines.txt s EXTRA)'
bad "missing" "STRINGS file \"$PWD/none\" cannot be read." 'file(STRINGS none s)'
# The expression compiler adds its own diagnostic on standard output.
printf 'file(STRINGS lines.txt s REGEX "a(")\n' >bad.plon
check_err "regex" 1 "RegularExpression::compile(): Unmatched parentheses.
RegularExpression::compile(): Error in compile.
" 'file STRINGS option REGEX value "a(" could not be compiled.' bad.plon
finish
