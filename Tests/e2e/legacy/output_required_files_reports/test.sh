# output_required_files on includes it cannot follow: a missing file whose name the complain
# pattern matches is an error and is listed as written, another missing file is passed over
# in silence and not listed, and a file that is there but cannot be opened is named; the list
# is written all the same.
. "$TESTS/e2e/legacy/lib.sh"

mkdir -p src
s=$PWD/src
printf '#include "gen_missing.hxx"\n#include "quiet_missing.hxx"\n#include "sock.hxx"\n#include "b.hxx"\n' >src/main.cxx
: >src/b.hxx
# A socket may be read by its mode, but opening it fails.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' src/sock.hxx ||
  fail "no socket made"

lists 'include_regular_expression("^.*$" "^gen_")
output_required_files(main.cxx ${PLON_CURRENT_BINARY_DIR}/required.txt)'
project_case
status_is "complain pattern" 1
has_text .err.txt "Plon Error: error cannot find dependencies for gen_missing.hxx" ||
  fail "complain pattern: [$(content .err.txt)]"
has_text .err.txt "Plon Error: error can not open $s/sock.hxx" ||
  fail "unopenable file: [$(content .err.txt)]"
grep -q "quiet_missing" .err.txt && fail "a name the pattern does not match was reported"
[ "$(content build/required.txt)" = "gen_missing.hxx
$s/sock.hxx
$s/b.hxx" ] || fail "required files: [$(content build/required.txt)]"

# With the default complain pattern no missing file is reported or listed.
rm src/sock.hxx
lists 'output_required_files(main.cxx ${PLON_CURRENT_BINARY_DIR}/required.txt)'
project_case
status_is "default pattern" 0
grep -q "cannot find dependencies" .err.txt && fail "default pattern: [$(content .err.txt)]"
[ "$(content build/required.txt)" = "$s/b.hxx" ] ||
  fail "default pattern: required files [$(content build/required.txt)]"
finish
