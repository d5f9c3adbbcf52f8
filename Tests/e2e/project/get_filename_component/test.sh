# get_filename_component: each component of a table of names, ABSOLUTE and REALPATH from the
# script's source directory (not the working or build directory), PROGRAM with its arguments,
# the CACHE form and its "already set" rule, registry references, and the errors.
. "$TESTS/e2e/project/lib.sh"

s=$PWD/src
mkdir -p src/sub real
: >real/f
ln -s "$PWD/real" src/sub/link
cat >cases.txt <<X
/a/b/pkg.tar.gz|PATH|/a/b
/a/b/pkg.tar.gz|NAME|pkg.tar.gz
/a/b/pkg.tar.gz|EXT|.tar.gz
/a/b/pkg.tar.gz|NAME_WE|pkg
file.txt|PATH|
/file.txt|PATH|/
a\\\\b\\\\c.txt|PATH|a/b
/a/b/|NAME|
noext|EXT|
../x|ABSOLUTE|$s/x
./y/../z|ABSOLUTE|$s/sub/z
/q/./r/..//t|ABSOLUTE|/q/t
link/f|ABSOLUTE|$s/sub/link/f
link/f|REALPATH|$PWD/real/f
/bin/sh -c "exit 0"|PROGRAM|/bin/sh
sh -c x|PROGRAM|$(command -v sh)
no-such-program --flag|PROGRAM|
[HKEY_LOCAL_MACHINE\\\\Software;Value]/lib|NAME|lib
[HKEY_LOCAL_MACHINE\\\\Software;Value]/lib|PATH|/registry
X
{
  echo 'set(i 0)'
  while IFS='|' read -r name component want; do
    printf 'get_filename_component(r "%s" %s)\nmessage(STATUS "%s %s=[${r}]")\n' \
      "${name//\"/\\\"}" "$component" "${name//\"/\\\"}" "$component"
  done <cases.txt
} >src/sub/PlonLists.txt
lists 'add_subdirectory(sub)'
configured "components"
while IFS='|' read -r name component want; do
  shown=${name//\\\\/\\}
  out_has "components" "-- $shown $component=[$want]"
done <cases.txt

# PROGRAM_ARGS: set only when there is argument text; the last PROGRAM_ARGS wins.
rm -rf build && mkdir build
lists 'get_filename_component(p "/bin/echo hello world" PROGRAM PROGRAM_ARGS x PROGRAM_ARGS args)' \
  'message(STATUS "p=[${p}] args=[${args}] x=[${x}]")' \
  'set(untouched before)' \
  'get_filename_component(q "no-such-tool a b" PROGRAM PROGRAM_ARGS untouched)' \
  'message(STATUS "q=[${q}] untouched=[${untouched}]")' \
  'get_filename_component(n "/bin/echo" PROGRAM PROGRAM_ARGS none)' \
  'message(STATUS "none defined: ${none}")' 'if(NOT DEFINED none)' 'message(STATUS "none unset")' 'endif()'
configured "PROGRAM_ARGS"
out_has "PROGRAM_ARGS" "-- p=[/bin/echo] args=[ hello world] x=[]" "-- q=[] untouched=[before]" \
  "-- none unset"

# CACHE: written as STRING, or FILEPATH for PATH, unless the variable already has a value
# that is not a NOTFOUND value (checked before the component, so even a bad one is skipped);
# the entries have no help text.
rm -rf build && mkdir build
lists 'get_filename_component(C_NAME /x/y.txt NAME CACHE)' \
  'get_filename_component(C_PATH /x/y.txt PATH CACHE)' \
  'set(C_SET kept)' 'get_filename_component(C_SET /x/y.txt NAME CACHE)' \
  'set(C_NF C_NF-NOTFOUND)' 'get_filename_component(C_NF /x/y.txt EXT CACHE)' \
  'get_filename_component(C_SET /x/y.txt FOO CACHE)' \
  'get_filename_component(C_PROG "/bin/echo hi there" PROGRAM PROGRAM_ARGS C_ARGS CACHE)' \
  'get_filename_component(C_PLAIN /x/y.txt NAME CACHE extra)' \
  'message(STATUS "C_SET=${C_SET} C_NF=${C_NF} C_PLAIN=${C_PLAIN}")'
configured "CACHE"
out_has "CACHE" "-- C_SET=kept C_NF=.txt C_PLAIN=y.txt"
want_entry "CACHE" C_NAME "C_NAME:STRING=y.txt"
want_entry "CACHE" C_PATH "C_PATH:FILEPATH=/x"
want_entry "CACHE" C_NF "C_NF:STRING=.txt"
want_entry "CACHE" C_PROG "C_PROG:STRING=/bin/echo"
want_entry "CACHE" C_ARGS "C_ARGS:STRING= hi there"
grep -q '^C_SET:' build/PlonCache.txt && fail "CACHE: an entry for a set variable"
grep -q '^C_PLAIN:' build/PlonCache.txt && fail "CACHE: CACHE honoured as a fifth argument"

# The script mode has the command too.
printf '%s\n' 'get_filename_component(r /a/b.c NAME_WE)' 'message("${r}")' >s.plon
check "script mode" 0 "" "b
" s.plon

# Errors.
for case in "get_filename_component(d x):get_filename_component called with incorrect number of arguments" \
  "get_filename_component(d x FOO):get_filename_component unknown component FOO" \
  "get_filename_component(d x name):get_filename_component unknown component name"; do
  call=${case%%:*} text=${case#*:}
  rm -rf build && mkdir build
  lists "$call"
  configure
  failed_with "$call" "$text"
done

finish
