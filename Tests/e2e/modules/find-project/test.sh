# A project that finds threads, zlib and (through pkg-config) expat: it configures, builds with
# make, runs, installs and runs from the prefix; a second configure checks nothing again and
# prints no finding, and the found packages reach the compile and link lines.
. "$TESTS/e2e/lib.sh"
L=/usr/lib/$(gcc -print-multiarch)
prefix=$PWD/prefix
mkdir b
(cd b && plon -DPLON_INSTALL_PREFIX="$prefix" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"
file_has "configure" configure.log "-- Looking for pthread_create - found" "-- Found Threads: TRUE" \
  "-- Found ZLIB: $L/libz.so (found version \"$(pkg-config --modversion zlib)\")" \
  "-- checking for module 'expat>=2.0'" "--   found expat, version $(pkg-config --modversion expat)"

run make -C b VERBOSE=1
status_is "make" 0
grep -q -- "-DHAVE_ZLIB" .out.txt || fail "make: zlib not compiled in: $(content .out.txt)"
grep -q -- " -lz -lexpat" .out.txt || fail "make: link line: $(content .out.txt)"
check "run" 0 "round trip ok, expat ok
" "" b/squeeze "some text to squeeze"

run make -C b install
status_is "install" 0
check "installed run" 0 "round trip ok, expat ok
" "" "$prefix/bin/squeeze" "again"

(cd b && plon ../src) >again.log 2>&1 || fail "second configure: $(content again.log)"
is_text again.log "-- Configuring done
-- Generating done
-- Build files have been written to: $PWD/b
" || fail "second configure: $(content again.log)"
run make -C b
status_is "make again" 0
grep -q "Building C object" .out.txt && fail "make again rebuilt: $(content .out.txt)"

finish
