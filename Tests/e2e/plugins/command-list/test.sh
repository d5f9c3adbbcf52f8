# The command list of the help: the 95 built-in commands, the 80 current ones in name order,
# then the 15 kept for older projects in name order.
. "$TESTS/e2e/lib.sh"

run plon --help-command-list
status_is "list" 0
sed 1d .out.txt >names.txt
[ "$(wc -l <names.txt)" = 95 ] || fail "count: $(wc -l <names.txt) names"
head -80 names.txt >current.txt
tail -15 names.txt >older.txt
LC_ALL=C sort current.txt | cmp -s - current.txt || fail "current commands not in name order"
is_text older.txt "build_name
exec_program
export_library_dependencies
install_files
install_programs
install_targets
link_libraries
make_directory
remove
subdir_depends
subdirs
use_mangled_mesa
utility_source
variable_requires
write_file
" || fail "older commands: $(content older.txt)"
for name in add_executable install load_command try_compile find_package file; do
  grep -qxF "$name" current.txt || fail "$name is not among the current commands"
done

finish
