# find_package in config mode over fixture prefixes: the directory layouts under a prefix
# (plon/, <name>*/, lib|share/plon/<name>*/, lib64 only when asked for, frameworks and bundles
# as plain directories), PATH_SUFFIXES, CONFIGS, ignored directories, re-rooting, the groups of
# prefixes in their order with the NO_* options, <name>_DIR as a cache entry or variable, the
# not-found messages (warning, REQUIRED, QUIET, NO_MODULE), a configuration file that cannot be
# read, the debug output and the upper-case compatibility of version 1.6.
. "$TESTS/e2e/commands/flow-lib.sh"

T=$PWD
config()
{
  mkdir -p "$(dirname "$1")"
  : >"$1"
}
config lay/p1/FooConfig.plon
config lay/p2/PLON/foo-config.plon
config lay/p3/foo-1.2/FooConfig.plon
config lay/p4/FOOBAR/plon/FooConfig.plon
config lay/p5/lib/plon/foo-2/FooConfig.plon
config lay/p6/share/Foo/FooConfig.plon
config lay/p7/share/foo/Plon/FooConfig.plon
config lay/p8/lib/PLON/Foo/FooConfig.plon
config lay/p9/lib64/foo/FooConfig.plon
config lay/p10/plon/FooConfig.plon
config lay/p10/FooConfig.plon
config lay/p11/foo/x/y/FooConfig.plon
config lay/p12/other.plon
config lay/p13/foo.FRAMEWORK/Versions/A/Resources/FooConfig.plon
config lay/p14/Foo.app/Contents/Resources/FooConfig.plon
config "root$T/lay/p15/FooConfig.plon"
mkdir -p lay/p15
printf 'set(Foo_LOADED_HERE 1)\nset(Foo_FOUND "set by the file")\n' >lay/p1/FooConfig.plon

cat >layouts.plon <<'X'
set(T "${PLON_CURRENT_LIST_DIR}")
macro(show label)
  unset(Foo_DIR CACHE)
  find_package(Foo QUIET NO_DEFAULT_PATH ${ARGN})
  string(REPLACE "${T}/lay/" "" shown "${Foo_CONFIG}")
  message(STATUS "${label} ${Foo_FOUND} [${shown}]")
endmacro()
foreach(p p1 p2 p3 p4 p5 p6 p7 p8 p9 p10 p12 p13 p14)
  show(${p} PATHS ${T}/lay/${p})
endforeach()
show(loaded PATHS ${T}/lay/p1)
message(STATUS "loaded in the caller's scope: ${Foo_LOADED_HERE}")
show(suffix PATHS ${T}/lay/p11 PATH_SUFFIXES /x/y/)
show(configs PATHS ${T}/lay/p12 CONFIGS nothere.plon other.plon)
show(names PATHS ${T}/lay/p4 NAMES Bar FOOB CONFIGS FooConfig.plon)
set(PLON_IGNORE_PATH "${T}/lay/p1;${T}/lay/p2")
show(ignored PATHS ${T}/lay/p1 ${T}/lay/p3)
show(ignored-parent PATHS ${T}/lay/p2)
unset(PLON_IGNORE_PATH)
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS ON)
set(PLON_SIZEOF_VOID_P 8)
show(lib64 PATHS ${T}/lay/p9)
set(PLON_FIND_FRAMEWORK ONLY)
show(framework PATHS ${T}/lay/p13)
show(framework-only PATHS ${T}/lay/p1)
unset(PLON_FIND_FRAMEWORK)
set(PLON_FIND_APPBUNDLE LAST)
show(bundle PATHS ${T}/lay/p14)
unset(PLON_FIND_APPBUNDLE)
set(PLON_FIND_ROOT_PATH "${T}/root")
show(rooted PATHS ${T}/lay/p15)
show(rooted-never PATHS ${T}/lay/p15 NO_PLON_FIND_ROOT_PATH)
X
check "layouts" 0 "-- p1 1 [p1/FooConfig.plon]
-- p2 1 [p2/PLON/foo-config.plon]
-- p3 1 [p3/foo-1.2/FooConfig.plon]
-- p4 1 [p4/FOOBAR/plon/FooConfig.plon]
-- p5 1 [p5/lib/plon/foo-2/FooConfig.plon]
-- p6 1 [p6/share/Foo/FooConfig.plon]
-- p7 1 [p7/share/foo/Plon/FooConfig.plon]
-- p8 0 []
-- p9 0 []
-- p10 1 [p10/FooConfig.plon]
-- p12 0 []
-- p13 0 []
-- p14 0 []
-- loaded 1 [p1/FooConfig.plon]
-- loaded in the caller's scope: 1
-- suffix 1 [p11/foo/x/y/FooConfig.plon]
-- configs 1 [p12/other.plon]
-- names 1 [p4/FOOBAR/plon/FooConfig.plon]
-- ignored 1 [p3/foo-1.2/FooConfig.plon]
-- ignored-parent 1 [p2/PLON/foo-config.plon]
-- lib64 1 [p9/lib64/foo/FooConfig.plon]
-- framework 1 [p13/foo.FRAMEWORK/Versions/A/Resources/FooConfig.plon]
-- framework-only 0 []
-- bundle 1 [p14/Foo.app/Contents/Resources/FooConfig.plon]
-- rooted 1 [$T/rootp15/FooConfig.plon]
-- rooted-never 0 []
" "" layouts.plon

