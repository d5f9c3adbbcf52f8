# A compression-style library whose configure checks the type size of off64_t, fseeko and
# unistd.h and writes a configured header: it configures, builds, runs and installs, and a
# second configure takes every answer from the cache without building a test program.
. "$TESTS/e2e/lib.sh"
prefix=$PWD/prefix

mkdir build
run sh -c "cd build && plon -DPLON_INSTALL_PREFIX='$prefix' ../src"
status_is "configure" 0
out_has "configure" "-- Check size of off64_t" "-- Check size of off64_t - done" \
  "-- Looking for fseeko" "-- Looking for fseeko - found" \
  "-- Looking for unistd.h" "-- Looking for unistd.h - found" \
  "-- Looking for plon_no_such_header.h" "-- Looking for plon_no_such_header.h - not found"
is_text build/sqconf.h "/* Configured by plon from sqconf.h.in. */
#define HAVE_UNISTD_H
#define HAVE_FSEEKO
#define HAVE_OFF64_T
#define OFF64_T 8
/* #undef HAVE_NO_SUCH_HEADER_H */
" || fail "configured header [$(content build/sqconf.h)]"
grep -q 'Determining size of off64_t passed' build/PlonOutput.log || fail "no log of off64_t"

run make -C build
status_is "build" 0
printf '0123456789' >ten.txt
run ./build/sqtool aaabccccd ten.txt
status_is "run" 0
stdout_is "run" "3a1b4c1d
ten.txt: 10 bytes, offsets of 8 bytes
"

run make -C build install
status_is "install" 0
for f in bin/sqtool lib/libsquash.so.1.2.3 include/sqconf.h include/squash.h; do
  [ -e "$prefix/$f" ] || fail "install: no $f"
done
cmp -s build/sqconf.h "$prefix/include/sqconf.h" || fail "install: other header"
run env LD_LIBRARY_PATH="$prefix/lib" "$prefix/bin/sqtool" zz ten.txt
stdout_is "installed run" "2z
ten.txt: 10 bytes, offsets of 8 bytes
"

# The second configure: the answers come from the cache, no test build runs.
cp build/PlonOutput.log output.log
cp build/PlonError.log error.log
run sh -c "cd build && plon ."
status_is "again" 0
grep -E -e '-- (Looking for|Check size)' .out.txt && fail "again: checks ran [$(content .out.txt)]"
cmp -s output.log build/PlonOutput.log || fail "again: PlonOutput.log grew"
cmp -s error.log build/PlonError.log || fail "again: PlonError.log grew"
[ -z "$(find build/PlonFiles/PlonTmp -newer output.log -type f)" ] || fail "again: test files"
grep -qx '#define OFF64_T 8' build/sqconf.h || fail "again: header [$(content build/sqconf.h)]"
run make -C build
status_is "build again" 0
finish
