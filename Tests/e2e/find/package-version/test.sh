# find_package version files: "<config>-version.plon" before "<config>Version.plon", the
# request they see, EXACT and compatible answers, UNSUITABLE, candidates without a version
# file, the version variables of the accepted file, the considered lists, and the not-found
# message naming every rejected candidate with its version.
. "$TESTS/e2e/commands/flow-lib.sh"

T=$PWD
# version_file FILE VERSION: a version file that is exact for an equal request and compatible
# for any request not above its version, and says what it was asked.
version_file()
{
  cat >"$1" <<X
message(STATUS "asked: [\${PACKAGE_FIND_NAME}] [\${PACKAGE_FIND_VERSION}] \${PACKAGE_FIND_VERSION_MAJOR}.\${PACKAGE_FIND_VERSION_MINOR}.\${PACKAGE_FIND_VERSION_PATCH}.\${PACKAGE_FIND_VERSION_TWEAK} count \${PACKAGE_FIND_VERSION_COUNT} [\${PACKAGE_VERSION}]")
set(PACKAGE_VERSION $2)
if(PACKAGE_FIND_VERSION STREQUAL PACKAGE_VERSION)
  set(PACKAGE_VERSION_EXACT TRUE)
endif()
if(NOT PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
set(LEAK 1)
X
}
mkdir -p v1 v2 v3 v4
: >v1/FooConfig.plon
version_file v1/FooConfig-version.plon 1.0
printf 'set(PACKAGE_VERSION_UNSUITABLE TRUE)\nmessage(STATUS "second version file read")\n' >v1/FooConfigVersion.plon
printf 'set(Foo_VERSION_MINOR "changed by the file")\n' >v2/foo-config.plon
version_file v2/foo-configVersion.plon 2.0.1
: >v3/FooConfig.plon
printf 'set(PACKAGE_VERSION 9)\nset(PACKAGE_VERSION_UNSUITABLE TRUE)\nset(PACKAGE_VERSION_EXACT TRUE)\n' >v3/FooConfig-version.plon
: >v4/FooConfig.plon

cat >ver.plon <<'X'
set(T "${PLON_CURRENT_LIST_DIR}")
set(PACKAGE_VERSION caller)
macro(show label)
  unset(Foo_DIR CACHE)
  find_package(Foo ${ARGN} QUIET NO_DEFAULT_PATH)
  set(parts)
  foreach(s "" _MAJOR _MINOR _PATCH _TWEAK _COUNT)
    if(DEFINED Foo_VERSION${s})
      list(APPEND parts "${Foo_VERSION${s}}")
    else()
      list(APPEND parts "-")
    endif()
  endforeach()
  string(REPLACE "${T}/" "" configs "${Foo_CONSIDERED_CONFIGS}")
  string(REPLACE "${T}/" "" config "${Foo_CONFIG}")
  message(STATUS "${label}: ${Foo_FOUND} [${config}] version ${parts} considered ${configs} / ${Foo_CONSIDERED_VERSIONS}")
endmacro()
show(compatible 2.0 PATHS ${T}/v1 ${T}/v2)
show(exact 1.0 EXACT PATHS ${T}/v2 ${T}/v1)
show(not-exact 2.0 EXACT PATHS ${T}/v2)
show(none PATHS ${T}/v1 ${T}/v2)
show(unsuitable PATHS ${T}/v3 ${T}/v4)
show(no-file 1 PATHS ${T}/v4)
message(STATUS "caller's PACKAGE_VERSION [${PACKAGE_VERSION}] LEAK [${LEAK}]")
X
check "versions" 0 "-- asked: [Foo] [2.0] 2.0.0.0 count 2 []
-- asked: [Foo] [2.0] 2.0.0.0 count 2 []
-- compatible: 1 [v2/foo-config.plon] version 2.0.1;2;changed by the file;1;0;3 considered v1/FooConfig.plon;v2/foo-config.plon / 1.0;2.0.1
-- asked: [Foo] [1.0] 1.0.0.0 count 2 []
-- asked: [Foo] [1.0] 1.0.0.0 count 2 []
-- exact: 1 [v1/FooConfig.plon] version 1.0;1;0;0;0;2 considered v2/foo-config.plon;v1/FooConfig.plon / 2.0.1;1.0
-- asked: [Foo] [2.0] 2.0.0.0 count 2 []
-- not-exact: 0 [] version 1.0;1;0;0;0;2 considered v2/foo-config.plon / 2.0.1
-- asked: [Foo] [] 0.0.0.0 count 0 []
-- none: 1 [v1/FooConfig.plon] version 1.0;1;0;0;0;2 considered v1/FooConfig.plon / 1.0
-- unsuitable: 1 [v4/FooConfig.plon] version -;0;0;0;0;0 considered v3/FooConfig.plon;v4/FooConfig.plon / 9;unknown
-- no-file: 0 [] version -;0;0;0;0;0 considered v4/FooConfig.plon / unknown
-- caller's PACKAGE_VERSION [caller] LEAK []
" "" ver.plon

# Not found for the version: a warning that lists the candidates with their versions.
printf 'find_package(Foo 3.0 EXACT NO_DEFAULT_PATH PATHS "%s/v1" "%s/v2" "%s/v4")\n' "$T" "$T" "$T" >miss.plon
run plon -P miss.plon
status_is "no version" 0
has_text .err.txt "Could not find a configuration file for package \"Foo\" that exactly matches requested version \"3.0\".
The following configuration files were considered but not accepted:
$T/v1/FooConfig.plon, version: 1.0
$T/v2/foo-config.plon, version: 2.0.1
$T/v4/FooConfig.plon, version: unknown" || fail "no version: [$(content .err.txt)]"
sed -i 's/ EXACT//' miss.plon
run plon -P miss.plon
has_text .err.txt "that is compatible with requested version \"3.0\"." || fail "compatible wording: [$(content .err.txt)]"

finish
