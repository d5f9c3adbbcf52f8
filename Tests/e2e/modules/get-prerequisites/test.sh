# GetPrerequisites on a program of the project that links two shared libraries of the
# project and, through one of them, the C library: the libraries ldd reads from its dynamic
# section, with and without the system ones, their types, a library found only in a
# directory given to the search (the directories searched in the order given, as by
# gp_resolve_item), one reached through $ORIGIN/../lib (not local: outside the program's
# directory), and the helper functions; the include alone configures.
. "$TESTS/e2e/lib.sh"
mkdir b
run sh -c 'cd b && plon ../src'
status_is "configure" 0
stderr_is "configure" ""
run make -C b
status_is "make" 0
run b/bin/prog
status_is "prog" 0
B=$PWD/b
mkfifo b/bin/fifo
# A program beside bin that finds its library through $ORIGIN/../lib, and the library of lost
# in two directories given to the search.
mkdir b/sub b/d1 b/d2
cc -o b/sub/up src/up.c -Lb/lib -lfar '-Wl,-rpath,$ORIGIN/../lib' || fail "fixture: up"
cp b/hidden/libhidden.so b/d1/ && cp b/hidden/libhidden.so b/d2/ || fail "fixture: copies"
libc=$(ldd b/bin/prog | sed -n 's/^[[:space:]]*libc\.so[^ ]* => \(.*\) (0x[0-9a-f]*)$/\1/p')
[ -f "$libc" ] || fail "fixture: no C library in [$(ldd b/bin/prog)]"

# A pipe must not be read: the script would wait for a writer.  A library in the working
# directory is not one the program loads.
cp b/hidden/libhidden.so .
run env -u LD_LIBRARY_PATH timeout 60 plon -DB="$B" -P probe.plon
status_is "probe" 0
# The one library the loader cannot find without the directory is warned about, nothing else.
tr -s ' \n' '  ' <.err.txt >.err.flat
grep -qF "gp_resolve_item: cannot resolve the item 'libhidden.so' needed by '$B/bin/lost'" .err.flat ||
  fail "probe: no warning about libhidden.so [$(content .err.txt)]"
[ "$(grep -c '^Plon Warning' .err.txt)" = "$(grep -o "cannot resolve the item 'libhidden.so'" .err.flat | wc -l)" ] ||
  fail "probe: other messages [$(content .err.txt)]"
sorted=$(printf '%s\n' "$libc" "$B/lib/libfar.so" "$B/bin/libnear.so" | LC_ALL=C sort | paste -sd';')
out_has "probe" "-- prog exclude 0: $sorted" \
  "-- type $libc system" "-- type $B/bin/libnear.so local" "-- type $B/lib/libfar.so other" \
  "-- prog exclude 1: $B/bin/libnear.so;$B/lib/libfar.so" \
  "-- lost dirs []: libhidden.so" "-- lost dirs [$B/hidden]: $B/hidden/libhidden.so" \
  "-- hidden resolved type other" \
  "-- up: $B/sub/../lib/libfar.so other" "-- lost first dirs: $B/d1/libhidden.so" \
  "-- executable bin/prog 1" "-- executable bin/libnear.so 1" "-- executable bin/script.sh 0" \
  "-- executable bin/fifo 0" "-- executable bin/no-such 0" "-- executable bin 0" \
  "-- unique a;b;c" "-- embedded path @executable_path" \
  "-- item libnear.so $B/bin/libnear.so local" \
  "-- item @executable_path/libnear.so $B/bin/libnear.so embedded" \
  "-- item @loader_path/libnear.so $B/bin/libnear.so embedded"
# The verbose list, and the glob's listing of each binary (not the script or the pipe) with
# the system libraries left out.
verbose=$(sed -n "/^-- File '/,/^-- =====/p" .out.txt | sed '$d')
i=0 want="-- File '$B/bin/prog' depends on:"
while read -r lib; do
  i=$((i + 1))
  case $lib in "$libc") type=system ;; "$B/lib/libfar.so") type=other ;; *) type=local ;; esac
  want="$want
-- $i. $lib ($type)"
done <<L
$(printf '%s\n' "$sorted" | tr ';' '\n')
L
[ "$verbose" = "$want" ] || fail "verbose list: [$verbose], wanted [$want]"
globbed=$(sed -n "/^-- list_prerequisites_by_glob: /p" .out.txt)
[ "$globbed" = "-- list_prerequisites_by_glob: f='$B/bin/libnear.so'
-- list_prerequisites_by_glob: f='$B/bin/lost'
-- list_prerequisites_by_glob: f='$B/bin/prog'" ] || fail "glob: [$globbed]"
awk -v start="-- list_prerequisites_by_glob: f='$B/bin/prog'" '$0 == start { on = 1 } on' .out.txt >prog.txt
file_has "glob prog" prog.txt "-- $B/bin/libnear.so" "-- $B/lib/libfar.so"
grep -qF -- "$libc" prog.txt && fail "glob prog: the system library listed [$(content prog.txt)]"
finish
