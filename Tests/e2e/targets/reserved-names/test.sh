# A project target named like one of the targets the build system makes itself gets a
# warning (the build system's target would take its place); imported targets and other names
# do not.
. "$TESTS/e2e/targets/lib.sh"

reserved() { # LINE COMMAND NAME: the warning for NAME made by COMMAND on LINE
  printf '%s\n' "Plon Warning (dev) at PlonLists.txt:$1 ($2): The target name \"$3\" is reserved for a target that the build system creates itself; a project target of that name cannot be built.  Choose another name. This warning is for project developers.  Use -Wno-dev to suppress it."
}

for name in all clean test install preinstall package package_source edit_cache \
  rebuild_cache list_install_components; do
  project_with "add_custom_target($name)
add_executable(${name}_ok a.c)"
  diagnostics_are "$name" 0 "$(reserved 3 add_custom_target $name)"
done

project_with "add_executable(test a.c)
add_library(install STATIC a.c)
add_executable(package IMPORTED)
add_library(clean STATIC IMPORTED)
add_custom_target(Test)
add_custom_target(tests)"
diagnostics_are "kinds" 0 "$(reserved 3 add_executable test)
$(reserved 4 add_library install)"

# Suppressed with the other developer warnings.
configure -Wno-dev
quiet "-Wno-dev"

finish
