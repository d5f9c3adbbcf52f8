# install() and the older install commands in a configured tree: every argument error of each
# mode, reported at the call with the mode word first.  The install target is needed from the
# first word on, and a failed call adds no rule (checked in the install-script cases).
. "$TESTS/e2e/install/lib.sh"
s=$PWD/src

while IFS='|' read -r call text; do
  project_with "$targets
$call"
  error_is "$call" 8 "${call%%(*}" "$text"
done <<X
install(FLIES a)|install called with unknown mode FLIES
install(targets app)|install called with unknown mode targets
install(DESTINATION bin FILES a.txt)|install called with unknown mode DESTINATION
install(SCRIPT)|install given no value for SCRIPT argument.
install(CODE)|install given no value for CODE argument.
install(SCRIPT a.plon CODE)|install given no value for CODE argument.
install(SCRIPT subdir)|install given a directory as value of SCRIPT argument.
install(SCRIPT a.plon COMPONENT Dev COMPONENT Dev)|install given more than one COMPONENT for the SCRIPT or CODE signature of the INSTALL command. Use multiple INSTALL commands with one COMPONENT each.
install(FILES file.txt)|install FILES given no DESTINATION!
install(FILES file.txt DESTINATION)|install FILES given no DESTINATION!
install(PROGRAMS file.txt DESTINATION share extra)|install PROGRAMS given unknown argument "extra".
install(FILES file.txt DESTINATION x DESTINATION y)|install FILES given unknown argument "DESTINATION".
install(FILES a.txt a.txt RENAME b.txt DESTINATION share)|install FILES given RENAME option with more than one file.
install(FILES subdir DESTINATION share)|install FILES given directory "subdir" to install.
install(FILES file.txt DESTINATION share PERMISSIONS owner_read)|install FILES given invalid permission "owner_read".
install(TARGETS app DESTINATION bin extra)|install TARGETS given unknown argument "extra".
install(TARGETS app ARCHIVE DESTINATION lib ARCHIVE DESTINATION lib2)|install TARGETS given unknown argument "ARCHIVE".
install(TARGETS app RUNTIME PERMISSIONS OWNER_READ bad)|install TARGETS given invalid permission "bad".
install(TARGETS app NAMELINK_ONLY LIBRARY DESTINATION lib)|install TARGETS given NAMELINK_ONLY option not in LIBRARY group.  The NAMELINK_ONLY option may be specified only following LIBRARY.
install(TARGETS app RUNTIME DESTINATION bin NAMELINK_SKIP)|install TARGETS given NAMELINK_SKIP option not in LIBRARY group.  The NAMELINK_SKIP option may be specified only following LIBRARY.
install(TARGETS sh LIBRARY DESTINATION lib NAMELINK_ONLY NAMELINK_SKIP)|install TARGETS given NAMELINK_ONLY and NAMELINK_SKIP.  At most one of these two options may be specified.
install(TARGETS app nosuch DESTINATION bin)|install TARGETS given target "nosuch" which does not exist in this directory.
install(TARGETS ut DESTINATION bin)|install TARGETS given target "ut" which is not an executable, library, or module.
install(TARGETS app LIBRARY DESTINATION lib)|install TARGETS given no RUNTIME DESTINATION for executable target "app".
install(TARGETS st RUNTIME DESTINATION bin)|install TARGETS given no ARCHIVE DESTINATION for static library target "st".
install(TARGETS sh ARCHIVE DESTINATION lib)|install TARGETS given no LIBRARY DESTINATION for shared library target "sh".
install(TARGETS mod RUNTIME DESTINATION bin)|install TARGETS given no LIBRARY DESTINATION for module target "mod".
install(DIRECTORY subdir DESTINATION share PATTERN *.h DESTINATION x)|install DIRECTORY does not allow "DESTINATION" after PATTERN or REGEX.
install(DIRECTORY subdir DESTINATION share EXCLUDE)|install DIRECTORY does not allow "EXCLUDE" before a PATTERN or REGEX is given.
install(DIRECTORY subdir DESTINATION share PATTERN EXCLUDE)|install DIRECTORY does not allow "EXCLUDE" before a PATTERN or REGEX is given.
install(DIRECTORY file.txt DESTINATION share)|install DIRECTORY given non-directory "file.txt" to install.
install(DIRECTORY subdir DESTINATION share FILE_PERMISSIONS OWNER_READ owner_write)|install DIRECTORY given invalid file permission "owner_write".
install(DIRECTORY subdir DESTINATION share DIRECTORY_PERMISSIONS nope)|install DIRECTORY given invalid directory permission "nope".
install(DIRECTORY subdir DESTINATION share PATTERN a PERMISSIONS nope)|install DIRECTORY given invalid permission "nope".
install(DIRECTORY subdir DESTINATION share PATTERN a b)|install DIRECTORY given unknown argument "b".
install(DIRECTORY subdir)|install DIRECTORY given no DESTINATION!
install(EXPORT myset)|install EXPORT given no DESTINATION!
install(EXPORT myset DESTINATION lib extra)|install EXPORT given unknown argument "extra".
install(EXPORT myset DESTINATION lib NAMESPACE a_ NAMESPACE b_)|install EXPORT given unknown argument "NAMESPACE".
install(EXPORT myset DESTINATION lib FILE sub/my.plon)|install EXPORT given invalid export file name "sub/my.plon".  The FILE argument may not contain a path.  Specify the path in the DESTINATION argument.
install(EXPORT myset DESTINATION lib FILE my.PLON)|install EXPORT given invalid export file name "my.PLON".  The FILE argument must specify a name ending in ".plon".
install(EXPORT my/set DESTINATION lib)|install EXPORT given export name "my/set".  This name cannot be safely converted to a file name.  Specify a different export name or use the FILE option to set a file name explicitly.
install_files(/include)|install_files called with incorrect number of arguments
install_programs(/bin)|install_programs called with incorrect number of arguments
install_targets(/lib)|install_targets called with incorrect number of arguments
install_targets(/lib app RUNTIME_DIRECTORY)|install_targets called with RUNTIME_DIRECTORY but no actual directory
install_targets(/lib nosuch)|install_targets Cannot find target: "nosuch" to install.
X

