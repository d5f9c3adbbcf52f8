# A second configure by the same driver (after a cache rebuild) starts without the install
# components and the install target of the first one.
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
finish
