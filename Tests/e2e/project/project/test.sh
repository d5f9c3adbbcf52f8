# project, enable_language and enable_testing in a configured tree: the cache entries with
# their help and type, the variables, the first project naming the build tree for good, the
# scope of a subdirectory's project, the languages handed to language enabling, and the
# argument errors.
. "$TESTS/e2e/project/lib.sh"

mkdir -p src/sub
printf '%s\n' 'plon_minimum_required(VERSION 2.8)' 'project(Foo NONE)' \
  'message(STATUS "top ${PROJECT_NAME} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}")' \
  'message(STATUS "dirs ${Foo_SOURCE_DIR} ${Foo_BINARY_DIR} ${PLON_PROJECT_NAME}")' \
  'message(STATUS "intdir ${PLON_CFG_INTDIR}")' \
  'project(Bar NONE)' \
  'message(STATUS "second ${PROJECT_NAME} ${PLON_PROJECT_NAME}")' \
  'add_subdirectory(sub)' \
  'message(STATUS "back ${PROJECT_NAME} ${PROJECT_SOURCE_DIR}")' \
  'get_plon_property(langs ENABLED_LANGUAGES)' \
  'message(STATUS "languages ${langs}")' >src/PlonLists.txt
printf '%s\n' 'project(Sub NONE)' \
  'message(STATUS "sub ${PROJECT_NAME} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}")' \
  'message(STATUS "sub sees ${Foo_SOURCE_DIR} ${PLON_PROJECT_NAME}")' >src/sub/PlonLists.txt
s=$PWD/src b=$PWD/build
configured "names"
out_has "names" "-- top Foo $s $b" "-- dirs $s $b Foo" "-- intdir ." "-- second Bar Foo" \
  "-- sub Sub $s/sub $b/sub" "-- sub sees $s Foo" "-- back Bar $s" "-- languages NONE" \
  "-- Configuring done"
for p in Foo Bar; do
  want_entry "names" ${p}_BINARY_DIR "//Value Computed by Plon
${p}_BINARY_DIR:STATIC=$b"
  want_entry "names" ${p}_SOURCE_DIR "//Value Computed by Plon
${p}_SOURCE_DIR:STATIC=$s"
done
want_entry "names" Sub_SOURCE_DIR "//Value Computed by Plon
Sub_SOURCE_DIR:STATIC=$s/sub"
want_entry "names" PLON_PROJECT_NAME "//Value Computed by Plon
PLON_PROJECT_NAME:STATIC=Foo"

# The first project of the build tree keeps naming it after the top script changes.
printf '%s\n' 'plon_minimum_required(VERSION 2.8)' 'project(Renamed NONE)' \
  'message(STATUS "renamed ${PROJECT_NAME} ${PLON_PROJECT_NAME}")' >src/PlonLists.txt
configured "re-run"
out_has "re-run" "-- renamed Renamed Foo"
want_entry "re-run" PLON_PROJECT_NAME "//Value Computed by Plon
PLON_PROJECT_NAME:STATIC=Foo"

# An untyped value given on the command line is kept; the entry gets the help and type.
rm -rf build && mkdir build
lists 'message(STATUS "given ${P_SOURCE_DIR}")'
configured "command line" -DP_SOURCE_DIR=/given
out_has "command line" "-- given /given"
want_entry "command line" P_SOURCE_DIR "//Value Computed by Plon
P_SOURCE_DIR:STATIC=/given"

# Languages: the default pair, a named one, a word project does not know as a keyword, and
# OPTIONAL of enable_language: each language is enabled through the module scripts, the
# script goes on, and ENABLED_LANGUAGES names them.  A language that has no module scripts
# fails, naming the script it looked for.
for case in "project(L):C;CXX;NONE" "project(L CXX):CXX;NONE" \
  "project(L NONE Fortran C):C;Fortran;NONE" "enable_language(Fortran OPTIONAL):Fortran;NONE"; do
  call=${case%:*} langs=${case##*:}
  rm -rf build && mkdir build
  lists "$call" 'get_plon_property(langs ENABLED_LANGUAGES)' 'message(STATUS "languages ${langs}")'
  configured "$call"
  out_has "$call" "-- languages $langs" "-- Configuring done"
done
for case in "project(L OPTIONAL):OPTIONAL" "enable_language(OPTIONAL Java):Java"; do
  call=${case%:*} lang=${case##*:}
  rm -rf build && mkdir build
  lists "$call" 'message(STATUS "after the call")'
  configure
  failed_with "$call" "Plon Error: Could not find plon module file:PlonDetermine${lang}Compiler.plon"
  out_has "$call" "-- after the call" "-- Configuring incomplete, errors occurred!"
done

# enable_language with no language left after OPTIONAL: the language enabling's own error.
rm -rf build && mkdir build
lists 'enable_language(OPTIONAL)' 'message(STATUS "after the call")'
configure
failed_with "empty list" "Plon Error: EnableLanguage must have a lang specified!"
grep -q "after the call" .out.txt && fail "empty list: the script went on"

# enable_language may follow or precede project and sets no project variable.
rm -rf build && mkdir build
printf '%s\n' 'plon_minimum_required(VERSION 2.8)' 'enable_language(NONE)' 'project(P NONE)' \
  'enable_language(NONE NONE)' 'message(STATUS "name ${PROJECT_NAME}")' >src/PlonLists.txt
configured "enable NONE"
out_has "enable NONE" "-- name P"

# enable_testing: a variable of the directory and of the children added after it, never a
# cache entry; arguments are ignored.
rm -rf build && mkdir -p build src/before src/after
lists 'add_subdirectory(before)' 'enable_testing(any words)' \
  'message(STATUS "top [${PLON_TESTING_ENABLED}]")' 'add_subdirectory(after)'
echo 'message(STATUS "before [${PLON_TESTING_ENABLED}]")' >src/before/PlonLists.txt
echo 'message(STATUS "after [${PLON_TESTING_ENABLED}]")' >src/after/PlonLists.txt
configured "enable_testing"
out_has "enable_testing" "-- before []" "-- top [1]" "-- after [1]"
grep -q PLON_TESTING_ENABLED build/PlonCache.txt && fail "enable_testing: cached"

# The argument errors.
for case in "project():project PROJECT called with incorrect number of arguments" \
  "enable_language():enable_language called with incorrect number of arguments"; do
  call=${case%%:*} text=${case#*:}
  rm -rf build && mkdir build
  lists "$call"
  configure
  failed_with "$call" "PlonLists.txt:3 (${call%%(*}): $text"
done

finish
