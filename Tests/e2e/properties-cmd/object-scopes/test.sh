# Properties of targets, source files and tests through set_property/get_property and the
# older one-scope commands: several objects at once, append and removal, the values reported
# for missing objects and properties, what is changed before a failure, and the errors.
. "$TESTS/e2e/properties-cmd/lib.sh"

lists 'enable_language(C)
add_library(a STATIC a.c)
add_library(b STATIC b.c)
add_executable(zz z.c)
set_property(TARGET a b PROPERTY P x y)
get_property(v TARGET b PROPERTY P)
show(v)
set_property(TARGET a APPEND PROPERTY P z)
set_property(TARGET b APPEND PROPERTY NEW z)
get_property(v TARGET a PROPERTY P)
show(v)
get_property(v TARGET b PROPERTY NEW)
show(v)
set_property(TARGET b APPEND PROPERTY P)
get_property(v TARGET b PROPERTY P)
show(v)
set_property(TARGET b PROPERTY P "")
get_property(v TARGET b PROPERTY P SET)
show(v)
set_property(TARGET a PROPERTY P)
get_property(v TARGET a PROPERTY P SET)
show(v)
set(v stale)
get_property(v TARGET a PROPERTY P)
show(v)
get_property(v TARGET a PROPERTY TYPE)
show(v)
get_target_property(v zz TYPE)
show(v)
set_target_properties(a b PROPERTIES Q 1 R "two words")
get_target_property(q a Q)
get_target_property(r b R)
show(q)
show(r)
get_target_property(v a NOPE)
show(v)
get_target_property(v nosuch LOCATION)
show(v)

set_property(SOURCE s1.c s2.c PROPERTY SP 1)
get_property(v SOURCE s2.c PROPERTY SP)
show(v)
set_property(SOURCE s1.c APPEND PROPERTY SP 2)
get_source_file_property(v s1.c SP)
show(v)
get_source_file_property(v s1.c NOPE)
show(v)
get_source_file_property(v never.c SP)
show(v)
get_source_file_property(v located.c LOCATION)
show(v)
get_property(v SOURCE other.c PROPERTY LOCATION)
show(v)
set_source_files_properties(gen.c GENERATED)
get_source_file_property(v gen.c GENERATED)
show(v)
set_source_files_properties(f1.c f2.c ABSTRACT WRAP_EXCLUDE COMPILE_FLAGS -O2
  OBJECT_DEPENDS dep.h)
get_source_file_property(v f2.c ABSTRACT)
show(v)
get_source_file_property(v f1.c WRAP_EXCLUDE)
show(v)
get_source_file_property(v f2.c COMPILE_FLAGS)
show(v)
get_source_file_property(v f1.c OBJECT_DEPENDS)
show(v)
# After PROPERTIES the older words are plain names.
set_source_files_properties(f3.c PROPERTIES COMPILE_FLAGS -g ABSTRACT 0 GENERATED yes)
get_source_file_property(v f3.c ABSTRACT)
show(v)
get_source_file_property(v f3.c GENERATED)
show(v)
# Words that are no property words are file names.
set_source_files_properties(f4.c BOGUS 1)
get_source_file_property(v BOGUS LOCATION)
show(v)
get_source_file_property(v f4.c LANGUAGE)
show(v)
set_source_files_properties(f4.c PROPERTIES LANGUAGE Fortran)
get_source_file_property(v f4.c LANGUAGE)
show(v)
# No language to be found: the variable keeps what it held, or stays unset; a file that is no
# source of the directory is still NOTFOUND.
set_source_files_properties(notes.xyz README PROPERTIES P 1)
set(v kept)
get_source_file_property(v notes.xyz LANGUAGE)
show(v)
get_source_file_property(v README LANGUAGE)
show(v)
unset(v)
get_source_file_property(v notes.xyz LANGUAGE)
show(v)
get_source_file_property(v nosuch.c LANGUAGE)
show(v)

enable_testing()
add_test(t1 zz)
add_test(t2 zz)
set_property(TEST t1 t2 PROPERTY TP 1)
set_property(TEST t2 APPEND PROPERTY TP 2)
get_property(v TEST t2 PROPERTY TP)
show(v)
set_tests_properties(t1 t2 PROPERTIES WILL_FAIL ON TIMEOUT 5)
get_test_property(t1 WILL_FAIL v)
show(v)
get_test_property(t2 TIMEOUT v)
show(v)
get_test_property(t2 NOPE v)
show(v)
get_test_property(nosuch TIMEOUT v ignored)
show(v)
'
: >src/a.c
: >src/b.c
: >src/z.c
# LOCATION looks the file up on disk; never.c exists too but is only asked for another property.
: >src/located.c
: >src/other.c
: >src/BOGUS
: >src/never.c
: >src/notes.xyz
: >src/README
project_case
status_is "values" 0
status_lines >lines.txt
is_text lines.txt "-- v=[x;y]
-- v=[x;y;z]
-- v=[z]
-- v=[x;y]
-- v=[1]
-- v=[0]
-- v undefined
-- v=[STATIC_LIBRARY]
-- v=[EXECUTABLE]
-- q=[1]
-- r=[two words]
-- v=[v-NOTFOUND]
-- v=[v-NOTFOUND]
-- v=[1]
-- v=[1;2]
-- v=[NOTFOUND]
-- v=[NOTFOUND]
-- v=[$PWD/src/located.c]
-- v=[$PWD/src/other.c]
-- v=[1]
-- v=[1]
-- v=[1]
-- v=[-O2]
-- v=[dep.h]
-- v=[0]
-- v=[yes]
-- v=[$PWD/src/BOGUS]
-- v=[C]
-- v=[Fortran]
-- v=[kept]
-- v=[kept]
-- v undefined
-- v=[NOTFOUND]
-- v=[1;2]
-- v=[ON]
-- v=[5]
-- v=[NOTFOUND]
-- v=[NOTFOUND]
" || fail "values: [$(content lines.txt)] [$(content .err.txt)]"

