# add_test in a configured tree: both forms, their errors (most start with a blank, so two
# follow the keyword), the names shared between the forms and directories, and the working
# directory property.  The command lines and configurations recorded are checked by the unit
# test of the command.
. "$TESTS/e2e/targets/lib.sh"

while IFS='|' read -r script line text; do
  project_with "$(printf '%b' "$script")"
  error_is "$script" "$line" add_test "$text"
done <<'X'
add_test(t)|3|add_test called with incorrect number of arguments
add_test()|3|add_test called with incorrect number of arguments
add_test(NAME)|3|add_test  must be given non-empty NAME.
add_test(NAME "" COMMAND prog)|3|add_test  must be given non-empty NAME.
add_test(NAME t)|3|add_test  must be given non-empty COMMAND.
add_test(NAME t COMMAND)|3|add_test  must be given non-empty COMMAND.
add_test(NAME t COMMAND prog COMMAND other)|3|add_test  may be given at most one COMMAND.
add_test(NAME t CONFIGURATIONS a CONFIGURATIONS b COMMAND prog)|3|add_test  may be given at most one set of CONFIGURATIONS.
add_test(NAME t WORKING_DIRECTORY /w1 WORKING_DIRECTORY /w2 COMMAND prog)|3|add_test  may be given at most one WORKING_DIRECTORY.
add_test(t prog)\nadd_test(NAME t COMMAND prog)|4|add_test  given test NAME "t" which already exists in this directory.
add_test(NAME t COMMAND prog)\nadd_test(NAME t COMMAND prog)|4|add_test  given test NAME "t" which already exists in this directory.
add_test(NAME t COMMAND prog)\nadd_test(t prog)|4|add_test  given test name "t" which already exists in this directory.
X

# The unknown argument stands on a line of its own.
project_with "add_test(NAME t extra COMMAND prog)"
status_is "unknown" 1
grep -qx '    extra' .err.txt || fail "unknown: [$(content .err.txt)]"
diagnostics_are "unknown" 1 "Plon Error at PlonLists.txt:3 (add_test): add_test  given unknown argument: extra"
# After the working directory only a keyword may come.
project_with "add_test(NAME t WORKING_DIRECTORY /w more COMMAND prog)"
diagnostics_are "after working directory" 1 "Plon Error at PlonLists.txt:3 (add_test): add_test  given unknown argument: more"

# Accepted forms; keywords may follow COMMAND with an empty list, a working directory given
# empty may be given again, the same name is fine in another directory and for an older-form
# test given again.
mkdir -p src/sub
printf '%s\n' 'add_test(NAME t COMMAND prog)' 'add_test(old prog)' >src/sub/PlonLists.txt
project_with 'add_test(t prog a b)
add_test(t other)
add_test(NAME w COMMAND prog CONFIGURATIONS Debug Release WORKING_DIRECTORY /tmp/w)
add_test(NAME c CONFIGURATIONS COMMAND COMMAND prog)
add_test(NAME e WORKING_DIRECTORY "" WORKING_DIRECTORY "" COMMAND prog)
add_test(old prog)
add_subdirectory(sub)
foreach(t t w c e)
  get_test_property(${t} WORKING_DIRECTORY v)
  message(STATUS "${t} WORKING_DIRECTORY=${v}")
endforeach()'
quiet "accepted"
out_has "accepted" "-- t WORKING_DIRECTORY=NOTFOUND" "-- w WORKING_DIRECTORY=/tmp/w" \
  "-- c WORKING_DIRECTORY=NOTFOUND" "-- e WORKING_DIRECTORY=NOTFOUND"

finish
