# Naming another directory in the property commands: by its source directory (relative to the
# calling directory's, or full), only once its directory has been added, never by its build
# directory; what that directory sees of variables and directory properties.
. "$TESTS/e2e/properties-cmd/lib.sh"

lists '
set_property(DIRECTORY sub PROPERTY EARLY 1)
set(X top)
add_subdirectory(sub sub-build)
set_property(DIRECTORY sub PROPERTY P from-top)
set_property(DIRECTORY ${PLON_CURRENT_SOURCE_DIR}/sub APPEND PROPERTY P full)
set_property(DIRECTORY sub/../sub PROPERTY Q collapsed)
get_property(v DIRECTORY sub PROPERTY P)
show(v)
get_property(v DIRECTORY sub PROPERTY SUB_OWN)
show(v)
get_property(v DIRECTORY sub PROPERTY Q)
show(v)
get_directory_property(v DIRECTORY sub P)
show(v)
get_directory_property(v DIRECTORY sub DEFINITION X)
show(v)
get_directory_property(v DIRECTORY sub DEFINITION SUB_ONLY)
show(v)
get_directory_property(v DIRECTORY sub PARENT_DIRECTORY)
show(v)
# The top directory by its own path.
get_property(v DIRECTORY ${PLON_CURRENT_SOURCE_DIR} PROPERTY TOP_OWN)
show(v)
set_property(DIRECTORY ${PLON_CURRENT_BINARY_DIR}/sub-build PROPERTY P 1)
get_directory_property(v DIRECTORY sub-build P)
'
mkdir -p src/sub
cat >src/sub/PlonLists.txt <<'EOF'
set(X sub)
set(SUB_ONLY yes)
set_property(DIRECTORY PROPERTY SUB_OWN own)
set_property(DIRECTORY .. PROPERTY TOP_OWN from-sub)
EOF
project_case
status_is "directories" 1
status_lines >lines.txt
is_text lines.txt "-- v=[from-top;full]
-- v=[own]
-- v=[collapsed]
-- v=[from-top;full]
-- v=[sub]
-- v=[yes]
-- v=[$PWD/src]
-- v=[from-sub]
" || fail "directories: [$(content lines.txt)] [$(content .err.txt)]"
# Before add_subdirectory, and by the build directory, the directory is not found.
[ "$(grep -c '^Plon Error at PlonLists.txt:[0-9]* (set_property):$' .err.txt)" = 2 ] ||
  fail "not-found errors: $(content .err.txt)"
has_text .err.txt 'set_property DIRECTORY scope provided but requested directory was not found.' ||
  fail "set_property not-found error: $(content .err.txt)"
has_text .err.txt 'get_directory_property DIRECTORY argument provided but requested directory not found.' ||
  fail "get_directory_property by build directory: $(content .err.txt)"

bad_lists "directory without a property word" \
  'get_directory_property DIRECTORY argument provided without a property name' \
  'get_directory_property(v DIRECTORY .)'

finish
