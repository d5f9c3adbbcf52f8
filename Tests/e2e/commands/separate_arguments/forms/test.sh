# separate_arguments: the old form replaces blanks, the UNIX_COMMAND and WINDOWS_COMMAND forms
# parse a command line into a list whose elements keep their own ";".
. "$TESTS/e2e/commands/flow-lib.sh"

cat >forms.plon <<'EOF2'
plon_policy(SET PLP0007 NEW)
macro(show label)
  list(LENGTH ${label} n)
  message(STATUS "${label} ${n}: [${${label}}]")
endmacro()
set(old "one two  three")
separate_arguments(old)
show(old)
set(old_tabs "a\tb\nc d")
separate_arguments(old_tabs)
show(old_tabs)
separate_arguments(old_undefined)
if(DEFINED old_undefined)
  message(STATUS "old_undefined defined")
endif()
set(old_cached "x y" CACHE STRING "")
separate_arguments(old_cached)
show(old_cached)
separate_arguments(unix UNIX_COMMAND "cc -DA='x y' \"q\"")
show(unix)
separate_arguments(unix_escapes UNIX_COMMAND "a\\ b 'c\"d' \"e'f\" \"\" g\\\\h")
show(unix_escapes)
separate_arguments(unix_semicolon UNIX_COMMAND "-DL=a;b c")
show(unix_semicolon)
separate_arguments(windows WINDOWS_COMMAND "one\\\"two three")
show(windows)
separate_arguments(windows_backslashes WINDOWS_COMMAND "a\\\\\\\\\"b c\" d\\e \"\"")
show(windows_backslashes)
set(unix_empty before)
separate_arguments(unix_empty UNIX_COMMAND)
show(unix_empty)
separate_arguments(unix_blank UNIX_COMMAND "   ")
show(unix_blank)
EOF2
check "forms" 0 "-- old 4: [one;two;;three]
-- old_tabs 2: [a	b
c;d]
-- old_cached 2: [x;y]
-- unix 3: [cc;-DA=x y;q]
-- unix_escapes 5: [a b;c\"d;e'f;;g\\h]
-- unix_semicolon 2: [-DL=a\\;b;c]
-- windows 2: [one\"two;three]
-- windows_backslashes 3: [a\\\\b c;d\\e;]
-- unix_empty 0: []
-- unix_blank 0: []
" "" forms.plon

bad()
{
  printf 'message(STATUS before)\n%s\nmessage(STATUS after)\n' "$3" >bad.plon
  check_err "$1" 1 "-- before
" "separate_arguments $2" bad.plon
}
bad "no arguments" "must be given at least one argument." 'separate_arguments()'
bad "unknown mode" "given unknown argument FOO" 'separate_arguments(X FOO)'
bad "lower-case mode" "given unknown argument unix_command" 'separate_arguments(X unix_command a)'
bad "after the command line" "given unknown argument b" 'separate_arguments(X UNIX_COMMAND a b)'

finish
