# add_executable in a configured tree: the argument errors, keywords only before the first
# source, imported executables, the name clash rules of policy PLP0002, and the properties the
# keywords set.
. "$TESTS/e2e/targets/lib.sh"
s=$PWD/src

# Errors: the script, then the line and text of the one error it reports.
while IFS='|' read -r script line text; do
  project_with "$(printf '%b' "$script")"
  error_is "$script" "$line" add_executable "$text"
done <<X
add_executable(app)|3|add_executable called with incorrect number of arguments
add_executable(app WIN32)|3|add_executable called with incorrect number of arguments, no sources provided
add_executable(app WIN32 EXCLUDE_FROM_ALL MACOSX_BUNDLE)|3|add_executable called with incorrect number of arguments, no sources provided
add_executable(tool IMPORTED WIN32 MACOSX_BUNDLE)|3|add_executable may not be given WIN32 for an IMPORTED target.
add_executable(tool MACOSX_BUNDLE IMPORTED EXCLUDE_FROM_ALL)|3|add_executable may not be given MACOSX_BUNDLE for an IMPORTED target.
add_executable(tool IMPORTED EXCLUDE_FROM_ALL)|3|add_executable may not be given EXCLUDE_FROM_ALL for an IMPORTED target.
add_executable(app a.c)\nadd_executable(app b.c)|4|add_executable cannot create target "app" because another target with the same name already exists.  The existing target is an executable created in source directory "$s".  See documentation for policy PLP0002 for more details.
add_executable(app a.c)\nadd_executable(app WIN32)|4|add_executable cannot create target "app" because another target with the same name already exists.  The existing target is an executable created in source directory "$s".  See documentation for policy PLP0002 for more details.
add_library(app STATIC a.c)\nadd_executable(app b.c)|4|add_executable cannot create target "app" because another target with the same name already exists.  The existing target is a static library created in source directory "$s".  See documentation for policy PLP0002 for more details.
add_custom_target(app)\nadd_executable(app b.c)|4|add_executable cannot create target "app" because another target with the same name already exists.  The existing target is a custom target created in source directory "$s".  See documentation for policy PLP0002 for more details.
add_executable(tool IMPORTED)\nadd_executable(tool IMPORTED)|4|add_executable cannot create imported target "tool" because another target with the same name already exists.
add_executable(app a.c)\nadd_executable(app IMPORTED)|4|add_executable cannot create imported target "app" because another target with the same name already exists.
add_executable(tool IMPORTED)\nadd_executable(tool a.c)|4|add_executable cannot create target "tool" because an imported target with the same name already exists.
plon_policy(SET PLP0002 OLD)\nadd_executable(tool IMPORTED)\nadd_executable(tool a.c)|5|add_executable cannot create target "tool" because an imported target with the same name already exists.
X


# Keywords count only before the first source; after it they are sources, and keywords are
# upper case.  A keyword may repeat.  (The sources named like keywords exist, so that the
# generate step finds them; an existing file without an extension is listed by its full path.)
touch src/WIN32 src/EXCLUDE_FROM_ALL src/win32
project_with "$show_properties
add_executable(late main.c WIN32 EXCLUDE_FROM_ALL)
add_executable(lower win32 main.c)
add_executable(all_kw WIN32 MACOSX_BUNDLE EXCLUDE_FROM_ALL WIN32 m.c)
add_executable(plain p.c q.c)
show(late TYPE SOURCES WIN32_EXECUTABLE EXCLUDE_FROM_ALL IMPORTED)
show(lower SOURCES WIN32_EXECUTABLE)
show(all_kw SOURCES WIN32_EXECUTABLE MACOSX_BUNDLE EXCLUDE_FROM_ALL)
show(plain SOURCES MACOSX_BUNDLE EXCLUDE_FROM_ALL)"
quiet "keywords"
out_has "keywords" "-- late TYPE=EXECUTABLE" "-- late SOURCES=main.c;$s/WIN32;$s/EXCLUDE_FROM_ALL" \
  "-- late WIN32_EXECUTABLE=v-NOTFOUND" "-- late EXCLUDE_FROM_ALL=v-NOTFOUND" \
  "-- late IMPORTED=FALSE" \
  "-- lower SOURCES=$s/win32;main.c" "-- lower WIN32_EXECUTABLE=v-NOTFOUND" \
  "-- all_kw SOURCES=m.c" "-- all_kw WIN32_EXECUTABLE=ON" "-- all_kw MACOSX_BUNDLE=ON" \
  "-- all_kw EXCLUDE_FROM_ALL=TRUE" \
  "-- plain SOURCES=p.c;q.c" "-- plain MACOSX_BUNDLE=v-NOTFOUND" \
  "-- plain EXCLUDE_FROM_ALL=v-NOTFOUND"

# An imported executable ignores what follows IMPORTED, has no sources, is visible to
# if(TARGET), and is not a target of the build.
project_with "$show_properties
add_executable(tool IMPORTED extra.c)
show(tool TYPE IMPORTED SOURCES)
if(TARGET tool)
  message(STATUS \"tool is a target\")
endif()"
quiet "imported"
out_has "imported" "-- tool TYPE=EXECUTABLE" "-- tool IMPORTED=TRUE" "-- tool SOURCES=" \
  "-- tool is a target"

# PLP0002 OLD lets a second call extend the target; WARN warns and does the same.
project_with "$show_properties
plon_policy(SET PLP0002 OLD)
add_executable(app a.c)
add_executable(app b.c)
show(app SOURCES)"
quiet "PLP0002 OLD"
out_has "PLP0002 OLD" "-- app SOURCES=a.c;b.c"

printf 'project(P C)\n%s\nadd_executable(app a.c)\nadd_executable(app WIN32 b.c)\nshow(app SOURCES WIN32_EXECUTABLE)\n' \
  "$show_properties" >src/PlonLists.txt
rm -rf build && mkdir build
configure -Wno-dev
status_is "PLP0002 WARN" 0
out_has "PLP0002 WARN" "-- app SOURCES=a.c;b.c" "-- app WIN32_EXECUTABLE=ON"

# The warning itself is an author warning that names the policy.
configure -Wdev
has_text .err.txt "Plon Warning (dev) at PlonLists.txt:9 (add_executable): Policy PLP0002 is not set: Logical target names must be globally unique.  Run \"plon --help-policy PLP0002\" for policy details.  Use the plon_policy command to set the policy and suppress this warning." ||
  fail "PLP0002 WARN: [$(content .err.txt)]"

finish
