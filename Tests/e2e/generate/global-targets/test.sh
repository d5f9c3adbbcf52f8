# The build tool's own targets that every build directory receives: which exist when, and
# what the component list says.
. "$TESTS/e2e/makefiles/lib.sh"

# help_targets [DIR]: the targets "make help" lists in build/DIR, one a line.
help_targets()
{
  MKDIR=${1:-} mk help
  sed -n 's/^\.\.\. \([^ ]*\).*/\1/p' .out.txt | tr '\n' ' '
}

configure
ok "plain"
[ "$(help_targets)" = "all clean depend edit_cache rebuild_cache subt " ] ||
  fail "plain: [$(help_targets)]"
# Testing enabled only below the top directory makes no test target.
[ "$(help_targets sub)" = "all clean depend edit_cache rebuild_cache subt " ] ||
  fail "plain, sub: [$(help_targets sub)]"

configure -DWITH_INSTALL=ON -DWITH_TESTS=ON
ok "install and tests"
[ "$(help_targets)" = "all clean depend edit_cache install install/local list_install_components rebuild_cache test subt " ] ||
  fail "install and tests: [$(help_targets)]"
[ "$(help_targets sub)" = "all clean depend edit_cache install install/local list_install_components rebuild_cache subt test " ] ||
  fail "install and tests, sub: [$(help_targets sub)]"
mk list_install_components
ok "component list"
# A rule without a component installs the "Unspecified" one; names in byte order.
out_has "component list" 'Available install components are: "Unspecified" "a" "b"'

# The packager targets follow their configuration files; install/strip follows PLON_STRIP.
: >build/BundoConfig.plon
: >build/BundoSourceConfig.plon
configure -DPLON_STRIP=OFF
ok "packaging"
[ "$(help_targets)" = "all clean depend edit_cache install install/local install/strip list_install_components package package_source rebuild_cache test subt " ] ||
  fail "packaging: [$(help_targets)]"
configure -DPLON_STRIP=strip-NOTFOUND
[ "$(help_targets)" = "all clean depend edit_cache install install/local list_install_components package package_source rebuild_cache test subt " ] ||
  fail "strip not found: [$(help_targets)]"

mk rebuild_cache
ok "rebuild_cache"
out_has "rebuild_cache" "-- Configuring done" "-- Generating done"
finish
