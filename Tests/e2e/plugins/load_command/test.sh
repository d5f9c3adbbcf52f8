# load_command: a plug-in built here defines a command that calls back through the table; its
# record (and client data) survives clones and destruction; failures name what went wrong; a
# crash is reported with its signal.  Libraries come only from PLON_FILE_PATH and then the
# named locations, never from PATH.
. "$TESTS/e2e/legacy/lib.sh"

mkdir -p plugins/sub onpath
gcc -shared -fPIC -I"$TESTS/../Source" -o plugins/sub/libplhello.so hello.c || fail "plug-in build"
gcc -shared -fPIC -o plugins/libplnoinit.so noinit.c || fail "noinit build"
cp plugins/libplnoinit.so onpath/libplpathonly.so
export HELLO_LOG=$PWD/hello.log

lists "load_command(hello $PWD/plugins/*)
show(PLON_LOADED_COMMAND_hello)
set(HELLO_VAR two)
hello(a \"b c\" d;e)
show(HELLO_ARGC)
show(HELLO_ARGS)
show(HELLO_NULL_ARGV)
show(HELLO_VERSION)
show(HELLO_DIRS_SAME)
show(HELLO_EXISTS)
message(STATUS \"cached [\$CACHE{HELLO_CACHED}] bad type [\$CACHE{HELLO_BAD_TYPE}]\")
hello()
show(HELLO_ARGC)
show(HELLO_NULL_ARGV)"
: >hello.log
project_case
status_is "plug-in command" 0
[ "$(status_lines)" = "-- PLON_LOADED_COMMAND_hello=[$PWD/plugins/sub/libplhello.so]
-- one;two
-- HELLO_ARGC=[4]
-- HELLO_ARGS=[a|b c|d|e]
-- HELLO_NULL_ARGV=[no]
-- HELLO_VERSION=[2.8]
-- HELLO_DIRS_SAME=[yes]
-- HELLO_EXISTS=[yes]
-- cached [cached] bad type []
-- one;two
-- HELLO_ARGC=[0]
-- HELLO_NULL_ARGV=[yes]" ] || fail "plug-in command: $(status_lines) $(content .err.txt)"
# Two calls kept for their final pass, then those clones and the prototype destroyed, all with
# the one client data.
[ "$(content hello.log)" = "final 2
final 2
destroyed 2
destroyed 2
destroyed 2" ] || fail "final passes and destructors: [$(content hello.log)]"

# Errors of the plug-in: with a text, without one, and a crash.
bad_lists "plug-in error" "hello was told to fail" \
  "load_command(hello $PWD/plugins/sub)
hello(fail)"
bad_lists "plug-in error without text" "hello unknown error." \
  "load_command(hello $PWD/plugins/sub)
hello(fail-quietly)"
lists "load_command(hello $PWD/plugins/sub)
hello(crash)"
project_case
[ "$status" -ge 128 ] || fail "crash: status $status"
grep -q "^Plon loaded command hello crashed with signal: 11\.$" .err.txt ||
  fail "crash message: $(content .err.txt)"
[ "$(grep -c 'crashed with signal' .err.txt)" = 1 ] || fail "crash reported more than once"

# A library that does not exist, one without an init function (the variable still names it),
# one found only on PATH or through a relative location.
bad_lists "missing library" \
  'load_command Attempt to load command failed from file "libplmissing.so"' \
  "load_command(missing $PWD/plugins)"
lists "load_command(noinit $PWD/plugins)"
project_case
status_is "no init function" 1
has_text .err.txt "load_command Attempt to load command failed. No init function found." ||
  fail "no init function: $(content .err.txt)"
PATH=$PWD/onpath:$PATH bad_lists "library on PATH only" \
  'load_command Attempt to load command failed from file "libplpathonly.so"' \
  "load_command(pathonly)"
cp plugins/libplnoinit.so src/libplrelative.so
bad_lists "relative location" \
  'load_command Attempt to load command failed from file "libplrelative.so"' \
  "load_command(relative .)"
PLON_FILE_PATH=$PWD/plugins/sub bad_lists "PLON_FILE_PATH" "hello was told to fail" \
  "load_command(hello)
hello(fail)"
# PLON_FILE_PATH is searched before the locations the call names.
mkdir -p fp loc
cp plugins/sub/libplhello.so fp/
cp plugins/sub/libplhello.so loc/
lists "load_command(hello $PWD/loc)
show(PLON_LOADED_COMMAND_hello)"
PLON_FILE_PATH=$PWD/fp project_case
status_is "PLON_FILE_PATH first" 0
[ "$(status_lines | head -n 1)" = "-- PLON_LOADED_COMMAND_hello=[$PWD/fp/libplhello.so]" ] ||
  fail "PLON_FILE_PATH first: $(status_lines) $(content .err.txt)"

# A directory named like the library, in PLON_FILE_PATH or in an earlier location, is passed
# over; the search goes on to the library itself.
mkdir -p shadow/libplhello.so
lists "load_command(hello $PWD/shadow $PWD/loc)
show(PLON_LOADED_COMMAND_hello)"
for fp in "" "$PWD/shadow"; do
  PLON_FILE_PATH=$fp project_case
  status_is "directory of the library's name, PLON_FILE_PATH [$fp]" 0
  [ "$(status_lines | head -n 1)" = "-- PLON_LOADED_COMMAND_hello=[$PWD/loc/libplhello.so]" ] ||
    fail "directory of the library's name [$fp]: $(status_lines) $(content .err.txt)"
done
# Only directories of that name: nothing found.
bad_lists "only a directory of the library's name" \
  'load_command Attempt to load command failed from file "libplhello.so"' \
  "load_command(hello $PWD/shadow)"

lists 'load_command(hello)'
printf 'load_command(hello)\n' >script.plon
check_err "not scriptable" 1 "" "Command load_command() is not scriptable" script.plon
finish
