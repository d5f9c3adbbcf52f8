# Dashboard scripts on pruvo's command line: the variables a script sees (with and without a
# script argument), relative paths made absolute, a missing script among several (the others
# still run, exit 255), the order of -S and -SR, -SP children, and a child ended by a signal
# whose logged command line hides the drop-site password; without PruvoScriptMode.plon no
# script runs.
. "$TESTS/e2e/lib.sh"
bin=$(dirname "$(command -v pruvo)")

cat >show.plon <<'EOF'
message("dir=${PRUVO_SCRIPT_DIRECTORY} name=${PRUVO_SCRIPT_NAME} run=${PRUVO_RUN_CURRENT_SCRIPT}")
message("pruvo=${PRUVO_EXECUTABLE_NAME} plon=${PLON_EXECUTABLE_NAME} cur=${PLON_CURRENT_SOURCE_DIR}")
if(DEFINED PRUVO_SCRIPT_ARG)
  message("arg=[${PRUVO_SCRIPT_ARG}]")
else()
  message("arg undefined")
endif()
set(first ${PRUVO_ELAPSED_TIME})
pruvo_sleep(2)
set(second ${PRUVO_ELAPSED_TIME})
math(EXPR slept "${second} - ${first}")
if(slept LESS 2)
  message("elapsed time not refreshed: ${first} ${second}")
endif()
set(PRUVO_RUN_CURRENT_SCRIPT OFF)
EOF
vars="dir=$PWD name=show.plon run=ON
pruvo=$bin/pruvo plon=$bin/plon cur=$PWD"
# queued text | the line about the argument
while IFS='|' read -r queued argline; do
  run pruvo -S "$queued"
  status_is "-S $queued" 0
  stderr_is "-S $queued" "$vars
$argline
"
done <<'EOF'
show.plon|arg undefined
show.plon,nightly|arg=[nightly]
show.plon,nightly,x|arg=[nightly,x]
show.plon,|arg undefined
EOF

# A relative path from a subdirectory: the script directory is absolute.
mkdir sub
(cd sub && pruvo -S ../show.plon,a 2>&1) | grep -qxF "dir=$PWD name=show.plon run=ON" ||
  fail "relative path: the script directory is not $PWD"

for s in a b; do
  printf 'message("%s")\nfile(APPEND runs.txt "%s\\n")\nset(PRUVO_RUN_CURRENT_SCRIPT OFF)\n' \
    "$s" "$s" >$s.plon
done
check "missing first" 255 "" "Plon Error: Cannot find file: $PWD/missing.plon
a
" pruvo -S missing.plon -S a.plon
check "-S b -SR a" 0 "" "b
a
" pruvo -S b.plon -SR a.plon
check "-SR a -S b" 0 "" "a
" pruvo -SR a.plon -S b.plon

# -SP: the child runs only its own script; the -S script runs here.
rm -f runs.txt
run pruvo -SP a.plon -S b.plon
status_is "-SP" 0
is_text runs.txt "a
b
" || fail "-SP: runs [$(content runs.txt)]"
printf 'message(FATAL_ERROR "stop")\n' >fatal.plon
run pruvo -SP fatal.plon
status_is "-SP failing child" 255

# A child ended by a signal: the exception, then its command line without the password.
printf 'execute_process(COMMAND sh -c "kill -SEGV $PPID")\n' >kill.plon
run pruvo -SP kill.plon --overwrite DropSitePassword=secret
status_is "signal" 255
grep -q "^	There was an exception: .* 1$" .err.txt || fail "signal: no exception line in [$(content .err.txt)]"
grep -qxF "Error running command: [2] $bin/pruvo -SR $PWD/kill.plon -SP kill.plon --overwrite DropSitePassword=****** $bin/pruvo" .err.txt ||
  fail "signal: command line [$(content .err.txt)]"
grep -q secret .out.txt .err.txt && fail "signal: the password was shown"

# Without the module that every in-process script reads first, no script runs.
bare_modules
rm "$PLON_ROOT/Modules/PruvoScriptMode.plon"
run pruvo -S a.plon
status_is "no module" 255
grep -q "^Error in read:" .err.txt || fail "no module: [$(content .err.txt)]"
grep -qx a .err.txt && fail "no module: the script ran"
finish
