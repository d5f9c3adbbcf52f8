# target_link_libraries, link_libraries and add_dependencies in a configured tree: the kinds
# of the items (as a library records them in its "<name>_LIB_DEPENDS" cache entry), the
# interface mode's properties, the policy PLP0016 cases, the diagnostics and which of them
# end the run.
. "$TESTS/e2e/targets/lib.sh"
s=$PWD/src

# depends_are LABEL NAME VALUE: the cache entry NAME_LIB_DEPENDS holds VALUE.
depends_are()
{
  local got
  got=$(cache_value "$2_LIB_DEPENDS")
  [ "$got" = "$3" ] || fail "$1: $2_LIB_DEPENDS is [$got], wanted [$3]"
}

# Kinds: keywords apply to the next item only, a keyword followed by a keyword is ignored with
# a warning, an <item>_LINK_TYPE variable gives the kind of an item without a keyword.
project_with "add_library(lib STATIC a.c)
set(z_LINK_TYPE debug)
set(o_LINK_TYPE optimized)
set(g_LINK_TYPE other)
target_link_libraries(lib a debug d optimized o2 general g2 b)
target_link_libraries(lib z o g general z)
target_link_libraries(lib)
target_link_libraries(lib debug optimized y)"
diagnostics_are "kinds" 0 "Plon Warning (dev) at PlonLists.txt:10 (target_link_libraries): Link library type specifier \"debug\" is followed by specifier \"optimized\" instead of a library name.  The first specifier will be ignored. This warning is for project developers.  Use -Wno-dev to suppress it."
depends_are "kinds" lib "general;a;debug;d;optimized;o2;general;g2;general;b;debug;z;optimized;o;general;g;general;z;optimized;y;"

# A keyword at the end: the items before it are recorded, and the error ends the run.
project_with "add_library(lib STATIC a.c)
target_link_libraries(lib a debug)
message(STATUS after)"
error_is "pending" 4 target_link_libraries 'The "debug" argument must be followed by a library.'
grep -q after .out.txt && fail "pending: the script went on"
depends_are "pending" lib "general;a;"

# LINK_INTERFACE_LIBRARIES only as the second argument; what came before stays recorded.
project_with "add_library(lib STATIC a.c)
target_link_libraries(lib a LINK_INTERFACE_LIBRARIES b)"
error_is "interface late" 4 target_link_libraries "The LINK_INTERFACE_LIBRARIES option must appear as the second argument, just after the target name."
depends_are "interface late" lib "general;a;"

# The interface mode: per kind into LINK_INTERFACE_LIBRARIES and its debug forms, an empty
# explicit interface, an existing value kept, a target of another directory, nothing linked.
show='function(show name)
  foreach(p ${ARGN})
    get_target_property(v ${name} ${p})
    message(STATUS "${name} ${p}=[${v}]")
  endforeach()
endfunction()'
mkdir -p src/sub
printf '%s\n' 'target_link_libraries(top LINK_INTERFACE_LIBRARIES t)' >src/sub/PlonLists.txt
project_with "$show
add_library(lib STATIC a.c)
add_library(empty STATIC a.c)
add_library(kept STATIC a.c)
add_library(opt STATIC a.c)
add_library(top STATIC a.c)
set_target_properties(kept PROPERTIES LINK_INTERFACE_LIBRARIES k)
target_link_libraries(lib LINK_INTERFACE_LIBRARIES optimized o debug d g)
target_link_libraries(empty LINK_INTERFACE_LIBRARIES)
target_link_libraries(kept LINK_INTERFACE_LIBRARIES)
target_link_libraries(opt LINK_INTERFACE_LIBRARIES optimized o)
add_subdirectory(sub)
show(lib LINK_INTERFACE_LIBRARIES LINK_INTERFACE_LIBRARIES_DEBUG)
show(empty LINK_INTERFACE_LIBRARIES LINK_INTERFACE_LIBRARIES_DEBUG)
show(kept LINK_INTERFACE_LIBRARIES)
show(opt LINK_INTERFACE_LIBRARIES LINK_INTERFACE_LIBRARIES_DEBUG)
show(top LINK_INTERFACE_LIBRARIES LINK_INTERFACE_LIBRARIES_DEBUG)"
quiet "interface"
out_has "interface" "-- lib LINK_INTERFACE_LIBRARIES=[o;g]" \
  "-- lib LINK_INTERFACE_LIBRARIES_DEBUG=[d;g]" \
  "-- empty LINK_INTERFACE_LIBRARIES=[]" "-- empty LINK_INTERFACE_LIBRARIES_DEBUG=[v-NOTFOUND]" \
  "-- kept LINK_INTERFACE_LIBRARIES=[k]" \
  "-- opt LINK_INTERFACE_LIBRARIES=[o]" "-- opt LINK_INTERFACE_LIBRARIES_DEBUG=[]" \
  "-- top LINK_INTERFACE_LIBRARIES=[t]" "-- top LINK_INTERFACE_LIBRARIES_DEBUG=[t]"
for l in lib empty kept opt top; do depends_are "interface" $l ""; done

# DEBUG_CONFIGURATIONS names the debug forms.
project_with "$show
set_property(GLOBAL PROPERTY DEBUG_CONFIGURATIONS Debug check)
add_library(lib STATIC a.c)
target_link_libraries(lib LINK_INTERFACE_LIBRARIES debug d optimized o)
show(lib LINK_INTERFACE_LIBRARIES LINK_INTERFACE_LIBRARIES_DEBUG LINK_INTERFACE_LIBRARIES_CHECK)"
quiet "debug configurations"
out_has "debug configurations" "-- lib LINK_INTERFACE_LIBRARIES=[o]" \
  "-- lib LINK_INTERFACE_LIBRARIES_DEBUG=[d]" "-- lib LINK_INTERFACE_LIBRARIES_CHECK=[d]"

