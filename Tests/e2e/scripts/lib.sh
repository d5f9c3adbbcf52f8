# Helpers of the export cases: a package whose shared library foo links the static library bar
# (foo() returns 42), and a consumer project user/ whose program prints "user <foo()>"; each
# case sources this file and ends with "finish".
. "$TESTS/e2e/lib.sh"

# pkg_project: pkg/ with the sources and the head of a PlonLists.txt that builds bar and foo
# (version 1.2, SOVERSION 1), for the case to append its own lines to; user/ with user.c.
pkg_project()
{
  mkdir -p pkg user
  printf 'int bar(void) { return 40; }\n' >pkg/bar.c
  printf 'int bar(void);\nint foo(void) { return bar() + 2; }\n' >pkg/foo.c
  cat >pkg/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(Pkg C)
add_library(bar STATIC bar.c)
add_library(foo SHARED foo.c)
set_target_properties(foo PROPERTIES VERSION 1.2 SOVERSION 1)
target_link_libraries(foo bar)
X
  printf '#include <stdio.h>\nint foo(void);\nint main(void) { printf("user %%d\\n", foo()); return 0; }\n' >user/user.c
}

# consumer_runs LIBDIR ARGS...: configures user/ (its PlonLists.txt written by the case) in
# user-build with plon ARGS and builds it; the program, run with the package's libraries from
# LIBDIR, prints "user 42".  The configure and build output stay in .out.txt.
consumer_runs()
{
  local libdir=$1
  shift
  mkdir -p user-build
  (cd user-build && plon "$@" ../user && make) >.out.txt 2>.err.txt
  status=$?
  status_is "consumer" 0
  [ "$(LD_LIBRARY_PATH=$libdir user-build/user)" = "user 42" ] || fail "consumer runs"
}
