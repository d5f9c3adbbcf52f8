# plon_depends with a generator that is not registered ends with 1 and says nothing.
. "$TESTS/e2e/toolmode/lib.sh"
mkdir -p src build
check "unknown generator, 4 operands" 1 "" "" plon -E plon_depends "No Such Generator" src src build/DependInfo.plon
check "unknown generator, 7 operands" 1 "" "" plon -E plon_depends "No Such Generator" src src build build build/DependInfo.plon --color=
check_usage "three operands" plon -E plon_depends "Unix Makefiles" src src
finish
