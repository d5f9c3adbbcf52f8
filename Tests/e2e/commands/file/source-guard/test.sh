# The source-tree write check of file(WRITE/APPEND/MAKE_DIRECTORY), write_file, make_directory
# and the output and error files of execute_process: with PLON_DISABLE_SOURCE_CHANGES a write
# into the source tree fails and stops the configure; the build tree stays writable.
. "$TESTS/e2e/commands/flow-lib.sh"
bare_modules

mkdir -p src build
# guarded LABEL TEXT CALL: in an out-of-source build the call fails with TEXT.
guarded()
{
  printf 'project(P NONE)\nset(PLON_DISABLE_SOURCE_CHANGES ON)\n%s\nmessage(STATUS after)\n' \
    "$3" | write_lists
  configure
  status_is "$1" 1
  has_text .err.txt "$2" || fail "$1: stderr [$(content .err.txt)] lacks [$2]"
  grep -q -- '-- after' .out.txt && fail "$1: the configure went on"
}
S=$PWD/src
guarded "WRITE" "file attempted to write a file: $S/w.txt into a source directory." \
  'file(WRITE w.txt x)'
guarded "APPEND" "file attempted to write a file: $S/w.txt into a source directory." \
  'file(APPEND ${PLON_SOURCE_DIR}/w.txt x)'
guarded "MAKE_DIRECTORY" "file attempted to create a directory: $S/d into a source directory." \
  'file(MAKE_DIRECTORY d)'
guarded "write_file" "write_file attempted to write a file: $S/w.txt into a source directory." \
  'write_file(${PLON_SOURCE_DIR}/w.txt x)'
guarded "make_directory" \
  "make_directory attempted to create a directory: $S/d into a source directory." \
  'make_directory(${PLON_SOURCE_DIR}/d)'
guarded "OUTPUT_FILE" \
  "execute_process attempted to output into a file: $S/o.txt into a source directory." \
  'execute_process(COMMAND echo x OUTPUT_FILE ${PLON_SOURCE_DIR}/o.txt)'
guarded "ERROR_FILE" \
  "execute_process attempted to output into a file: $S/e.txt into a source directory." \
  'execute_process(COMMAND echo x ERROR_FILE ${PLON_SOURCE_DIR}/e.txt)'
[ -z "$(ls src | grep -v PlonLists.txt)" ] || fail "the source tree changed: $(ls src)"

write_lists <<'EOF2'
project(P NONE)
set(PLON_DISABLE_SOURCE_CHANGES ON)
file(WRITE ${PLON_BINARY_DIR}/w.txt x)
execute_process(COMMAND echo x OUTPUT_FILE ${PLON_BINARY_DIR}/o.txt ERROR_FILE ${PLON_BINARY_DIR}/e.txt)
execute_process(COMMAND echo y)
EOF2
configure
status_is "build tree" 0
[ -f build/w.txt ] && [ -f build/o.txt ] && [ -f build/e.txt ] || fail "build tree: files missing"
finish
