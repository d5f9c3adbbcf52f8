# define_property: documentation read back with get_property, the first definition staying,
# inherited properties of every scope falling back to the enclosing one (a directory to its
# parent and then the global scope; targets, sources and tests to their directory), and the
# argument errors.
. "$TESTS/e2e/properties-cmd/lib.sh"

lists 'enable_language(C)
define_property(TARGET PROPERTY MY_PROP BRIEF_DOCS one two FULL_DOCS "full " text
  BRIEF_DOCS " three")
define_property(TARGET PROPERTY MY_PROP BRIEF_DOCS x FULL_DOCS y)
get_property(v TARGET nosuch PROPERTY MY_PROP DEFINED)
show(v)
get_property(v TARGET PROPERTY MY_PROP BRIEF_DOCS)
show(v)
get_property(v TARGET PROPERTY MY_PROP FULL_DOCS)
show(v)
# Definitions belong to one scope.
get_property(v SOURCE PROPERTY MY_PROP DEFINED)
show(v)
get_property(v SOURCE PROPERTY MY_PROP BRIEF_DOCS)
show(v)
define_property(VARIABLE PROPERTY V BRIEF_DOCS b FULL_DOCS f)
define_property(CACHED_VARIABLE PROPERTY CV BRIEF_DOCS b FULL_DOCS f)
get_property(v VARIABLE PROPERTY V DEFINED)
show(v)

define_property(DIRECTORY PROPERTY DP INHERITED BRIEF_DOCS b FULL_DOCS f)
define_property(TARGET PROPERTY TP INHERITED BRIEF_DOCS b FULL_DOCS f)
define_property(SOURCE PROPERTY SP INHERITED BRIEF_DOCS b FULL_DOCS f)
define_property(TEST PROPERTY XP INHERITED BRIEF_DOCS b FULL_DOCS f)
set_property(GLOBAL PROPERTY DP global)
set_property(GLOBAL PROPERTY PLAIN global)
get_property(v DIRECTORY PROPERTY DP)
show(v)
get_property(v DIRECTORY PROPERTY PLAIN)
show(v)
get_directory_property(v DP)
show(v)
set_property(DIRECTORY PROPERTY TP from-directory)
set_property(DIRECTORY PROPERTY SP from-directory)
set_property(DIRECTORY PROPERTY XP from-directory)
set_property(DIRECTORY PROPERTY PLAIN2 from-directory)
add_library(a STATIC a.c)
get_property(v TARGET a PROPERTY TP)
show(v)
get_target_property(v a TP)
show(v)
get_property(v TARGET a PROPERTY PLAIN2)
show(v)
get_target_property(v a PLAIN2)
show(v)
set_property(TARGET a PROPERTY TP own)
get_property(v TARGET a PROPERTY TP)
show(v)
get_property(v SOURCE a.c PROPERTY SP)
show(v)
get_source_file_property(v a.c SP)
show(v)
enable_testing()
add_test(t a)
get_property(v TEST t PROPERTY XP)
show(v)
get_test_property(t XP v)
show(v)
get_test_property(t PLAIN2 v)
show(v)
add_subdirectory(sub)
set_property(DIRECTORY PROPERTY DP parent)
add_subdirectory(sub2)
'
touch src/a.c
mkdir -p src/sub src/sub2
printf '%s\n' 'get_property(v DIRECTORY PROPERTY DP)' 'message(STATUS "sub DP=[${v}]")' \
  >src/sub/PlonLists.txt
printf '%s\n' 'get_property(v DIRECTORY PROPERTY DP)' 'message(STATUS "sub2 DP=[${v}]")' \
  'set_property(DIRECTORY PROPERTY DP own)' 'get_directory_property(v DP)' \
  'message(STATUS "sub2 DP=[${v}]")' >src/sub2/PlonLists.txt
project_case
status_is "definitions" 0
status_lines >lines.txt
is_text lines.txt "-- v=[1]
-- v=[onetwo three]
-- v=[full text]
-- v=[0]
-- v=[NOTFOUND]
-- v=[1]
-- v=[global]
-- v undefined
-- v=[global]
-- v=[from-directory]
-- v=[from-directory]
-- v undefined
-- v=[v-NOTFOUND]
-- v=[own]
-- v=[from-directory]
-- v=[from-directory]
-- v=[from-directory]
-- v=[from-directory]
-- v=[NOTFOUND]
-- sub DP=[global]
-- sub2 DP=[parent]
-- sub2 DP=[own]
" || fail "definitions: [$(content lines.txt)] [$(content .err.txt)]"

bad_lists "no arguments" 'define_property called with incorrect number of arguments' \
  'define_property()'
bad_lists "CACHE is no scope here" 'define_property given invalid scope CACHE.  Valid scopes are GLOBAL, DIRECTORY, TARGET, SOURCE, TEST, VARIABLE, CACHED_VARIABLE.' \
  'define_property(CACHE PROPERTY P BRIEF_DOCS b FULL_DOCS f)'
bad_lists "no PROPERTY" 'define_property not given a PROPERTY <name> argument.' \
  'define_property(GLOBAL)'
bad_lists "no FULL_DOCS" 'define_property not given a FULL_DOCS <full-doc> argument.' \
  'define_property(GLOBAL PROPERTY P INHERITED BRIEF_DOCS b)'
bad_lists "no BRIEF_DOCS" 'define_property not given a BRIEF_DOCS <brief-doc> argument.' \
  'define_property(GLOBAL PROPERTY P FULL_DOCS f)'
bad_lists "a second name" 'define_property given invalid argument "Q".' \
  'define_property(GLOBAL PROPERTY P Q BRIEF_DOCS b FULL_DOCS f)'
bad_lists "a word after INHERITED" 'define_property given invalid argument "x".' \
  'define_property(GLOBAL PROPERTY P INHERITED x BRIEF_DOCS b FULL_DOCS f)'

# A failed definition defines nothing.
lists '
define_property(GLOBAL PROPERTY P BRIEF_DOCS b)
get_property(v GLOBAL PROPERTY P DEFINED)
show(v)'
project_case
status_is "failed definition" 1
status_lines >lines.txt
is_text lines.txt "-- v=[0]
" || fail "failed definition: [$(content lines.txt)]"

finish