# The groups of prefixes in their order: PLON variables, the environment (<name>_DIR first),
# HINTS, PATH (without its bin), the user registry, the platform's variables, PATHS.
for g in g1 g2 g3 g4 g5 g6 g7 g8; do
  config grp/$g/FooConfig.plon
done
mkdir -p grp/g5/bin home/.plon/packages/Foo
printf '%s\n' "$T/grp/g6" >home/.plon/packages/Foo/entry
cat >groups.plon <<'X'
set(T "${PLON_CURRENT_LIST_DIR}")
set(PLON_PREFIX_PATH "${T}/grp/g1")
set(PLON_SYSTEM_PREFIX_PATH "${T}/grp/g7")
macro(show label)
  unset(Foo_DIR CACHE)
  find_package(Foo QUIET ${ARGN})
  string(REPLACE "${T}/grp/" "" shown "${Foo_CONFIG}")
  message(STATUS "${label} [${shown}]")
endmacro()
show(all HINTS ${T}/grp/g4 PATHS ${T}/grp/g8)
show(env HINTS ${T}/grp/g4 PATHS ${T}/grp/g8 NO_PLON_PATH)
show(hints HINTS ${T}/grp/g4 PATHS ${T}/grp/g8 NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH)
show(path PATHS ${T}/grp/g8 NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH)
show(registry PATHS ${T}/grp/g8 NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH NO_SYSTEM_ENVIRONMENT_PATH)
show(system PATHS ${T}/grp/g8 NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH NO_SYSTEM_ENVIRONMENT_PATH NO_PLON_PACKAGE_REGISTRY)
show(paths PATHS ${T}/grp/g8 NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH NO_SYSTEM_ENVIRONMENT_PATH NO_PLON_PACKAGE_REGISTRY NO_PLON_SYSTEM_PATH)
show(no-default HINTS ${T}/grp/g4 PATHS ${T}/grp/g8 NO_DEFAULT_PATH)
X
HOME=$T/home Foo_DIR=$T/grp/g2 PLON_PREFIX_PATH=$T/grp/g3 PATH=$T/grp/g5/bin:$PATH \
  run plon -P groups.plon
status_is "groups" 0
stdout_is "groups" "-- all [g1/FooConfig.plon]
-- env [g2/FooConfig.plon]
-- hints [g4/FooConfig.plon]
-- path [g5/FooConfig.plon]
-- registry [g6/FooConfig.plon]
-- system [g7/FooConfig.plon]
-- paths [g8/FooConfig.plon]
-- no-default [g4/FooConfig.plon]
"
HOME=$T/home PLON_PREFIX_PATH=$T/grp/g3 run plon -P groups.plon
stdout_is "environment prefix" "-- all [g1/FooConfig.plon]
-- env [g3/FooConfig.plon]
-- hints [g4/FooConfig.plon]
-- path [g6/FooConfig.plon]
-- registry [g6/FooConfig.plon]
-- system [g7/FooConfig.plon]
-- paths [g8/FooConfig.plon]
-- no-default [g4/FooConfig.plon]
"

# <name>_DIR: a cached or plain variable naming a directory with the file is used without a
# search (also relative to the current source directory); one without the file is searched
# over and replaced by "<name>_DIR-NOTFOUND".
cat >dir.plon <<'X'
set(T "${PLON_CURRENT_LIST_DIR}")
set(Foo_DIR "${T}/lay/p3/foo-1.2" CACHE PATH "mine")
find_package(Foo NO_DEFAULT_PATH)
message(STATUS "cached: ${Foo_FOUND} $CACHE{Foo_DIR}")
unset(Foo_DIR CACHE)
set(Foo_DIR lay/p1)
find_package(Foo NO_DEFAULT_PATH)
message(STATUS "relative: ${Foo_FOUND} ${Foo_CONFIG}")
unset(Foo_DIR)
set(Foo_DIR "${T}/lay" CACHE PATH "")
find_package(Foo QUIET NO_DEFAULT_PATH PATHS ${T}/lay/p6)
message(STATUS "searched: ${Foo_FOUND} $CACHE{Foo_DIR}")
find_package(Foo QUIET NO_DEFAULT_PATH PATHS ${T}/nothing)
message(STATUS "kept: ${Foo_FOUND} $CACHE{Foo_DIR}")
unset(Foo_DIR CACHE)
find_package(Foo QUIET NO_DEFAULT_PATH PATHS ${T}/nothing)
message(STATUS "missing: ${Foo_FOUND} $CACHE{Foo_DIR} [${Foo_CONFIG}]")
X
check "Foo_DIR" 0 "-- cached: 1 $T/lay/p3/foo-1.2
-- relative: 1 $T/lay/p1/FooConfig.plon
-- searched: 1 $T/lay/p6/share/Foo
-- kept: 1 $T/lay/p6/share/Foo
-- missing: 0 Foo_DIR-NOTFOUND []
" "" dir.plon

