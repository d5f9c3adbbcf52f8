# Help requests on the terminal: the banner, the usage layout, single items, lists, the
# messages for unknown and missing names, and the end of the help scan at -E.
. "$TESTS/e2e/lib.sh"

banner='plon version 2.8.4'

# One command in the usage form: no internal heading, the brief after "= " at column 30.
check "--help with a command" 0 "$banner
  set                         = Set a PLON variable to a given value.

" "" plon --help SET

# One command as text: name, brief and the full text indented by seven blanks; the usage
# lines stay preformatted.
run plon --help-command set
status_is "--help-command set" 0
[ "$(sed -n 2,3p .out.txt)" = "  set
       Set a PLON variable to a given value." ] || fail "single command head [$(content .out.txt)]"
grep -qx '         set(<variable> <value>' .out.txt || fail "preformatted usage line"
grep -q -- '--------' .out.txt && fail "single item has a section rule"
grep -q 'SingleItem' .out.txt && fail "single item shows its internal heading"

# Unknown names: the message of each kind, on the help output, and status 1.
check "unknown command" 1 "$banner
Argument \"nosuch\" to --help-command is not a Plon command.  Use --help-command-list to see all commands.
" "" plon --help-command nosuch
check "unknown property" 1 "$banner
Argument \"NOSUCH\" to --help-property is not a Plon property.  Use --help-property-list to see all properties.
" "" plon --help-property NOSUCH
check "unknown variable" 1 "$banner
Argument \"NOSUCH\" to --help-variable is not a defined variable.  Use --help-variable-list to see all defined variables.
" "" plon --help-variable NOSUCH
check "unknown policy" 1 "$banner
Argument \"PLP9999\" to --help-policy is not a Plon policy.
" "" plon --help-policy PLP9999
check "unknown module" 1 "$banner
Argument \"NoSuchModule\" to --help-module is not a Plon module.
" "" plon --help-module NoSuchModule

# Missing names: each searched section says so, then the not-found message.
check "command without name" 1 "$banner
Required argument missing.
Required argument missing.
Argument \"\" to --help-command is not a Plon command.  Use --help-command-list to see all commands.
" "" plon --help-command
check "module without name" 1 "$banner
Argument --help-module needs a module name.
" "" plon --help-module
# The next word is an option, so it is no name.
check "policy name is an option" 1 "$banner
Required argument missing.
Argument \"\" to --help-policy is not a Plon policy.
" "" plon --help-policy -N

# Lists: banner, then one name a line; current commands before compatibility commands.
run plon --help-command-list
status_is "command list" 0
[ "$(head -n 1 .out.txt)" = "$banner" ] || fail "command list banner"
grep -qx 'add_executable' .out.txt || fail "command list lacks add_executable"
grep -q ' ' .out.txt && grep -v "^$banner\$" .out.txt | grep -q ' ' && fail "list holds more than names"
first_compat=$(grep -n -x 'subdirs' .out.txt | cut -d: -f1)
last_current=$(grep -n -x 'while' .out.txt | cut -d: -f1)
[ -n "$first_compat" ] && [ -n "$last_current" ] && [ "$last_current" -lt "$first_compat" ] ||
  fail "current commands before compatibility ones [$last_current $first_compat]"

run plon --help-variable-list
[ "$(grep -vc "^$banner\$" .out.txt)" = 156 ] || fail "documented variables [$(wc -l <.out.txt)]"
grep -qx 'PLON_MATCH_3' .out.txt && fail "a name-only variable is listed"
[ "$(sed -n 2p .out.txt)" = PLON_AR ] || fail "first variable [$(sed -n 2p .out.txt)]"
[ "$(sort .out.txt | uniq -d)" = "" ] || fail "a variable is listed twice"

run plon --help-variable PLON_MODULE_PATH
[ "$(sed -n 2,3p .out.txt)" = "  PLON_MODULE_PATH
       List of directories to search for Plon modules." ] ||
  fail "variable entry [$(content .out.txt)]"

# Each documented variable lies in its own section, once.
section_of()
{
  awk -v name="  $1" '/^-------/ { getline; section = $0 } $0 == name { print section }' .out.txt
}
run plon --help-variables
[ "$(section_of PLON_MODULE_PATH)" = "Variables That Change Behavior" ] ||
  fail "section of PLON_MODULE_PATH [$(section_of PLON_MODULE_PATH)]"
[ "$(section_of PLON_SOURCE_DIR)" = "Variables that Provide Information" ] ||
  fail "section of PLON_SOURCE_DIR [$(section_of PLON_SOURCE_DIR)]"
[ "$(section_of 'PLON_<LANG>_LINK_EXECUTABLE')" = "Variables for Languages" ] ||
  fail "section of PLON_<LANG>_LINK_EXECUTABLE"

run plon --help-property-list
grep -qx 'OUTPUT_NAME' .out.txt || fail "property list lacks OUTPUT_NAME"

# The variables manual: sections in printing order, introduction with the default name.
run plon --help-variables
grep -qx 'plonvars - Reference of Plon variables.' .out.txt || fail "variables introduction"
[ "$(grep -x 'Variables .*' .out.txt | tr '\n' '|')" = "Variables that Provide Information|Variables That Change Behavior|Variables That Describe the System|Variables that Control the Build|Variables for Languages|" ] ||
  fail "variable sections [$(grep -x 'Variables .*' .out.txt | tr '\n' '|')]"

# The full manual keeps the sections after the properties in byte order of their keys.
run plon --help-full
[ "$(grep -x 'Variables .*' .out.txt | tr '\n' '|')" = "Variables That Change Behavior|Variables That Describe the System|Variables for Languages|Variables that Control the Build|Variables that Provide Information|" ] ||
  fail "full manual variable order"
[ "$(grep -x -e Commands -e 'Compatibility Commands' -e 'Standard Plon Modules' -e Policies -e Copyright -e 'See Also' .out.txt | tr '\n' '|')" = "Commands|Compatibility Commands|Standard Plon Modules|Policies|Copyright|See Also|" ] ||
  fail "full manual sections [$(grep -x -- '-*' -A1 .out.txt | grep -v -- '^-' | tr '\n' '|')]"

run plon --copyright
[ "$(head -n 1 .out.txt)" = "$banner" ] && grep -q '^Copyright ' .out.txt || fail "copyright"

# The scan stops at -E: what follows belongs to the tool mode.
check "-E echo --help" 0 "--help
" "" plon -E echo --help
check "-E echo --help-command set" 0 "--help-command set
" "" plon -E echo --help-command set

finish
