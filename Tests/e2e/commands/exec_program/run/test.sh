# exec_program: the shell line it runs (echoed), the working directory (quoted for the shell,
# never a keyword), ARGS with an escaped program path, trimmed output and the return value.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p "bin dir"
printf '#!/bin/sh\necho "[$*]"\n' >"bin dir/tool"
chmod +x "bin dir/tool"
printf '#!/bin/sh\nprintf "\\n  text  \\n\\n"\n' >text.sh
printf '#!/bin/sh\nprintf "\\n \\n"\n' >blank.sh
chmod +x text.sh blank.sh
cat >values.plon <<'EOF2'
exec_program("echo hello")
# Exactly two words left over by the keywords: the second is the directory.
exec_program(pwd "wd $(touch injected)'q")
exec_program(pwd "wd $(touch injected)'q" OUTPUT_VARIABLE o)
message(STATUS "directory [${o}]")
exec_program("${PLON_CURRENT_LIST_DIR}/bin dir/tool" ARGS a b OUTPUT_VARIABLE o RETURN_VALUE r)
message(STATUS "args [${o}] ${r}")
exec_program(pwd OUTPUT_VARIABLE o stray)
message(STATUS "keyword is no directory [${o}]")
exec_program(pwd one two OUTPUT_VARIABLE o)
message(STATUS "two strays [${o}]")
exec_program(./text.sh OUTPUT_VARIABLE o)
message(STATUS "trimmed [${o}]")
exec_program(./blank.sh OUTPUT_VARIABLE o)
message(STATUS "blank kept [${o}]")
exec_program(sh ARGS -c "'exit 4'" OUTPUT_VARIABLE o RETURN_VALUE r)
message(STATUS "exit ${r}")
exec_program(no-such-program-x OUTPUT_VARIABLE o RETURN_VALUE r)
message(STATUS "missing ${r}")
exec_program(echo OUTPUT_VARIABLE RETURN_VALUE)
message(STATUS "named [${RETURN_VALUE}]")
EOF2
check "values" 0 "running echo hello 2>&1
hello
running cd 'wd \$(touch injected)'\\''q' && pwd 2>&1
$PWD/wd \$(touch injected)'q
-- directory [$PWD/wd \$(touch injected)'q]
-- args [[a b]] 0
-- keyword is no directory [$PWD]
-- two strays [$PWD]
-- trimmed [text]
-- blank kept [
 
]
-- exit 4
-- missing 127
-- named [
]
" "" values.plon
[ ! -e injected ] || fail "the directory reached the shell unquoted"
[ -d "wd \$(touch injected)'q" ] || fail "the directory was not created"

bad()
{
  printf 'message(STATUS before)\n%s\n' "$3" >bad.plon
  check_err "$1" 1 "-- before
" "exec_program $2" bad.plon
}
bad "no arguments" "called with incorrect number of arguments" 'exec_program()'
bad "two outputs" "called with incorrect number of arguments" \
  'exec_program(echo OUTPUT_VARIABLE a OUTPUT_VARIABLE b)'
finish
