# plon_symlink_library and plon_symlink_executable: plain name -> soname -> versioned file,
# each link holding a file name only.
. "$TESTS/e2e/toolmode/lib.sh"

mkdir lib
: >lib/libfoo.so.1.2.3
check "library chain" 0 "" "" plon -E plon_symlink_library lib/libfoo.so.1.2.3 lib/libfoo.so.1 lib/libfoo.so
[ "$(readlink lib/libfoo.so.1)" = libfoo.so.1.2.3 ] || fail "soname link [$(readlink lib/libfoo.so.1)]"
[ "$(readlink lib/libfoo.so)" = libfoo.so.1 ] || fail "plain link [$(readlink lib/libfoo.so)]"

# Whatever stands at the link paths is replaced: a file, a live link, a dangling link.
printf 'stale\n' >lib/libfoo.so.1
ln -sf nowhere lib/libfoo.so
check "replace" 0 "" "" plon -E plon_symlink_library lib/libfoo.so.1.2.3 lib/libfoo.so.1 lib/libfoo.so
[ "$(readlink lib/libfoo.so.1)" = libfoo.so.1.2.3 ] || fail "file not replaced by a link"
[ "$(readlink lib/libfoo.so)" = libfoo.so.1 ] || fail "dangling link not replaced"

: >lib/libbar.so
: >lib/libbaz.so.2
check "soname equals file" 0 "" "" plon -E plon_symlink_library lib/libbaz.so.2 lib/libbaz.so.2 lib/libbaz.so
[ -L lib/libbaz.so.2 ] && fail "versioned file replaced"
[ "$(readlink lib/libbaz.so)" = libbaz.so.2 ] || fail "plain link when soname equals file"
check "all equal" 0 "" "" plon -E plon_symlink_library lib/libbar.so lib/libbar.so lib/libbar.so
[ -L lib/libbar.so ] && fail "all equal made a link"

# Each link that cannot be made is reported with the system's reason, and the next is tried:
# in a directory that does not exist, and in one that nobody may write.
mkdir ro
: >ro/libr.so.1.0
chmod 555 ro
# label | the tool's reason | command
while IFS='|' read -r label reason cmd; do
  # shellcheck disable=SC2086
  run $cmd
  status_is "$label" 1
  stderr_is "$label" "Plon Error: plon_symlink_library: System Error: $reason
Plon Error: plon_symlink_library: System Error: $reason
"
done <<'CASES'
no directory|No such file or directory|plon -E plon_symlink_library lib/libq.so.1.0 nodir/libq.so.1 nodir/libq.so
read-only directory|Permission denied|plon_as_nobody -E plon_symlink_library ro/libr.so.1.0 ro/libr.so.1 ro/libr.so
CASES
[ -e ro/libr.so.1 ] || [ -L ro/libr.so.1 ] && fail "read-only directory: a link was made"

mkdir bin
: >bin/tool-1.0
check "executable" 0 "" "" plon -E plon_symlink_executable bin/tool-1.0 bin/tool
[ "$(readlink bin/tool)" = tool-1.0 ] || fail "executable link [$(readlink bin/tool)]"
check "executable same name" 0 "" "" plon -E plon_symlink_executable bin/tool-1.0 bin/tool-1.0
[ -L bin/tool-1.0 ] && fail "same name made a link"
check "unmakeable executable link" 1 "" "Plon Error: plon_symlink_executable: System Error: No such file or directory
" plon -E plon_symlink_executable bin/tool-1.0 nodir/tool
check_usage "library with two operands" plon -E plon_symlink_library a b
check_usage "executable with three operands" plon -E plon_symlink_executable a b c

finish
