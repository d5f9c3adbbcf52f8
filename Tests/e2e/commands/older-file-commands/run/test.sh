# make_directory, write_file and remove: the older forms and how they differ from file() and
# list(): paths relative to the working directory, a line feed after the text, list editing.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir sub
printf x >plain
cat >sub/values.plon <<'EOF2'
make_directory(made/deep)
write_file(w.txt a APPEND b)
write_file(w.txt c)
write_file(w.txt d APPEND)
file(READ w.txt v)
message(STATUS "write_file [${v}]")
set(l x y z y)
remove(l y)
message(STATUS "remove [${l}]")
set(l x y z y)
remove(l "y;z")
message(STATUS "remove list [${l}]")
set(l "x;;y")
remove(l)
message(STATUS "empty dropped [${l}]")
set(l y)
remove(l Y)
message(STATUS "exact [${l}]")
remove(l y)
message(STATUS "all removed [${l}]")
remove(unset y)
if(NOT DEFINED unset)
  message(STATUS "unset stays unset")
endif()
EOF2
run plon -P sub/values.plon
status_is "values" 0
stdout_is "values" "-- write_file [c
d
]
-- remove [x;z]
-- remove list [x]
-- empty dropped [x;y]
-- exact [y]
-- all removed []
-- unset stays unset
"
[ -d made/deep ] || fail "make_directory: not below the working directory"

bad()
{
  printf '%s\n' "$3" >bad.plon
  check_err "$1" 1 "" "$2" bad.plon
}
bad "make_directory two" "make_directory called with incorrect number of arguments" \
  'make_directory(a b)'
bad "make_directory fails" "make_directory problem creating directory: plain/x" \
  'make_directory(plain/x)'
bad "write_file one" "write_file called with incorrect number of arguments" 'write_file(f)'
bad "write_file directory" \
  "write_file Internal Plon error when trying to open file: sub for writing." \
  'write_file(sub text)'
finish
