# A project target named like one of the targets the build system makes itself gets a
# warning when the build system's target is really made (it takes the project's place);
# without the thing that makes it (tests enabled, install rules, a packager configuration)
# there is no warning and make builds the project's target.  Imported targets and other
# names get no warning.
. "$TESTS/e2e/targets/lib.sh"

reserved() { # LINE COMMAND NAME: the warning for NAME made by COMMAND on LINE
  printf '%s\n' "Plon Warning (dev) at PlonLists.txt:$1 ($2): The target name \"$3\" is reserved for a target that the build system creates itself; a project target of that name cannot be built.  Choose another name. This warning is for project developers.  Use -Wno-dev to suppress it."
}

# name | what makes the build system's own target ("-" when it is always made)
while IFS='|' read -r name enabler; do
  if [ "$enabler" != - ]; then
    project_with "add_custom_target($name COMMAND echo project-$name)"
    diagnostics_are "$name without [$enabler]" 0 ""
    (cd build && make "$name") >.out.txt 2>&1 || fail "make $name: [$(content .out.txt)]"
    grep -qx "project-$name" .out.txt || fail "make $name: not the project's [$(content .out.txt)]"
    project_with "add_custom_target($name COMMAND echo project-$name)
$enabler"
  else
    project_with "add_custom_target($name)"
  fi
  diagnostics_are "$name" 0 "$(reserved 3 add_custom_target $name)"
done <<'TABLE'
all|-
clean|-
preinstall|-
edit_cache|-
rebuild_cache|-
test|enable_testing()
install|install(FILES a.c DESTINATION share)
list_install_components|install(FILES a.c DESTINATION share)
package|include(Bundo)
package_source|include(Bundo)
TABLE

project_with "enable_testing()
install(FILES a.c DESTINATION share)
add_executable(test a.c)
add_library(install STATIC a.c)
add_executable(package IMPORTED)
add_library(clean STATIC IMPORTED)
add_custom_target(Test)
add_custom_target(tests)
add_executable(all_ok a.c)"
diagnostics_are "kinds" 0 "$(reserved 6 add_library install)
$(reserved 5 add_executable test)"

# Suppressed with the other developer warnings.
configure -Wno-dev
quiet "-Wno-dev"

finish
