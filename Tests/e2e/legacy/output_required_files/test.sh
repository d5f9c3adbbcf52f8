# output_required_files: the files a source needs, headers followed into their implementation
# files, each once, in the order they were found; ".h" headers are followed but not listed.
. "$TESTS/e2e/legacy/lib.sh"

mkdir -p src/inc
s=$PWD/src
cd src
printf '#include "a.h"\n#include <b.hxx> // see "c.hxx"\n  #include "skipped.h"\n# include "skipped2.h"\n#include "z.h"\n#include "main.cxx"\n#include nothing\n' >main.cxx
printf '#include "inc/d.hpp"\n#include "a.h"\n' >a.h
printf 'int a;\n#include "a.h"\n#include <e.txx>\n' >a.cxx
printf '#include "z.h"\n' >inc/b.hxx
printf '#include "b.hxx"\n' >inc/z.h
printf "" >c.hxx
printf '' >inc/d.hpp
printf '' >inc/e.txx
printf '' >inc/z.cxx
printf '' >inc/z.c
cd ..
lists 'include_directories(inc)
output_required_files(main.cxx ${PLON_CURRENT_BINARY_DIR}/required.txt)
output_required_files(missing.cxx ${PLON_CURRENT_BINARY_DIR}/empty.txt)'
project_case
# The one line of unknown form is reported; the list is written all the same.
status_is "required files" 1
has_text .err.txt "unknown include directive #include nothing" || fail "unknown directive: $(content .err.txt)"
[ "$(content build/required.txt)" = "$s/inc/d.hpp
$s/a.cxx
$s/inc/e.txx
$s/inc/b.hxx
$s/inc/z.cxx" ] || fail "required files: [$(content build/required.txt)]"
[ -f build/empty.txt ] && [ ! -s build/empty.txt ] || fail "missing source: not an empty list"
cp build/required.txt first.txt
project_case
cmp -s first.txt build/required.txt || fail "the list changed between runs"

bad_lists "argument count" "output_required_files called with incorrect number of arguments" \
  'output_required_files(main.cxx)'
mkdir -p ro
bad_lists "unwritable output" "output_required_files Can not open output file: $PWD/no/such/dir/out.txt" \
  "output_required_files(main.cxx $PWD/no/such/dir/out.txt)"
finish
