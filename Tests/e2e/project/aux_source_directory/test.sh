# aux_source_directory: the source files of a directory by their extensions (case-sensitive),
# in listing order, appended to the variable's value, each registered as a source of the
# directory; directories named like sources, other files and a missing directory add nothing.
. "$TESTS/e2e/project/lib.sh"

s=$PWD/src
mkdir -p src/code/dir.c elsewhere
: >src/code/a.c
: >src/code/b.CPP
: >src/code/c.cxx
: >src/code/README
: >src/code/.hidden.c
: >src/code/.c
: >src/code/x.h
: >src/code/noext
: >elsewhere/e.cc
: >elsewhere/f.mm
# The order the system lists the entries in, which the command keeps.
listed=$(ls -f src/code | grep -x -e a.c -e c.cxx -e .hidden.c | sed 's|^|code/|' | paste -sd';')
listed_abs=$(ls -f elsewhere | grep -x -e e.cc -e f.mm | sed "s|^|$PWD/elsewhere/|" | paste -sd';')

lists 'aux_source_directory(code SRCS)' 'message(STATUS "SRCS=[${SRCS}]")' \
  'set(MORE main.c)' 'aux_source_directory(code MORE)' 'message(STATUS "MORE=[${MORE}]")' \
  "aux_source_directory($PWD/elsewhere ABS)" 'message(STATUS "ABS=[${ABS}]")' \
  'set(KEPT k.c)' 'aux_source_directory(missing KEPT)' 'message(STATUS "KEPT=[${KEPT}]")' \
  'get_property(a SOURCE code/a.c PROPERTY ABSTRACT)' 'message(STATUS "ABSTRACT=[${a}]")'
configured "lists"
out_has "lists" "-- SRCS=[$listed]" "-- MORE=[main.c;$listed]" "-- ABS=[$listed_abs]" \
  "-- KEPT=[k.c]" "-- ABSTRACT=[0]"

for call in 'aux_source_directory(code)' 'aux_source_directory(code V extra)'; do
  rm -rf build && mkdir build
  lists "$call"
  configure
  failed_with "$call" "aux_source_directory called with incorrect number of arguments"
done

finish
