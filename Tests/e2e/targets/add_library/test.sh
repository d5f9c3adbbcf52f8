# add_library in a configured tree: the library type from the keywords, BUILD_SHARED_LIBS and
# the platform's TARGET_SUPPORTS_SHARED_LIBS, imported libraries, the UNKNOWN type, the
# warnings, and the errors.
. "$TESTS/e2e/targets/lib.sh"
s=$PWD/src

shared='set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS TRUE)'
static_only() { # NAME TYPE: the warning for NAME built STATIC instead of TYPE
  printf '%s' "ADD_LIBRARY for library $1 is used with the $2 option, but the target platform supports only STATIC libraries. Building it STATIC instead. This may lead to problems."
}

# Errors.
while IFS='|' read -r script line text; do
  project_with "$(printf '%b' "$script")"
  error_is "$script" "$line" add_library "$text"
done <<X
add_library()|3|add_library called with incorrect number of arguments
add_library(ext IMPORTED)|3|add_library called with IMPORTED argument but no library type.
add_library(ext EXCLUDE_FROM_ALL IMPORTED x.c)|3|add_library called with IMPORTED argument but no library type.
add_library(ext STATIC IMPORTED)\nadd_library(ext STATIC IMPORTED)|4|add_library cannot create imported target "ext" because another target with the same name already exists.
add_executable(app a.c)\nadd_library(app STATIC IMPORTED)|4|add_library cannot create imported target "app" because another target with the same name already exists.
add_library(ext STATIC IMPORTED)\nadd_library(ext STATIC a.c)|4|add_library cannot create target "ext" because an imported target with the same name already exists.
add_library(lib STATIC a.c)\nadd_library(lib STATIC b.c)|4|add_library cannot create target "lib" because another target with the same name already exists.  The existing target is a static library created in source directory "$s".  See documentation for policy PLP0002 for more details.
$shared\nadd_library(lib SHARED a.c)\nadd_library(lib)|5|add_library cannot create target "lib" because another target with the same name already exists.  The existing target is a shared library created in source directory "$s".  See documentation for policy PLP0002 for more details.
$shared\nadd_library(lib MODULE a.c)\nadd_library(lib b.c)|5|add_library cannot create target "lib" because another target with the same name already exists.  The existing target is a module library created in source directory "$s".  See documentation for policy PLP0002 for more details.
$shared\nadd_library(lib UNKNOWN a.c)|4|The UNKNOWN library type may be used only for IMPORTED libraries.
X

# The type: keywords (the last one wins, only before the first source), else
# BUILD_SHARED_LIBS as a variable or a cache entry, on a platform with shared libraries.  (The
# source named like a keyword exists; an existing file without an extension is listed by its
# full path.)
touch src/SHARED
project_with "$shared
$show_properties
add_library(two STATIC SHARED a.c)
add_library(late a.c SHARED)
add_library(mod MODULE EXCLUDE_FROM_ALL m.c)
add_library(dflt d.c)
set(BUILD_SHARED_LIBS ON)
add_library(byvar d.c)
add_library(forced STATIC d.c)
set(BUILD_SHARED_LIBS no)
add_library(offvar d.c)
set(BUILD_SHARED_LIBS x-NOTFOUND)
add_library(notfound d.c)
unset(BUILD_SHARED_LIBS)
add_library(bycache d.c)
show(two TYPE SOURCES)
show(late TYPE SOURCES)
show(mod TYPE EXCLUDE_FROM_ALL)
show(dflt TYPE EXCLUDE_FROM_ALL IMPORTED)
show(byvar TYPE)
show(forced TYPE)
show(offvar TYPE)
show(notfound TYPE)
show(bycache TYPE)" -DBUILD_SHARED_LIBS:BOOL=TRUE
quiet "types"
out_has "types" "-- two TYPE=SHARED_LIBRARY" "-- two SOURCES=a.c" \
  "-- late TYPE=SHARED_LIBRARY" "-- late SOURCES=a.c;$s/SHARED" \
  "-- mod TYPE=MODULE_LIBRARY" "-- mod EXCLUDE_FROM_ALL=TRUE" \
  "-- dflt TYPE=SHARED_LIBRARY" "-- dflt EXCLUDE_FROM_ALL=v-NOTFOUND" "-- dflt IMPORTED=FALSE" \
  "-- byvar TYPE=SHARED_LIBRARY" "-- forced TYPE=STATIC_LIBRARY" \
  "-- offvar TYPE=STATIC_LIBRARY" "-- notfound TYPE=STATIC_LIBRARY" \
  "-- bycache TYPE=SHARED_LIBRARY"

