# try_compile builds through a nested configure and the makefiles: a passing and a failing
# source give TRUE and FALSE with the build output captured, the try-compile configuration
# reaches the compile line unless a cache argument overrides it, and a test project that
# needs a language the outer run did not enable is a fatal error of the outer project.
. "$TESTS/e2e/compilers/lib.sh"

configure
ok "configure"
out_has "configure" "-- good=TRUE bad=FALSE debug=TRUE release=TRUE"
grep -q "^Change Dir: $PWD/build/PlonFiles/PlonTmp\$" build/good.txt || fail "good: [$(content build/good.txt)]"
grep -q "^Run Build Command:" build/good.txt || fail "good: no build command"
grep -q "undeclared_thing" build/bad.txt || fail "bad: [$(content build/bad.txt)]"
grep -q "bad.c.o] Error" build/bad.txt || fail "bad: no make error [$(content build/bad.txt)]"
grep -q -- " -g .*-c .*good.c" build/debug.txt || fail "debug: [$(content build/debug.txt)]"
grep -q -- " -O3 -DNDEBUG .*-c .*good.c" build/release.txt ||
  fail "release: [$(content build/release.txt)]"
grep -q -- " -g " build/release.txt && fail "release: the Debug flags stayed"
grep -qx "GOOD:INTERNAL=TRUE" build/PlonCache.txt || fail "cache: no GOOD entry"

# The nested project names its language in project(); C is ready, CXX is not.
configure -DNESTED_LANGUAGE=C
ok "nested C"
out_has "nested C" "-- after the nested project"
configure -DNESTED_LANGUAGE=CXX
status_is "nested CXX" 1
err_has "nested CXX" "The test project needs language CXX which is not enabled."
finish