# Errors do not stop a configure run, so the state after each failed call can be shown.
lists 'enable_language(C)
add_library(a STATIC a.c)
add_library(zz STATIC a.c)
# Names are handled in ascending order: a is changed before the failure, zz is not.
set_property(TARGET zz missing a PROPERTY P 1)
get_property(v TARGET a PROPERTY P)
show(v)
get_property(v TARGET zz PROPERTY P)
show(v)
set_target_properties(a nosuch zz PROPERTIES Q 1)
get_target_property(v a Q)
show(v)
get_target_property(v zz Q)
show(v)
set(v kept)
get_property(v TARGET nosuch PROPERTY P)
show(v)
set_source_files_properties(s.c COMPILE_FLAGS)
get_source_file_property(v s.c LOCATION)
set_source_files_properties(s2.c PROPERTIES A 1 B)
get_source_file_property(v s2.c A)
show(v)
enable_testing()
add_test(t1 a)
add_test(t2 a)
set_property(TEST t1 nosuch t2 PROPERTY P 1)
get_test_property(t1 P v)
show(v)
get_test_property(t2 P v)
show(v)
set_tests_properties(t1 nosuch t2 PROPERTIES Q 1)
get_test_property(t1 Q v)
show(v)
get_test_property(t2 Q v)
show(v)
set_directory_properties(PROPERTIES A 1 B)
get_directory_property(v A)
show(v)
'
: >src/a.c
project_case
status_is "failures" 1
status_lines >lines.txt
is_text lines.txt "-- v=[1]
-- v undefined
-- v=[1]
-- v=[v-NOTFOUND]
-- v=[kept]
-- v=[NOTFOUND]
-- v=[1]
-- v=[1]
-- v=[1]
-- v=[NOTFOUND]
-- v=[1]
" || fail "failures: [$(content lines.txt)]"
for message in 'set_property could not find TARGET missing.  Perhaps it has not yet been created.' \
  'set_target_properties Can not find target to add properties to: nosuch' \
  'get_property could not find TARGET nosuch.' \
  'set_source_files_properties called with incorrect number of arguments COMPILE_FLAGS with no flags' \
  'set_source_files_properties called with incorrect number of arguments.' \
  'set_property given TEST names that do not exist: nosuch' \
  'set_tests_properties Can not find test to add properties to: nosuch' \
  'set_directory_properties Wrong number of arguments'; do
  has_text .err.txt "$message" || fail "failures: stderr lacks [$message]: $(content .err.txt)"
done

bad_lists "set_target_properties without PROPERTIES" 'set_target_properties called with illegal arguments, maybe missing a PROPERTIES specifier?' \
  'add_library(a STATIC a.c)
set_target_properties(a P 1)'
bad_lists "set_target_properties with a name but no value" 'set_target_properties called with incorrect number of arguments.' \
  'add_library(a STATIC a.c)
set_target_properties(a PROPERTIES P)'
bad_lists "set_target_properties without pairs" 'set_target_properties called with illegal arguments, maybe missing a PROPERTIES specifier?' \
  'set_target_properties(a PROPERTIES)'
bad_lists "set_target_properties alone" 'set_target_properties called with incorrect number of arguments' \
  'set_target_properties(a)'
bad_lists "get_target_property with four" 'get_target_property called with incorrect number of arguments' \
  'get_target_property(v t P extra)'
bad_lists "set_source_files_properties alone" 'set_source_files_properties called with incorrect number of arguments' \
  'set_source_files_properties(a.c)'
bad_lists "OBJECT_DEPENDS without value" 'set_source_files_properties called with incorrect number of arguments OBJECT_DEPENDS with no dependencies' \
  'set_source_files_properties(a.c OBJECT_DEPENDS)'
bad_lists "no property word" 'set_source_files_properties called with illegal arguments, maybe missing a PROPERTIES specifier?' \
  'set_source_files_properties(a.c ABSTRACT x)'
bad_lists "get_source_file_property with two" 'get_source_file_property called with incorrect number of arguments' \
  'get_source_file_property(v a.c)'
bad_lists "set_tests_properties alone" 'set_tests_properties called with incorrect number of arguments' \
  'set_tests_properties()'
bad_lists "set_tests_properties without PROPERTIES" 'set_tests_properties called with illegal arguments, maybe missing a PROPERTIES specifier?' \
  'set_tests_properties(t P 1)'
bad_lists "get_test_property with two" 'get_test_property called with incorrect number of arguments' \
  'get_test_property(t P)'

finish
