# set_property and get_property in the scopes a script has without a project (GLOBAL, the
# script's DIRECTORY, CACHE, VARIABLE): set, append, remove, the SET form, how the words are
# read, and every argument error.
. "$TESTS/e2e/properties-cmd/lib.sh"

cat >values.plon <<EOF
$SHOW
set_property(GLOBAL PROPERTY P x y)
get_property(v GLOBAL PROPERTY P)
show(v)
set_property(GLOBAL APPEND PROPERTY P z)
get_property(v GLOBAL PROPERTY P)
show(v)
# Appending nothing changes nothing, nor does appending an empty value.
set_property(GLOBAL APPEND PROPERTY P)
set_property(GLOBAL APPEND PROPERTY P "")
get_property(v GLOBAL PROPERTY P)
show(v)
# An empty value is a value.
set_property(GLOBAL PROPERTY P "")
get_property(v GLOBAL PROPERTY P SET)
show(v)
get_property(v GLOBAL PROPERTY P)
show(v)
# Without values the property is removed, and reading it removes the variable.
set_property(GLOBAL PROPERTY P)
get_property(v GLOBAL PROPERTY P SET)
show(v)
get_property(v GLOBAL PROPERTY P)
show(v)
set_property(GLOBAL APPEND PROPERTY Q first)
get_property(v GLOBAL PROPERTY Q)
show(v)
# A second PROPERTY replaces the name and keeps the values already read.
set_property(GLOBAL PROPERTY A 1 PROPERTY B 2)
get_property(a GLOBAL PROPERTY A SET)
get_property(b GLOBAL PROPERTY B)
show(a)
show(b)
# The keywords after the scope word may come in any order; a later one wins.
get_property(v GLOBAL SET PROPERTY B)
show(v)
get_property(v GLOBAL PROPERTY B SET DEFINED)
show(v)
get_property(v GLOBAL PROPERTY NOPE BRIEF_DOCS)
show(v)
get_property(v GLOBAL PROPERTY NOPE FULL_DOCS)
show(v)

set_property(DIRECTORY PROPERTY D d1)
set_property(DIRECTORY APPEND PROPERTY D d2)
get_property(v DIRECTORY PROPERTY D)
show(v)
# The first word stands for PROPERTIES, whatever it says.
set_directory_properties(anything E 1 F "two words")
get_directory_property(e E)
get_directory_property(f F)
get_directory_property(n NOPE)
show(e)
show(f)
show(n)
set(X "x value")
get_directory_property(v DEFINITION X)
show(v)
get_directory_property(v DEFINITION UNDEFINED_X)
show(v)

get_property(v VARIABLE PROPERTY X)
show(v)
set(v stale)
get_property(v VARIABLE PROPERTY UNDEFINED_X)
show(v)
get_property(v VARIABLE PROPERTY UNDEFINED_X SET)
show(v)

set(C c0 CACHE STRING "the doc")
get_property(v CACHE C PROPERTY TYPE)
show(v)
get_property(v CACHE C PROPERTY HELPSTRING)
show(v)
set_property(CACHE C PROPERTY TYPE PATH)
set_property(CACHE C APPEND PROPERTY VALUE c1)
set_property(CACHE C PROPERTY ADVANCED ON)
set_property(CACHE C PROPERTY STRINGS a b)
get_property(t CACHE C PROPERTY TYPE)
get_property(v CACHE C PROPERTY VALUE)
get_property(a CACHE C PROPERTY ADVANCED)
get_property(s CACHE C PROPERTY STRINGS)
show(t)
show(v)
show(a)
show(s)
set_property(CACHE C PROPERTY VALUE)
get_property(v CACHE C PROPERTY VALUE)
show(v)
get_property(v CACHE NOSUCH PROPERTY VALUE)
show(v)
# No entries named: nothing to do.
set_property(CACHE PROPERTY VALUE 1)
EOF
check "values" 0 "-- v=[x;y]
-- v=[x;y;z]
-- v=[x;y;z]
-- v=[1]
-- v=[]
-- v=[0]
-- v undefined
-- v=[first]
-- a=[0]
-- b=[1;2]
-- v=[1]
-- v=[0]
-- v=[NOTFOUND]
-- v=[NOTFOUND]
-- v=[d1;d2]
-- e=[1]
-- f=[two words]
-- n=[]
-- v=[x value]
-- v=[]
-- v=[x value]
-- v undefined
-- v=[0]
-- v=[STRING]
-- v=[the doc]
-- t=[PATH]
-- v=[c0;c1]
-- a=[ON]
-- s=[a;b]
-- v=[]
-- v undefined
" "" values.plon

bad_script "set_property without enough arguments" \
  'set_property called with incorrect number of arguments' 'set_property(GLOBAL)'
bad_script "set_property scope" 'set_property given invalid scope global.  Valid scopes are GLOBAL, DIRECTORY, TARGET, SOURCE, TEST, CACHE.' \
  'set_property(global PROPERTY P)'
bad_script "VARIABLE is no scope to set" 'set_property given invalid scope VARIABLE.' \
  'set_property(VARIABLE PROPERTY P 1)'
bad_script "set_property without PROPERTY" 'set_property not given a PROPERTY <name> argument.' \
  'set_property(GLOBAL APPEND)'
bad_script "set_property PROPERTY at the end" 'set_property not given a PROPERTY <name> argument.' \
  'set_property(GLOBAL PROPERTY)'
bad_script "a value after APPEND" 'set_property given invalid argument "y".' \
  'set_property(GLOBAL PROPERTY P x APPEND y)'
