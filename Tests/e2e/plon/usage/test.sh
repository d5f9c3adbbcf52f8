# Without arguments and with the help options the program prints its usage; help options
# after -E belong to the tool mode.
. "$TESTS/e2e/lib.sh"

usage_ok()
{
  [ "$(head -n 1 .out.txt)" = "plon version 2.8.4" ] || fail "$1: banner [$(head -n 1 .out.txt)]"
  grep -qx '  plon \[options\] <path-to-source>' .out.txt || fail "$1: usage line"
  grep -qx '  plon \[options\] <path-to-existing-build>' .out.txt || fail "$1: second usage line"
  grep -qx '  -P <file>                   = Process script mode.' .out.txt || fail "$1: -P option"
  grep -qx '  -L\[A\]\[H\]                    = List non-advanced cached variables.' .out.txt ||
    fail "$1: -L option"
  grep -q '^  Unix Makefiles  *= Generates standard UNIX makefiles.$' .out.txt ||
    fail "$1: generator list"
}

run plon
[ "$status" = 0 ] || fail "no arguments: status $status"
usage_ok "no arguments"
[ -s .err.txt ] && fail "no arguments: stderr [$(content .err.txt)]"

run plon --help
[ "$status" = 0 ] || fail "--help: status $status"
usage_ok "--help"

check "--version" 0 "plon version 2.8.4
" "" plon --version

# In a source directory the bare program refuses to configure and says how to.
mkdir src
: >src/PlonLists.txt
(cd src && plon >../.out.txt 2>../.err.txt)
status=$?
[ "$status" = 1 ] || fail "in a source tree: status $status"
usage_ok "in a source tree"
grep -qx 'NOTE' .err.txt || fail "note heading [$(content .err.txt)]"
grep -qx '  plon \.' .err.txt || fail "note hint [$(content .err.txt)]"
[ -e src/PlonCache.txt ] && fail "the bare program configured"

# Words after -E are the tool mode's, mode words and help options included.
check "-E echo -i" 0 "-i
" "" plon -E echo -i
check "-E echo --help -N" 0 "--help -N
" "" plon -E echo --help -N

finish
