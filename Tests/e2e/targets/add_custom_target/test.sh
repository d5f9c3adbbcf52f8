# add_custom_target in a configured tree: the argument and name errors, ALL only as the second
# argument, SOURCES, the symbolic rule file every custom target has, and the name clash rules
# with ALLOW_DUPLICATE_CUSTOM_TARGETS.
. "$TESTS/e2e/targets/lib.sh"
s=$PWD/src b=$PWD/build

slash="Target names may not contain a slash.  Use ADD_CUSTOM_COMMAND to generate files.  Set PLON_BACKWARDS_COMPATIBILITY to 2.2 or lower to skip this check."
while IFS='|' read -r script line text; do
  project_with "$(printf '%b' "$script")"
  error_is "$script" "$line" add_custom_target "$text"
done <<X
add_custom_target()|3|add_custom_target called with incorrect number of arguments
add_custom_target(sub/docs)|3|add_custom_target called with invalid target name "sub/docs".  $slash
add_custom_target("a<b")|3|add_custom_target called with target name containing a "<".  This character is not allowed.
add_custom_target("a>b#c" COMMAND x)|3|add_custom_target called with target name containing a ">".  This character is not allowed.
add_custom_target(t COMMAND echo VERBATIM x)|3|add_custom_target Wrong syntax. Unknown type of argument.
add_custom_target("a#b" COMMAND echo VERBATIM x)|3|add_custom_target Wrong syntax. Unknown type of argument.
add_custom_target(docs)\nadd_custom_target(docs)|4|add_custom_target cannot create target "docs" because another target with the same name already exists.  The existing target is a custom target created in source directory "$s".  See documentation for policy PLP0002 for more details.
add_executable(docs d.c)\nadd_custom_target(docs)|4|add_custom_target cannot create target "docs" because another target with the same name already exists.  The existing target is an executable created in source directory "$s".  See documentation for policy PLP0002 for more details.
add_executable(tool IMPORTED)\nadd_custom_target(tool)|4|add_custom_target cannot create target "tool" because an imported target with the same name already exists.
X

# A backslash counts as a slash (the script's "\\" is one backslash).
project_with 'add_custom_target(sub\\docs ALL)'
error_is "backslash" 3 add_custom_target "add_custom_target called with invalid target name \"sub\\docs\".  $slash"

# Compatibility with 2.2 allows the slash (policy PLP0001 lets it be asked for).
project_with "plon_policy(SET PLP0001 OLD)
add_custom_target(sub/docs)" -DPLON_BACKWARDS_COMPATIBILITY=2.2
quiet "slash for 2.2"
project_with "plon_policy(SET PLP0001 OLD)
add_custom_target(sub/docs)" -DPLON_BACKWARDS_COMPATIBILITY=2.3
error_is "slash for 2.3" 4 add_custom_target "add_custom_target called with invalid target name \"sub/docs\".  $slash"

# The listed sources exist, so that the generate step finds them (files of no known
# extension are then listed by their full paths).
touch src/a.txt src/b.txt
project_with "$show_properties
add_custom_target(docs)
add_custom_target(all_docs ALL)
add_custom_target(late COMMAND echo ALL)
add_custom_target(two echo hello COMMAND echo world DEPENDS a b WORKING_DIRECTORY w COMMENT \"\")
add_custom_target(verb VERBATIM COMMAND echo x)
add_custom_target(srcs SOURCES a.txt b.txt COMMAND c)
show(docs TYPE EXCLUDE_FROM_ALL SOURCES)
show(all_docs TYPE EXCLUDE_FROM_ALL)
show(late EXCLUDE_FROM_ALL)
show(srcs SOURCES)
get_source_file_property(sym $b/PlonFiles/docs SYMBOLIC)
get_source_file_property(gen $b/PlonFiles/docs GENERATED)
message(STATUS \"rule file SYMBOLIC=\${sym} GENERATED=\${gen}\")"
quiet "targets"
out_has "targets" "-- docs TYPE=UTILITY" "-- docs EXCLUDE_FROM_ALL=TRUE" \
  "-- docs SOURCES=$b/PlonFiles/docs" \
  "-- all_docs TYPE=UTILITY" "-- all_docs EXCLUDE_FROM_ALL=v-NOTFOUND" \
  "-- late EXCLUDE_FROM_ALL=TRUE" \
  "-- srcs SOURCES=$b/PlonFiles/srcs;$s/a.txt;$s/b.txt" \
  "-- rule file SYMBOLIC=1 GENERATED=1"

# Custom targets of different directories may share a name when the project allows it.
mkdir -p src/sub
printf 'add_custom_target(docs)\n' >src/sub/PlonLists.txt
project_with "add_custom_target(docs)
add_subdirectory(sub)"
diagnostics_are "other directory" 1 "Plon Error at sub/PlonLists.txt:1 (add_custom_target): add_custom_target cannot create target \"docs\" because another target with the same name already exists.  The existing target is a custom target created in source directory \"$s\".  See documentation for policy PLP0002 for more details."
project_with "set_property(GLOBAL PROPERTY ALLOW_DUPLICATE_CUSTOM_TARGETS TRUE)
add_custom_target(docs)
add_subdirectory(sub)"
quiet "duplicates allowed"
# ... but not in the same directory, and not for other kinds of target.
printf 'add_custom_target(docs)\nadd_custom_target(docs)\n' >src/sub/PlonLists.txt
configure
has_text .err.txt "Plon Error at sub/PlonLists.txt:2 (add_custom_target): add_custom_target cannot create target \"docs\" because another target with the same name already exists.  The existing target is a custom target created in source directory \"$s/sub\"." ||
  fail "same directory: [$(content .err.txt)]"
printf 'add_executable(docs d.c)\n' >src/sub/PlonLists.txt
configure
has_text .err.txt "Plon Error at sub/PlonLists.txt:1 (add_executable): add_executable cannot create target \"docs\" because another target with the same name already exists.  The existing target is a custom target" ||
  fail "executable: [$(content .err.txt)]"

finish