bad_script "a name after APPEND" 'set_property given invalid argument "a".' \
  'set_property(TARGET APPEND a PROPERTY P)'
bad_script "names for GLOBAL" 'set_property given names for GLOBAL scope.' \
  'set_property(GLOBAL x PROPERTY P 1)'
bad_script "two directories" 'set_property allows at most one name for DIRECTORY scope.' \
  'set_property(DIRECTORY d1 d2 PROPERTY P)'
bad_script "unknown directory" 'set_property DIRECTORY scope provided but requested directory was not found. This could be because the directory argument was invalid or, it is valid but has not been processed yet.' \
  'set_property(DIRECTORY sub PROPERTY P 1)'
bad_script "unknown target" 'set_property could not find TARGET nosuch.  Perhaps it has not yet been created.' \
  'set_property(TARGET nosuch PROPERTY P 1)'
bad_script "unknown tests, sorted" 'set_property given TEST names that do not exist: a z' \
  'set_property(TEST z a PROPERTY P 1)'
bad_script "non-boolean ADVANCED" 'set_property given non-boolean value "maybe" for CACHE property "ADVANCED".' \
  'set(V 1 CACHE STRING "")' 'set_property(CACHE V PROPERTY ADVANCED maybe)'
bad_script "cache TYPE missing" 'set_property given invalid CACHE entry TYPE ""' \
  'set(V 1 CACHE STRING "")' 'set_property(CACHE V PROPERTY TYPE)'
bad_script "cache TYPE in lower case" 'set_property given invalid CACHE entry TYPE "bool"' \
  'set(V 1 CACHE STRING "")' 'set_property(CACHE V PROPERTY TYPE bool)'
bad_script "unknown cache property" 'set_property given invalid CACHE property FOO.  Settable CACHE properties are: ADVANCED, HELPSTRING, STRINGS, TYPE, and VALUE.' \
  'set_property(CACHE NOSUCH PROPERTY FOO 1)'
bad_script "unknown cache entry" 'set_property could not find CACHE variable NOSUCH.  Perhaps it has not yet been created.' \
  'set_property(CACHE NOSUCH PROPERTY VALUE 1)'

bad_script "get_property without enough arguments" \
  'get_property called with incorrect number of arguments' 'get_property(v GLOBAL)'
bad_script "get_property scope" 'get_property given invalid scope Global.  Valid scopes are GLOBAL, DIRECTORY, TARGET, SOURCE, TEST, VARIABLE, CACHE.' \
  'get_property(v Global PROPERTY P)'
bad_script "get_property without PROPERTY" 'get_property not given a PROPERTY <name> argument.' \
  'get_property(v GLOBAL SET)'
bad_script "a name after the keywords" 'get_property given invalid argument "t".' \
  'get_property(v TARGET PROPERTY P t)'
bad_script "two names" 'get_property given invalid argument "b".' \
  'get_property(v TARGET a b PROPERTY P)'
bad_script "a name for GLOBAL" 'get_property given name for GLOBAL scope.' \
  'get_property(v GLOBAL x PROPERTY P)'
bad_script "a name for VARIABLE" 'get_property given name for VARIABLE scope.' \
  'get_property(v VARIABLE X PROPERTY Y)'
bad_script "no name for TARGET" 'get_property not given name for TARGET scope.' \
  'get_property(v TARGET PROPERTY P)'
bad_script "no name for SOURCE" 'get_property not given name for SOURCE scope.' \
  'get_property(v SOURCE PROPERTY P)'
bad_script "no name for TEST" 'get_property not given name for TEST scope.' \
  'get_property(v TEST PROPERTY P)'
bad_script "no name for CACHE" 'get_property not given name for CACHE scope.' \
  'get_property(v CACHE PROPERTY VALUE)'
bad_script "unknown test" 'get_property given TEST name that does not exist: t' \
  'get_property(v TEST t PROPERTY P)'
bad_script "get unknown target" 'get_property could not find TARGET t.  Perhaps it has not yet been created.' \
  'get_property(v TARGET t PROPERTY P)'
bad_script "get unknown directory" 'get_property DIRECTORY scope provided but requested directory was not found.' \
  'get_property(v DIRECTORY .. PROPERTY P)'

bad_script "set_directory_properties without arguments" \
  'set_directory_properties called with incorrect number of arguments' \
  'set_directory_properties()'
bad_script "a name without value" 'set_directory_properties Wrong number of arguments' \
  'set_directory_properties(PROPERTIES A 1 B)'
bad_script "VARIABLES" 'set_directory_properties Variables and cache variables should be set using SET command' \
  'set_directory_properties(PROPERTIES VARIABLES x)'
bad_script "MACROS" 'set_directory_properties Commands and macros cannot be set using SET_PLON_PROPERTIES' \
  'set_directory_properties(PROPERTIES MACROS x)'
bad_script "get_directory_property without enough arguments" \
  'get_directory_property called with incorrect number of arguments' 'get_directory_property(v)'
bad_script "DIRECTORY alone" 'get_directory_property DIRECTORY argument provided without subsequent arguments' \
  'get_directory_property(v DIRECTORY)'
bad_script "DIRECTORY not processed" 'get_directory_property DIRECTORY argument provided but requested directory not found. This could be because the directory argument was invalid or, it is valid but has not been processed yet.' \
  'get_directory_property(v DIRECTORY sub P)'
bad_script "DEFINITION without a name" 'get_directory_property A request for a variable definition was made without providing the name of the variable to get.' \
  'get_directory_property(v DEFINITION)'

finish
