# file(): the dispatcher and the plain sub-commands (WRITE, APPEND, READ, MAKE_DIRECTORY,
# RENAME, REMOVE, REMOVE_RECURSE, DIFFERENT, RELATIVE_PATH, TO_PLON_PATH, TO_NATIVE_PATH) with
# their errors; relative names are taken below the directory of the script.
. "$TESTS/e2e/commands/flow-lib.sh"

printf 'a\r\nb' >crlf.txt
printf 'A\377' >two.bin
mkdir -p tree/sub keep
: >tree/sub/f
: >keep/k
ln -s "$PWD/keep" link
cat >values.plon <<'EOF2'
file(WRITE out/w.txt "x" "y")
file(APPEND out/w.txt a b)
file(READ out/w.txt v)
message(STATUS "write+append [${v}]")
file(WRITE out/empty.txt)
file(READ out/empty.txt v)
message(STATUS "empty [${v}]")
file(READ crlf.txt v)
message(STATUS "crlf [${v}]")
file(READ two.bin v HEX)
message(STATUS "hex [${v}]")
file(READ two.bin v HEX LIMIT 1)
message(STATUS "hex limit [${v}]")
file(READ two.bin v OFFSET 1 HEX)
message(STATUS "hex offset [${v}]")
file(READ crlf.txt v LIMIT 0)
message(STATUS "limit 0 [${v}]")
file(READ crlf.txt v LIMIT 2)
message(STATUS "limit 2 [${v}]")
file(MAKE_DIRECTORY made/a/b made)
if(IS_DIRECTORY ${PLON_CURRENT_LIST_DIR}/made/a/b)
  message(STATUS "made")
endif()
file(RENAME out/w.txt out/r.txt)
if(EXISTS ${PLON_CURRENT_LIST_DIR}/out/r.txt AND NOT EXISTS ${PLON_CURRENT_LIST_DIR}/out/w.txt)
  message(STATUS "renamed")
endif()
file(REMOVE missing tree)
if(IS_DIRECTORY ${PLON_CURRENT_LIST_DIR}/tree)
  message(STATUS "REMOVE keeps directories")
endif()
file(REMOVE_RECURSE tree link)
if(NOT EXISTS ${PLON_CURRENT_LIST_DIR}/tree AND EXISTS ${PLON_CURRENT_LIST_DIR}/keep/k)
  message(STATUS "REMOVE_RECURSE removed the tree and the link only")
endif()
file(WRITE out/same.txt "x" "y" "ab")
file(DIFFERENT d FILES out/r.txt out/same.txt)
message(STATUS "same ${d}")
file(DIFFERENT d FILES out/r.txt crlf.txt)
message(STATUS "different ${d}")
foreach(f /top/src /top/bin/x /top/src/sub)
  file(RELATIVE_PATH r /top/src ${f})
  message(STATUS "relative ${f} [${r}]")
endforeach()
file(TO_PLON_PATH "a:b\\c:/d//e/" r)
message(STATUS "plon path [${r}]")
file(TO_NATIVE_PATH "/x y:\"/q\"" r)
message(STATUS "native path [${r}]")
EOF2
check "values" 0 "-- write+append [xyab]
-- empty []
-- crlf [a
b]
-- hex [41ff]
-- hex limit [41]
-- hex offset [ff]
-- limit 0 []
-- limit 2 [a
]
-- made
-- renamed
-- REMOVE keeps directories
-- REMOVE_RECURSE removed the tree and the link only
-- same 0
-- different 1
-- relative /top/src []
-- relative /top/bin/x [../bin/x]
-- relative /top/src/sub [sub]
-- plon path [a;b/c;/d/e]
-- native path [/x\\ y;/q]
" "" values.plon

# A read-only file is written and keeps its mode; this needs an owner who is not root.
mkdir ro && chmod 777 ro
printf old >ro/file && chmod 444 ro/file && chown nobody ro/file
printf 'file(WRITE %s/ro/file new)\nfile(APPEND %s/ro/file er)\n' "$PWD" "$PWD" >ro.plon
chmod 644 ro.plon
run plon_as_nobody -P ro.plon
status_is "read-only write" 0
is_text ro/file newer || fail "read-only write: content [$(content ro/file)]"
[ "$(stat -c %a ro/file)" = 444 ] || fail "read-only write: mode $(stat -c %a ro/file)"

# bad LABEL MESSAGE CALL: CALL fails with "file MESSAGE" and stops the script.
bad()
{
  printf 'message(STATUS before)\n%s\nmessage(STATUS after)\n' "$3" >bad.plon
  check_err "$1" 1 "-- before
" "file $2" bad.plon
}
bad "one argument" "must be called with at least two arguments." 'file(WRITE)'
bad "lower-case sub-command" "does not recognize sub-command write" 'file(write x)'
bad "READ short" "READ must be called with at least two additional arguments" 'file(READ x)'
bad "READ missing" "Internal Plon error when trying to open file: $PWD/nope for reading." \
  'file(READ nope v)'
bad "WRITE into a directory" \
  "Internal Plon error when trying to open file: $PWD/keep for writing." 'file(WRITE keep x)'
# The system library does not take a plain file for an existing directory.
bad "MAKE_DIRECTORY of a file" "problem creating directory: $PWD/crlf.txt" \
  'file(MAKE_DIRECTORY made crlf.txt)'
bad "RENAME count" "RENAME given incorrect number of arguments." 'file(RENAME a)'
bad "RENAME missing" "RENAME failed to rename
  $PWD/nope
to
  $PWD/other
because: No such file or directory" 'file(RENAME nope other)'
bad "DIFFERENT stray" "DIFFERENT given unknown argument z" 'file(DIFFERENT v z)'
bad "DIFFERENT no variable" "DIFFERENT not given result variable name." \
  'file(DIFFERENT FILES a b)'
bad "DIFFERENT one file" "DIFFERENT not given FILES option with two file names." \
  'file(DIFFERENT v FILES a)'
bad "RELATIVE_PATH count" "RELATIVE_PATH called with incorrect number of arguments" \
  'file(RELATIVE_PATH v /a)'
bad "RELATIVE_PATH directory" "RELATIVE_PATH must be passed a full path to the directory: a" \
  'file(RELATIVE_PATH v a /b)'
bad "RELATIVE_PATH file" "RELATIVE_PATH must be passed a full path to the file: b" \
  'file(RELATIVE_PATH v /a b)'
bad "TO_PLON_PATH count" \
  "FILE([TO_PLON_PATH|TO_NATIVE_PATH] path result) must be called with exactly three arguments." \
  'file(TO_PLON_PATH a)'
finish
