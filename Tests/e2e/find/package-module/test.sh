# find_package in module mode: the variables a find module receives (version parts, EXACT,
# REQUIRED, QUIET, COMPONENTS) and their restoration afterwards, the global properties of
# found and missing packages, the version argument's forms, a module calling find_package for
# its own package, NO_POLICY_SCOPE, and the argument errors.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p mods
cat >mods/FindFoo.plon <<'X'
set(seen)
foreach(s "" _MAJOR _MINOR _PATCH _TWEAK _COUNT _EXACT)
  list(APPEND seen "VERSION${s}=${Foo_FIND_VERSION${s}}")
endforeach()
message(STATUS "module: ${seen} REQUIRED=${Foo_FIND_REQUIRED} QUIETLY=${Foo_FIND_QUIETLY} COMPONENTS=${Foo_FIND_COMPONENTS} a=${Foo_FIND_REQUIRED_a} b=${Foo_FIND_REQUIRED_b} MODULE=${Foo_FIND_MODULE}")
set(Foo_FOUND TRUE)
X
cat >mods/FindBar.plon <<'X'
set(BAR_FOUND ${BAR_SHOULD_BE_FOUND})
X
cat >mods/FindNest.plon <<'X'
find_package(Nest NO_MODULE QUIET NO_DEFAULT_PATH)
message(STATUS "inner: ${Nest_FIND_VERSION} ${Nest_FIND_VERSION_EXACT}")
X
cat >mods/FindPol.plon <<'X'
plon_policy(SET PLP0001 NEW)
X
printf 'set(X\n' >mods/FindBroken.plon

cat >module.plon <<'X'
plon_policy(SET PLP0011 NEW)
set(PLON_MODULE_PATH "${PLON_CURRENT_LIST_DIR}/mods")
set(Foo_FIND_REQUIRED_a "outer a")
set(Foo_FIND_MODULE "outer module")
find_package(Foo 1.2 EXACT REQUIRED a b)
foreach(v Foo_FIND_VERSION Foo_FIND_VERSION_MAJOR Foo_FIND_VERSION_EXACT Foo_FIND_REQUIRED
          Foo_FIND_REQUIRED_a Foo_FIND_REQUIRED_b Foo_FIND_COMPONENTS Foo_FIND_MODULE)
  if(DEFINED ${v})
    message(STATUS "after: ${v}=${${v}}")
  endif()
endforeach()
get_property(req GLOBAL PROPERTY _PLON_Foo_REQUIRED_VERSION)
message(STATUS "required version [${req}]")
unset(Foo_FIND_REQUIRED_a)
find_package(Foo REQUIRED 1.2)
find_package(Foo QUIET COMPONENTS a a)
if(NOT DEFINED Foo_FIND_REQUIRED_a)
  message(STATUS "a component given twice leaves nothing behind")
endif()
find_package(Foo 1.2.3.4.5)
find_package(Foo 1..2)
find_package(Foo .5)
get_property(req GLOBAL PROPERTY _PLON_Foo_REQUIRED_VERSION)
message(STATUS "required version [${req}]")
find_package(Bar)
find_package(Bar QUIET)
set(BAR_SHOULD_BE_FOUND 1)
find_package(Bar QUIET)
find_package(Nest 3.1 EXACT)
foreach(p PACKAGES_FOUND PACKAGES_NOT_FOUND ENABLED_FEATURES DISABLED_FEATURES)
  get_property(v GLOBAL PROPERTY ${p})
  message(STATUS "${p}=${v}")
