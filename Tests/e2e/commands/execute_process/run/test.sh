# execute_process: pipelines, the output and error variables (merged, quiet, stripped), the
# result for exits, signals, start failures and time-outs, files, the working directory and
# the argument errors.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p work
printf 'in put\n' >input.txt
printf 'a\r\nb\r\000\n\t ' >fix.bin
cat >values.plon <<'EOF2'
execute_process(COMMAND printf "b\na\nc\n" COMMAND sort COMMAND tr a-z A-Z
                OUTPUT_VARIABLE o RESULT_VARIABLE r)
message(STATUS "pipeline [${o}] ${r}")
execute_process(COMMAND sh -c "printf out; printf err >&2; exit 3"
                OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE r)
message(STATUS "separate [${o}] [${e}] ${r}")
execute_process(COMMAND sh -c "printf 1; sleep 0.1; printf 2 >&2; sleep 0.1; printf 3"
                OUTPUT_VARIABLE m ERROR_VARIABLE m)
message(STATUS "merged [${m}]")
execute_process(COMMAND sh -c "printf o; printf e >&2" OUTPUT_VARIABLE m ERROR_VARIABLE m
                ERROR_QUIET)
message(STATUS "merged quiet [${m}]")
execute_process(COMMAND cat fix.bin OUTPUT_VARIABLE o)
string(REPLACE "\r" "<CR>" o "${o}")
message(STATUS "fixed [${o}]")
execute_process(COMMAND cat fix.bin OUTPUT_VARIABLE o OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\r" "<CR>" o "${o}")
message(STATUS "stripped [${o}]")
execute_process(COMMAND printf " \n" OUTPUT_VARIABLE o OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "only whitespace [${o}]")
execute_process(COMMAND sh -c "kill -SEGV $$" RESULT_VARIABLE r)
message(STATUS "signal [${r}]")
execute_process(COMMAND ./no-such-program RESULT_VARIABLE r)
message(STATUS "missing program [${r}]")
execute_process(COMMAND pwd WORKING_DIRECTORY work OUTPUT_VARIABLE o)
message(STATUS "working directory [${o}]")
execute_process(COMMAND cat INPUT_FILE input.txt OUTPUT_FILE out.txt OUTPUT_VARIABLE o
                COMMAND tr a-z A-Z)
file(READ out.txt f)
message(STATUS "files [${o}] [${f}]")
execute_process(COMMAND sh -c "echo to-stderr >&2" ERROR_FILE err.txt)
file(READ err.txt f)
message(STATUS "error file [${f}]")
execute_process(COMMAND echo shared-out)
execute_process(COMMAND echo quiet OUTPUT_QUIET RESULT_VARIABLE r)
message(STATUS "quiet ${r}")
execute_process(COMMAND echo tool ERROR_QUIET OUTPUT_VARIABLE o)
message(STATUS "keyword ends the command [${o}]")
execute_process(COMMAND sh -c "printf before; sleep 30" TIMEOUT 2.5 OUTPUT_VARIABLE o
                RESULT_VARIABLE r)
message(STATUS "timeout [${o}] [${r}]")
execute_process(COMMAND sleep 0.2 TIMEOUT 0 RESULT_VARIABLE r)
execute_process(COMMAND sleep 0.2 TIMEOUT -1 RESULT_VARIABLE r2)
execute_process(COMMAND sleep 0.2 TIMEOUT "5s" RESULT_VARIABLE r3)
message(STATUS "no limit ${r} ${r2} ${r3}")
execute_process(COMMAND echo x OUTPUT_VARIABLE same RESULT_VARIABLE same)
message(STATUS "result last [${same}]")
EOF2
check_err "values" 0 "-- pipeline [A
B
C
] 0
-- separate [out] [err] 3
-- merged [123]
-- merged quiet [o]
-- fixed [a
b<CR>
	 ]
-- stripped [a
b]
-- only whitespace []
-- signal [Segmentation fault]
-- missing program [No such file or directory]
-- working directory [$PWD/work
]
-- files [] [IN PUT
]
-- error file [to-stderr
]
shared-out
-- quiet 0
-- keyword ends the command [tool
]
-- timeout [before] [Process terminated due to timeout]
-- no limit 0 0 0
-- result last [0]
" "" values.plon

# The killed command leaves nothing running: the sleep it started is gone too.
cat >kill.plon <<'EOF2'
execute_process(COMMAND sh -c "sleep 41.5 & sleep 41.5" TIMEOUT 1.5 RESULT_VARIABLE r)
message(STATUS "${r}")
EOF2
PL_TEST_MARK=$case_mark check "timeout kills the tree" 0 "-- Process terminated due to timeout
" "" kill.plon
sleep 0.2
left=$(marked_survivors)
if [ -n "$left" ]; then
  fail "timeout kills the tree: still running: [$(ps -o pid=,args= -p "$(echo $left | tr ' ' ,)")]"
  kill $left
fi

# Standard error goes straight to plon's own when no variable or file takes it.
printf 'execute_process(COMMAND sh -c "echo e >&2")\n' >shared.plon
check "shared error" 0 "" "e
" shared.plon

bad()
{
  printf 'message(STATUS before)\n%s\nmessage(STATUS after)\n' "$3" >bad.plon
  check_err "$1" 1 "-- before
" "execute_process $2" bad.plon
}
bad "no arguments" "called with incorrect number of arguments" 'execute_process()'
bad "no COMMAND" " called with no COMMAND argument." 'execute_process(RESULT_VARIABLE r)'
bad "empty COMMAND" " given COMMAND argument with no value." \
  'execute_process(COMMAND echo COMMAND)'
bad "COMMAND COMMAND" " given COMMAND argument with no value." \
  'execute_process(COMMAND COMMAND echo)'
bad "stray after value" ' given unknown argument "extra".' \
  'execute_process(COMMAND echo OUTPUT_VARIABLE v extra)'
bad "value missing" " called with no value for OUTPUT_VARIABLE." \
  'execute_process(COMMAND echo OUTPUT_VARIABLE)'
bad "bad timeout" " called with TIMEOUT value that could not be parsed." \
  'execute_process(COMMAND echo TIMEOUT soon)'
finish
