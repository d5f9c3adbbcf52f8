# project(P C): the C compiler is found, identified and tested on the first configure, its
# facts are stored in the build tree, and the second configure reads them without testing
# the compiler again.  The project builds with make.  A compiler given by name is found on
# the PATH, one given by a relative path from where plon was started.  An archiver given as
# PLON_AR is used.
. "$TESTS/e2e/compilers/lib.sh"

configure
ok "first configure"
out_has "first configure" \
  "-- Check for working C compiler: $(command -v cc)" \
  "-- Check for working C compiler: $(command -v cc) -- works" \
  "-- Detecting C compiler ABI info - done" \
  "-- void* has 8 bytes; C links $(compiler_fact C PLON_C_IMPLICIT_LINK_LIBRARIES)"
grep -qx -- "-- The C compiler identification is GNU $(gcc -dumpfullversion)" .out.txt ||
  fail "identification: [$(content .out.txt)]"
[ "$(compiler_fact C PLON_C_COMPILER_ID)" = GNU ] || fail "stored id"
[ "$(compiler_fact C PLON_SIZEOF_VOID_P)" = 8 ] || fail "stored pointer size"
case ";$(compiler_fact C PLON_C_IMPLICIT_LINK_LIBRARIES);" in
  *";c;"*) ;;
  *) fail "implicit libraries lack c: [$(compiler_fact C PLON_C_IMPLICIT_LINK_LIBRARIES)]" ;;
esac
[ -n "$(compiler_fact C PLON_C_IMPLICIT_LINK_DIRECTORIES)" ] || fail "no implicit directories"
grep -q "^PLON_C_COMPILER:FILEPATH=$(command -v cc)\$" build/PlonCache.txt ||
  fail "cache: [$(grep PLON_C_COMPILER build/PlonCache.txt)]"
[ -d build/PlonFiles/CompilerIdC ] || fail "no identification directory"

mk
status_is "make" 0
[ "$(build/hello)" = "hello from C" ] || fail "hello: [$(build/hello)]"

# The second configure reads PlonFiles/PlonCCompiler.plon: no identification, no test.
touch build/PlonFiles/CompilerIdC/stamp
configure
ok "second configure"
out_lacks "second configure" "identification" "Check for working" "Detecting"
out_has "second configure" "-- void* has 8 bytes; C links $(compiler_fact C PLON_C_IMPLICIT_LINK_LIBRARIES)"
[ -f build/PlonFiles/CompilerIdC/stamp ] || fail "the compiler was identified again"

# A stored compiler file that is gone makes the next configure determine the compiler again.
rm build/PlonFiles/PlonCCompiler.plon
configure
ok "configure without the stored file"
out_has "configure without the stored file" "-- The C compiler identification is GNU $(gcc -dumpfullversion)"
[ -f build/PlonFiles/PlonCCompiler.plon ] || fail "the compiler file was not written again"

# A compiler named without a path on the command line is looked up on the PATH and cached
# with its full path.
fresh
configure -DPLON_C_COMPILER=clang
ok "compiler by name"
out_has "compiler by name" "-- The C compiler identification is Clang $(clang -dumpversion)"
[ "$(compiler_fact C PLON_C_COMPILER)" = "$(command -v clang)" ] || fail "compiler by name: stored"
grep -qx "PLON_C_COMPILER:FILEPATH=$(command -v clang)" build/PlonCache.txt ||
  fail "compiler by name: cache [$(grep PLON_C_COMPILER: build/PlonCache.txt)]"

# A compiler named by a relative path, from the environment or on the command line, is taken
# from the directory plon was started in, as a shell takes it, also when that is not the build
# tree (-H and -B name the trees), and cached in full: it builds, and the next configure keeps
# it (no change of compiler, no new cache).
printf '#!/bin/sh\nexec gcc "$@"\n' >plain-gcc
chmod +x plain-gcc
# label | CC | the directory plon is started in | its arguments
rows="by CC|../plain-gcc|build|../src
on the command line||build|-DPLON_C_COMPILER=../plain-gcc ../src
by CC, plon started above the build tree|./plain-gcc|.|-Hsrc -Bbuild"
while IFS='|' read -r label cc where args; do
  label="relative compiler $label"
  fresh
  (cd "$where" && CC=$cc plon $args) >.out.txt 2>.err.txt
  status=$?
  ok "$label: first configure"
  out_has "$label: first configure" "-- The C compiler identification is GNU $(gcc -dumpfullversion)"
  grep -qx "PLON_C_COMPILER:FILEPATH=$top/plain-gcc" build/PlonCache.txt ||
    fail "$label: cache [$(grep PLON_C_COMPILER: build/PlonCache.txt)]"
  mk
  status_is "$label: make" 0
  [ "$(build/hello)" = "hello from C" ] || fail "$label: hello says [$(build/hello)]"
  CC=../plain-gcc configure
  ok "$label: second configure"
  out_lacks "$label: second configure" "identification" "Check for working"
done <<<"$rows"

# An archiver given as PLON_AR makes the static libraries, not the compiler's own archiver.
printf '#!/bin/sh\necho "$*" >>"%s/ar.log"\nexec ar "$@"\n' "$PWD" >my-ar
chmod +x my-ar
fresh
configure "-DPLON_AR=$PWD/my-ar"
ok "given archiver"
[ -z "$(compiler_fact C PLON_C_COMPILER_AR)" ] || fail "given archiver: compiler's archiver kept"
mk
status_is "given archiver: make" 0
[ "$(content ar.log)" = "cr libgreet.a PlonFiles/greet.dir/greet.c.o" ] ||
  fail "given archiver: calls [$(content ar.log)]"
[ "$(build/hello)" = "hello from C" ] || fail "given archiver: hello says [$(build/hello)]"
finish