# Without the cache entry the default is static.
project_with "$show_properties
add_library(dflt d.c)
show(dflt TYPE)"
quiet "static default"
out_has "static default" "-- dflt TYPE=STATIC_LIBRARY"

# A platform without shared libraries builds every library static, imported ones included,
# with a warning naming the type asked for.
project_with "$show_properties
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
add_library(plug MODULE p.c)
add_library(lib SHARED l.c)
add_library(ext SHARED IMPORTED)
add_library(unk UNKNOWN u.c)
set(BUILD_SHARED_LIBS ON)
add_library(byvar b.c)
show(plug TYPE)
show(lib TYPE)
show(ext TYPE IMPORTED)
show(unk TYPE)
show(byvar TYPE)"
diagnostics_are "static only" 0 "$(static_only plug MODULE)
$(static_only lib SHARED)
$(static_only ext SHARED)
$(static_only unk UNKNOWN)
$(static_only byvar SHARED)"
out_has "static only" "-- plug TYPE=STATIC_LIBRARY" "-- lib TYPE=STATIC_LIBRARY" \
  "-- ext TYPE=STATIC_LIBRARY" "-- ext IMPORTED=TRUE" "-- unk TYPE=STATIC_LIBRARY" \
  "-- byvar TYPE=STATIC_LIBRARY"

# Imported libraries of every type; extra words after IMPORTED are ignored.  A library without
# sources is made after a warning.  UNKNOWN without IMPORTED creates nothing and the run goes
# on to fail at its end.
project_with "$shared
$show_properties
add_library(ext EXCLUDE_FROM_ALL UNKNOWN IMPORTED)
add_library(imod MODULE IMPORTED junk.c)
add_library(empty STATIC)
add_library(unk UNKNOWN a.c)
if(NOT TARGET unk)
  message(STATUS \"no unk\")
endif()
show(ext TYPE IMPORTED EXCLUDE_FROM_ALL)
show(imod TYPE SOURCES)
show(empty TYPE SOURCES)"
diagnostics_are "imported" 1 "You have called ADD_LIBRARY for library empty without any source files. This typically indicates a problem with your PlonLists.txt file
Plon Error at PlonLists.txt:13 (add_library): The UNKNOWN library type may be used only for IMPORTED libraries."
out_has "imported" "-- no unk" "-- ext TYPE=UNKNOWN_LIBRARY" "-- ext IMPORTED=TRUE" \
  "-- ext EXCLUDE_FROM_ALL=v-NOTFOUND" "-- imod TYPE=MODULE_LIBRARY" "-- imod SOURCES=" \
  "-- empty TYPE=STATIC_LIBRARY" "-- empty SOURCES=" \
  "-- Configuring incomplete, errors occurred!"

# A library's link dependencies in the cache start out empty, also when an earlier run
# recorded some.
project_with "add_library(lib STATIC a.c)
target_link_libraries(lib m)"
quiet "recorded"
[ "$(cache_value lib_LIB_DEPENDS)" = "general;m;" ] || fail "recorded: [$(cache_value lib_LIB_DEPENDS)]"
printf 'plon_minimum_required(VERSION 2.8)\nproject(P C)\nadd_library(lib STATIC a.c)\n' >src/PlonLists.txt
configure
quiet "cleared"
[ "$(cache_value lib_LIB_DEPENDS)" = "" ] || fail "cleared: [$(cache_value lib_LIB_DEPENDS)]"

finish
