# A second configure by the same driver (after a cache rebuild) starts without the install
# components, the install target and the languages of the first one.
. "$TESTS/e2e/makefiles/lib.sh"

configure -DNEXT=quiet
status_is "rebuild without install" 0
grep -q "STAGE= quiet" .err.txt .out.txt || fail "no rebuild message: [$(content .err.txt)]"
mk help
out_lacks "rebuild without install" "install" "list_install_components"

rm -rf build
mkdir build
configure -DNEXT=installs
status_is "rebuild with another component" 0
mk list_install_components
ok "component list"
out_has "component list" 'Available install components are: "second"'
# The C of the first configure is gone: the second one (whose project enables no language)
# cannot link a C library.
rm -rf build
mkdir build
configure -DNEXT=probe
status_is "languages of the first configure" 1
grep -q 'Cannot determine link language for target "probe"' .err.txt ||
  fail "languages of the first configure: [$(content .err.txt)]"
finish