# A target this project does not build: alone under each setting of PLP0016, and with items
# (then always an error); imported targets are never found.  The command goes on either way,
# but an error ends the run.
notbuilt='Cannot specify link libraries for target "nosuch" which is not built by this project.'
project_with "plon_policy(SET PLP0016 OLD)
target_link_libraries(nosuch)"
quiet "PLP0016 OLD"
project_with "plon_policy(SET PLP0016 NEW)
target_link_libraries(nosuch)
message(STATUS after)"
error_is "PLP0016 NEW" 4 target_link_libraries "$notbuilt"
grep -q after .out.txt && fail "PLP0016 NEW: the script went on"
project_with "target_link_libraries(nosuch)
message(STATUS after)"
diagnostics_are "PLP0016 WARN" 0 "Plon Warning (dev) at PlonLists.txt:3 (target_link_libraries): $notbuilt
Plon does not support this but it used to work accidentally and is being allowed for compatibility.
Policy PLP0016 is not set: target_link_libraries() reports error if only argument is not a target.  Run \"plon --help-policy PLP0016\" for policy details.  Use the plon_policy command to set the policy and suppress this warning.
This warning is for project developers.  Use -Wno-dev to suppress it."
out_has "PLP0016 WARN" "-- after"
project_with "plon_policy(SET PLP0016 OLD)
target_link_libraries(nosuch m)"
error_is "with items" 4 target_link_libraries "$notbuilt"
project_with "add_library(ext STATIC IMPORTED)
target_link_libraries(ext m)"
error_is "imported" 4 target_link_libraries 'Cannot specify link libraries for target "ext" which is not built by this project.'

# A target of another directory gets no items; linking what cannot be linked is an error, the
# item is recorded all the same.
printf '%s\n' 'target_link_libraries(top m)' >src/sub/PlonLists.txt
project_with "add_library(top STATIC a.c)
add_subdirectory(sub)"
diagnostics_are "other directory" 1 'Plon Error at sub/PlonLists.txt:1 (target_link_libraries): Attempt to add link library "m" to target "top" which is not built in this directory.'
depends_are "other directory" top ""
linkonly="may not be linked into another target.  One may link only to STATIC or SHARED libraries, or to executables with the ENABLE_EXPORTS property set."
project_with "add_library(lib STATIC a.c)
add_executable(app a.c)
add_executable(exp a.c)
set_target_properties(exp PROPERTIES ENABLE_EXPORTS ON)
add_custom_target(util)
target_link_libraries(lib exp app util)"
diagnostics_are "not linkable" 1 "Plon Error at PlonLists.txt:8 (target_link_libraries): Target \"app\" of type EXECUTABLE $linkonly
Plon Error at PlonLists.txt:8 (target_link_libraries): Target \"util\" of type UTILITY $linkonly"
depends_are "not linkable" lib "general;exp;general;app;general;util;"
for compat in 2.2 2.4; do
  project_with "plon_policy(SET PLP0001 OLD)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS TRUE)
add_library(lib STATIC a.c)
add_library(mod MODULE a.c)
target_link_libraries(lib mod)" -DPLON_BACKWARDS_COMPATIBILITY=$compat
  if [ $compat = 2.2 ]; then
    quiet "module for $compat"
  else
    error_is "module for $compat" 7 target_link_libraries "Target \"mod\" of type MODULE_LIBRARY $linkonly
If you are developing a new project, re-organize it to avoid linking to modules.  If you are just trying to build an existing project, set PLON_BACKWARDS_COMPATIBILITY to 2.2 or lower to allow linking to modules."
  fi
  depends_are "module for $compat" lib "general;mod;"
done

# link_libraries: items for the targets created later in the directory and its
# subdirectories; "general" is an item there.
printf '%s\n' 'add_library(sublib STATIC a.c)' >src/sub/PlonLists.txt
project_with "add_library(before STATIC a.c)
link_libraries()
link_libraries(general m debug d optimized o)
add_library(after STATIC a.c)
add_subdirectory(sub)
link_libraries(a optimized)
add_library(last STATIC a.c)
link_libraries(debug)"
diagnostics_are "link_libraries" 1 'Plon Error at PlonLists.txt:8 (link_libraries): link_libraries The "optimized" argument must be followed by a library
Plon Error at PlonLists.txt:10 (link_libraries): link_libraries The "debug" argument must be followed by a library'
depends_are "link_libraries" before ""
depends_are "link_libraries" after "general;general;general;m;debug;d;optimized;o;"
depends_are "link_libraries" sublib "general;general;general;m;debug;d;optimized;o;"
depends_are "link_libraries" last "general;general;general;m;debug;d;optimized;o;general;a;"

# add_dependencies: the errors; an imported target, a target of another directory and names
# not yet defined are accepted.
while IFS='|' read -r script line text; do
  project_with "$(printf '%b' "$script")"
  error_is "$script" "$line" add_dependencies "$text"
done <<X
add_executable(app a.c)\nadd_dependencies(app)|4|add_dependencies called with incorrect number of arguments
add_dependencies(nosuch gen)|3|add_dependencies Adding dependency to non-existent target: nosuch
X
printf '%s\n' 'add_dependencies(top later)' >src/sub/PlonLists.txt
project_with "add_executable(tool IMPORTED)
add_dependencies(tool gen gen)
add_custom_target(top)
add_subdirectory(sub)
add_custom_target(later)"
quiet "add_dependencies"

finish
