# Object names of one directory never collide: ../common.c and __/common.c of the same target
# would both be __/common.c.o; both are compiled and linked.  Definitions reach the compiler
# as one word each, with "$" and make references kept literal; a function-style definition and
# a name that is not an identifier are dropped with a warning.
. "$TESTS/e2e/makefiles/lib.sh"

configure
status_is "configure" 0
grep -qF "Plon is dropping a preprocessor definition: BAD NAME=1" .out.txt .err.txt ||
  fail "configure: no warning for BAD NAME [$(content .out.txt)] [$(content .err.txt)]"
grep -qF "Plon is dropping a preprocessor definition: F(x)=x" .out.txt .err.txt ||
  fail "configure: no warning for F(x) [$(content .out.txt)] [$(content .err.txt)]"
mk
status_is "build" 0
[ -f build/sub/PlonFiles/app.dir/__/common.c.o ] && [ -f build/sub/PlonFiles/app.dir/__/common_1.c.o ] ||
  fail "objects: [$(cd build/sub/PlonFiles/app.dir && find . -name '*.o' | sort)]"
run build/sub/app
status_is "run" 0
stdout_is "run" "1 2 two words \$HOME \$(PATH)
"
finish
