# get_plon_property: the variable list, the macros of the directory, the components, and the
# global properties, with NOTFOUND for a property without a value.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >props.plon <<'EOF'
# has LIST ITEM...: whether the items appear in the list in this order.
function(has label list)
  set(pattern ";")
  foreach(i ${ARGN})
    set(pattern "${pattern}(.*;)?${i};")
  endforeach()
  if(";${list};" MATCHES "${pattern}")
    message(STATUS "${label}: yes")
  else()
    message(STATUS "${label}: no")
  endif()
endfunction()

get_plon_property(V MACROS)
message(STATUS "no macros: [${V}]")
get_plon_property(VARS VARIABLES)
has("VARS before it is set" "${VARS}" VARS)
set(aaa 1)
set(Zz 1)
set(AAA 1)
set(DUP 1 CACHE STRING "doc")
set(DUP 2)
set(CACHED 1 CACHE STRING "doc")
get_plon_property(VARS VARIABLES)
has("VARS after it is set" "${VARS}" VARS)
has("byte order" "${VARS}" AAA CACHED DUP VARS Zz aaa)
set(n 0)
foreach(v ${VARS})
  if(v MATCHES "^DUP$")
    set(n "${n}+")
  endif()
endforeach()
message(STATUS "DUP listed ${n}")

macro(zm)
endmacro()
macro(Am)
endmacro()
function(MyFunc)
endfunction()
get_plon_property(V MACROS extra-argument)
message(STATUS "macros: [${V}]")
get_plon_property(V COMMANDS)
has("commands" "${V}" am foreach if myfunc set zm)
has("function names as written" "${V}" MyFunc)
get_plon_property(V COMPONENTS)
message(STATUS "components: [${V}]")
get_plon_property(V CACHE_VARIABLES)
has("cache variables" "${V}" CACHED DUP)
get_plon_property(V IN_TRY_COMPILE)
message(STATUS "in try compile: [${V}]")
get_plon_property(V NO_SUCH_PROPERTY)
message(STATUS "unknown: [${V}]")
EOF
check "properties" 0 "-- no macros: []
-- VARS before it is set: no
-- VARS after it is set: yes
-- byte order: yes
-- DUP listed 0+
-- macros: [Am;zm]
-- commands: yes
-- function names as written: no
-- components: []
-- cache variables: yes
-- in try compile: [0]
-- unknown: [NOTFOUND]
" "" props.plon

printf 'get_plon_property(V)\nmessage(STATUS after)\n' >bad.plon
check_err "one argument" 1 "" 'get_plon_property called with incorrect number of arguments' bad.plon

finish
