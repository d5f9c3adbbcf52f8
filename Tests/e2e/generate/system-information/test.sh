# plon --system-information [file]: a scratch project runs the SystemInformation.plon module,
# whose report goes to standard output or the named file; the scratch directory goes away.
. "$TESTS/e2e/lib.sh"

# The real report names the machine's system and compilers.
run plon --system-information
status_is "real report" 0
grep -qx 'PLON_SYSTEM_NAME "Linux"' .out.txt || fail "real report: [$(head -n 5 .out.txt)]"
grep -q '^PLON_C_COMPILER "' .out.txt || fail "real report: no C compiler"
[ -e __plon_systeminformation ] && fail "real report: scratch directory left behind"

# The modules of the tree with a small report module in place of the real one.
mkdir -p .root
cp -R "$PLON_ROOT/Modules" .root/Modules
cat >.root/Modules/SystemInformation.plon <<'X'
plon_minimum_required(VERSION 2.8)
project(SI NONE)
write_file("${RESULT_FILE}" "report of ${PLON_GENERATOR}")
X
export PLON_ROOT=$PWD/.root
top=$(pwd)

check "to standard output" 0 "report of Unix Makefiles
" "" plon --system-information
[ -e __plon_systeminformation ] && fail "scratch directory left behind"

check "to a file" 0 "" "" plon --system-information out/../report.txt -V
is_text report.txt "report of Unix Makefiles
" || fail "report file: [$(content report.txt)]"
[ -e __plon_systeminformation ] && fail "scratch directory left behind with a file"

rm report.txt
check "generator joined" 0 "" "" plon --system-information "-GUnix Makefiles" "$top/report.txt"
[ -s report.txt ] || fail "generator joined: no report"
rm report.txt
check "generator apart" 0 "" "" plon --system-information -G "Unix Makefiles" report.txt
[ -s report.txt ] || fail "generator apart: no report"

check "-G without a name" 255 "" "Plon Error: No generator specified for -G
" plon --system-information -G
# The error stays set for the run that follows, which then fails.
check "unknown generator" 255 "" "Plon Error: Could not create named generator Nothing
Error: --system-information failed on internal Plon!
" plon --system-information -GNothing

# A failing report script fails the mode and keeps the scratch tree for a look.
printf 'plon_minimum_required(VERSION 2.8)\nproject(SI NONE)\nmessage(FATAL_ERROR "no facts")\n' >.root/Modules/SystemInformation.plon
run plon --system-information
status_is "failing module" 255
grep -q "Error: --system-information failed on internal Plon!" .err.txt ||
  fail "failing module: [$(content .err.txt)]"
[ -d __plon_systeminformation ] || fail "scratch tree of a failed run removed"

# No report module to copy: the mode says which copy failed.
rm -rf __plon_systeminformation
rm .root/Modules/SystemInformation.plon
check "no report module" 1 "" "Error copying file \"$PLON_ROOT/Modules/SystemInformation.plon\" to \"$top/__plon_systeminformation/PlonLists.txt\".
" plon --system-information

mkdir locked
chmod 755 locked
cd locked
run plon_as_nobody --system-information
status_is "read-only directory" 1
stderr_is "read-only directory" "Error: --system-information must be run from a writable directory!
"
finish