endforeach()
plon_policy(SET PLP0001 OLD)
find_package(Pol)
plon_policy(GET PLP0001 own)
find_package(Pol NO_POLICY_SCOPE)
plon_policy(GET PLP0001 shared)
message(STATUS "policy scope: ${own} ${shared}")
X
check "module mode" 0 "-- module: VERSION=1.2;VERSION_MAJOR=1;VERSION_MINOR=2;VERSION_PATCH=0;VERSION_TWEAK=0;VERSION_COUNT=2;VERSION_EXACT=1 REQUIRED=1 QUIETLY= COMPONENTS=a;b a=1 b=1 MODULE=1
-- after: Foo_FIND_REQUIRED_a=outer a
-- required version [== 1.2]
-- module: VERSION=;VERSION_MAJOR=;VERSION_MINOR=;VERSION_PATCH=;VERSION_TWEAK=;VERSION_COUNT=;VERSION_EXACT= REQUIRED=1 QUIETLY= COMPONENTS=1.2 a= b= MODULE=1
-- module: VERSION=;VERSION_MAJOR=;VERSION_MINOR=;VERSION_PATCH=;VERSION_TWEAK=;VERSION_COUNT=;VERSION_EXACT= REQUIRED= QUIETLY=1 COMPONENTS=a;a a=1 b= MODULE=1
-- a component given twice leaves nothing behind
-- module: VERSION=1.2.3.4.5;VERSION_MAJOR=1;VERSION_MINOR=2;VERSION_PATCH=3;VERSION_TWEAK=4;VERSION_COUNT=4;VERSION_EXACT=0 REQUIRED= QUIETLY= COMPONENTS= a= b= MODULE=1
-- module: VERSION=1..2;VERSION_MAJOR=1;VERSION_MINOR=0;VERSION_PATCH=0;VERSION_TWEAK=0;VERSION_COUNT=1;VERSION_EXACT=0 REQUIRED= QUIETLY= COMPONENTS= a= b= MODULE=1
-- module: VERSION=.5;VERSION_MAJOR=0;VERSION_MINOR=0;VERSION_PATCH=0;VERSION_TWEAK=0;VERSION_COUNT=0;VERSION_EXACT=0 REQUIRED= QUIETLY= COMPONENTS= a= b= MODULE=1
-- required version [>= .5]
-- inner: 3.1 1
-- PACKAGES_FOUND=Foo;Bar
-- PACKAGES_NOT_FOUND=Bar;Nest
-- ENABLED_FEATURES=Foo
-- DISABLED_FEATURES=Bar;Nest
-- policy scope: OLD NEW
" "" module.plon

# EXACT without a version is dropped with an author warning.
printf 'set(PLON_MODULE_PATH "${PLON_CURRENT_LIST_DIR}/mods")\nfind_package(Foo EXACT)\n' >exact.plon
run plon -P exact.plon
status_is "EXACT alone" 0
stdout_is "EXACT alone" "-- module: VERSION=;VERSION_MAJOR=;VERSION_MINOR=;VERSION_PATCH=;VERSION_TWEAK=;VERSION_COUNT=;VERSION_EXACT= REQUIRED= QUIETLY= COMPONENTS= a= b= MODULE=1
"
has_text .err.txt "Ignoring EXACT since no version is requested." || fail "EXACT alone: [$(content .err.txt)]"

# Options only config mode knows skip the module even though it exists.
printf 'set(PLON_MODULE_PATH "${PLON_CURRENT_LIST_DIR}/mods")\nfind_package(Foo NAMES Foo QUIET NO_DEFAULT_PATH)\nmessage(STATUS "found=${Foo_FOUND}")\n' >names.plon
check "NAMES skips the module" 0 "-- found=0
" "" names.plon

# Argument errors, and a module that cannot be read, fail the call.
for c in 'version twice|find_package(Foo 1.2 1.3)|find_package called with invalid argument "1.3"' \
  'stray word|find_package(Foo QUIET word)|find_package called with invalid argument "word"' \
  'no arguments|find_package()|find_package called with incorrect number of arguments' \
  'CONFIGS path|find_package(Foo CONFIGS sub/FooConfig.plon)|find_package given CONFIGS option followed by invalid file name "sub/FooConfig.plon".  The names given must be file names without a path and with a ".plon" extension.' \
  'CONFIGS extension|find_package(Foo CONFIGS Foo.txt)|find_package given CONFIGS option followed by invalid file name "Foo.txt".' \
  'CONFIGS case|find_package(Foo CONFIGS FooConfig.PLON)|find_package given CONFIGS option followed by invalid file name "FooConfig.PLON".' \
  'broken module|find_package(Broken)|find_package Error reading Plon code from'; do
  label=${c%%|*}
  rest=${c#*|}
  printf 'set(PLON_MODULE_PATH "${PLON_CURRENT_LIST_DIR}/mods")\n%s\n' "${rest%%|*}" >err.plon
  run plon -P err.plon
  [ "$status" = 1 ] || fail "$label: status $status"
  has_text .err.txt "${rest#*|}" || fail "$label: [$(content .err.txt)]"
done

finish