# Calls that succeed without installing anything.  The empty export name is an error only when
# the install script is written.
project_with "install()
install(FILES)
install(FILES DESTINATION share)
install(TARGETS)
install(TARGETS DESTINATION bin)
install(DIRECTORY)
install(DIRECTORY DESTINATION)
install(SCRIPT COMPONENT Dev)
install(SCRIPT missing.plon)
install(FILES file.txt DESTINATION share NAMELINK_ONLY)
install(EXPORT DESTINATION lib)
message(STATUS done)"
diagnostics_are "no-ops" 1 'Plon Error: INSTALL(EXPORT) given unknown export ""'
out_has "no-ops" "-- done"

# A header property without a destination is a warning, not an error.
project_with "set(PLON_C_CREATE_STATIC_LIBRARY \"ar cr <TARGET> <OBJECTS>\")
add_library(st STATIC s.c)
set_target_properties(st PROPERTIES PUBLIC_HEADER file.txt LINKER_LANGUAGE C)
install(TARGETS st ARCHIVE DESTINATION lib)"
diagnostics_are "header warning" 0 "INSTALL TARGETS - target st has PUBLIC_HEADER files but no PUBLIC_HEADER DESTINATION."

# A header property naming a directory fails the call at that target.
project_with "$targets
set_target_properties(app PROPERTIES RESOURCE \"file.txt;subdir\")
install(TARGETS app DESTINATION bin)"
error_is "resource directory" 9 install 'install RESOURCE given directory "subdir" to install.'

finish