# Messages of a package that is not found (options of config mode only also drop the module
# from the message).
cat >msg.plon <<'X'
find_package(Foo ${ARGS})
message(STATUS "after: ${Foo_FOUND}")
X
run plon -P msg.plon
status_is "warning" 0
has_text .err.txt "Could not find module FindFoo.plon or a configuration file for package Foo.
Adjust PLON_MODULE_PATH to find FindFoo.plon or set Foo_DIR to the directory containing a Plon configuration file for Foo.  The file will have one of the following names:
FooConfig.plon
foo-config.plon" || fail "warning: [$(content .err.txt)]"
has_text .err.txt "Plon Warning at msg.plon:1 (find_package)" || fail "warning kind: [$(content .err.txt)]"
stdout_is "warning" "-- after: 0
"
sed -i 's/${ARGS}/NO_MODULE CONFIGS one.plon/' msg.plon
run plon -P msg.plon
has_text .err.txt "Could not find a configuration file for package Foo.
Set Foo_DIR to the directory containing a Plon configuration file for Foo.  The file will be called one.plon" ||
  fail "NO_MODULE: [$(content .err.txt)]"
sed -i 's/NO_MODULE CONFIGS one.plon/QUIET/' msg.plon
check "QUIET" 0 "-- after: 0
" "" msg.plon
sed -i 's/QUIET/QUIET REQUIRED/' msg.plon
run plon -P msg.plon
status_is "REQUIRED" 1
has_text .err.txt "Plon Error at msg.plon:1 (find_package): Could not find module FindFoo.plon" ||
  fail "REQUIRED: [$(content .err.txt)]"

# A configuration file that cannot be read fails the call; the directory stays cached.
mkdir -p bad
printf 'set(X\n' >bad/FooConfig.plon
printf 'find_package(Foo NO_DEFAULT_PATH PATHS "${PLON_CURRENT_LIST_DIR}/bad")\n' >bad.plon
run plon -P bad.plon
status_is "unreadable config" 1
has_text .err.txt "find_package Error reading Plon code from \"$T/bad/FooConfig.plon\"." ||
  fail "unreadable config: [$(content .err.txt)]"

# Debug mode prints every prefix and candidate before it is tested.
printf 'set(PLON_FIND_DEBUG_MODE ON)\nfind_package(Foo QUIET NO_DEFAULT_PATH PATHS "${PLON_CURRENT_LIST_DIR}/lay/p1" CONFIGS FooConfig.plon)\n' >debug.plon
check "debug" 0 "" "Checking prefix [$T/lay/p1/]
Checking file [$T/lay/p1/FooConfig.plon]
" debug.plon

# Compatibility with 1.6: the upper-case FOO_DIR is taken and FOO_FOUND set; without it,
# reading FOO_DIR while it is undefined after a call explains the change.
cat >upper.plon <<'X'
plon_policy(SET PLP0001 OLD)
set(PLON_BACKWARDS_COMPATIBILITY 1.6)
set(FOO_DIR "${PLON_CURRENT_LIST_DIR}/lay/p1")
find_package(Foo)
message(STATUS "1.6: ${Foo_FOUND} ${FOO_FOUND} ${FOO_DIR}")
X
check "upper case" 0 "-- 1.6: 1 1 $T/lay/p1
" "" upper.plon
cat >upper2.plon <<'X'
find_package(Foo QUIET NO_DEFAULT_PATH)
message(STATUS "read [${FOO_DIR}]")
X
run plon -P upper2.plon
[ "$status" != 0 ] || fail "upper-case read: status 0"
has_text .err.txt "Plon Error: An attempt was made to access a variable: FOO_DIR that has not been defined. This variable is created by the FIND_PACKAGE command." ||
  fail "upper-case read: [$(content .err.txt)]"

finish
