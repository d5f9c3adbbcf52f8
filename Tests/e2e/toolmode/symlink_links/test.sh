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

run plon -E plon_symlink_library lib/libq.so.1.0 nodir/libq.so.1 nodir/libq.so
[ "$status" = 1 ] || fail "unmakeable links: status $status"
grep -qFx "Plon Error: plon_symlink_library: nodir/libq.so.1: System Error: No such file or directory" .err.txt &&
  grep -qFx "Plon Error: plon_symlink_library: nodir/libq.so: System Error: No such file or directory" .err.txt ||
  fail "unmakeable links: each failure reported with its link [$(content .err.txt)]"

mkdir bin
: >bin/tool-1.0
check "executable" 0 "" "" plon -E plon_symlink_executable bin/tool-1.0 bin/tool
[ "$(readlink bin/tool)" = tool-1.0 ] || fail "executable link [$(readlink bin/tool)]"
check "executable same name" 0 "" "" plon -E plon_symlink_executable bin/tool-1.0 bin/tool-1.0
[ -L bin/tool-1.0 ] && fail "same name made a link"
run plon -E plon_symlink_executable bin/tool-1.0 nodir/tool
[ "$status" = 1 ] &&
  grep -qFx 'Plon Error: plon_symlink_executable: nodir/tool: System Error: No such file or directory' .err.txt ||
  fail "unmakeable executable link: $status [$(content .err.txt)]"
check_usage "library with two operands" plon -E plon_symlink_library a b
check_usage "executable with three operands" plon -E plon_symlink_executable a b c

finish
