# PlonPackageConfigHelpers as a library project uses it: the library Gauge installs itself with
# GNUInstallDirs, an export set, a configuration file from configure_package_config_file (path
# variables, set_and_check, check_required_components) and a version file; the installed tree
# is moved elsewhere and a second project still finds it with find_package(Gauge 1.2
# NO_MODULE), builds against it, runs and installs.  Then the version file's answers, mode by
# mode, and the errors of both functions.
. "$TESTS/e2e/lib.sh"
T=$PWD

mkdir b
(cd b && plon -DPLON_INSTALL_PREFIX="$T/prefix" ../gauge && make && make install) >gauge.log 2>&1 ||
  fail "gauge: $(content gauge.log)"
cp b/PlonCache.txt cache.before
run plon b
stdout_is "gauge reconfigure" "-- Configuring done
-- Generating done
-- Build files have been written to: $T/b
"
cmp -s cache.before b/PlonCache.txt || fail "the second configure changed the cache"
cfg=prefix/lib/plon/Gauge
for f in GaugeConfig.plon GaugeConfigVersion.plon GaugeTargets.plon; do
  [ -f "$cfg/$f" ] || fail "not installed: $cfg/$f"
done
# Nothing in the configuration file names the prefix: it finds its place when it is read.
grep -F "$T" "$cfg/GaugeConfig.plon" && fail "the configuration file names the prefix"
grep -qxF 'set_and_check(Gauge_INCLUDE_DIRS "${PACKAGE_PREFIX_DIR}/include/gauge")' "$cfg/GaugeConfig.plon" &&
  grep -qxF 'set_and_check(Gauge_DATA_DIR "${PACKAGE_PREFIX_DIR}/share/gauge")' "$cfg/GaugeConfig.plon" ||
  fail "path variables: [$(content "$cfg/GaugeConfig.plon")]"

# The installed tree moves; the prefix it was installed to is gone.
cp -a prefix moved
rm -rf prefix
mkdir u
run sh -c "cd u && plon -DPLON_PREFIX_PATH='$T/moved' -DPLON_INSTALL_PREFIX='$T/useprefix' ../use"
status_is "consumer configure" 0
out_has "consumer configure" "-- Gauge 1.4.2 in $T/moved/lib/plon/Gauge" "-- data $T/moved/share/gauge"
(cd u && make && make install) >use.log 2>&1 || fail "consumer build: $(content use.log)"
check "consumer runs" 0 "42
" "" u/use
check "installed consumer runs" 0 "42
" "" env LD_LIBRARY_PATH="$T/moved/lib" useprefix/bin/use
cp u/PlonCache.txt cache.before
run plon u
stdout_is "consumer reconfigure" "-- Gauge 1.4.2 in $T/moved/lib/plon/Gauge
-- data $T/moved/share/gauge
-- Configuring done
-- Generating done
-- Build files have been written to: $T/u
"
cmp -s cache.before u/PlonCache.txt || fail "the consumer's second configure changed the cache"

# Components: one the package has, one it lacks (the consumer asks with REQUIRED).
run plon -DGAUGE_COMPONENTS=core u
status_is "component there" 0
run plon "-DGAUGE_COMPONENTS=core;extra" u
status_is "component missing" 1
grep -qF "Gauge: the required component extra is not available." .err.txt ||
  fail "component missing: [$(content .err.txt)]"
# A path of the package that the moved tree lacks stops the search at once.
mv moved/share/gauge moved/share/gauge.away
run plon -DGAUGE_COMPONENTS= u
status_is "set_and_check" 1
tr -s ' \n' '  ' <.err.txt | grep -qF "set_and_check: Gauge_DATA_DIR names $T/moved/share/gauge, which does not exist." ||
  fail "set_and_check: [$(content .err.txt)]"
mv moved/share/gauge.away moved/share/gauge

# The version file's answer (Foo_FOUND) for the requests: none, 0.9, 1.2, 1.4, 1.4.2, 1.4.2.7,
# 1.5, 2.0, then 1.4.2, 1.4 and 1.4.2.7 with EXACT; last the version of the last one found.
mkdir p
run sh -c "cd p && plon ../probe"
status_is "version table" 0
out_has "version table" \
  "-- AnyNewerVersion 1.4.2: 1 1 1 1 1 0 0 0 1 0 0 (1.4.2)" \
  "-- SameMajorVersion 1.4.2: 1 0 1 1 1 0 0 0 1 0 0 (1.4.2)" \
  "-- ExactVersion 1.4.2: 1 0 0 0 1 0 0 0 1 0 0 (1.4.2)" \
  "-- ExactVersion 1.4.2.7: 1 0 0 0 1 1 0 0 0 0 1 (1.4.2.7)"

# Wrong calls.
while IFS='|' read -r call message; do
  printf 'include(PlonPackageConfigHelpers)\n%s\n' "$call" >wrong.plon
  run plon -P wrong.plon
  status_is "$call" 1
  tr -s ' \n' '  ' <.err.txt | grep -qF -- "$message" || fail "$call: [$(content .err.txt)]"
done <<'W'
write_basic_package_version_file(v.plon VERSION 1.0 COMPATIBILITY Newest)|write_basic_package_version_file: COMPATIBILITY must be AnyNewerVersion, SameMajorVersion or ExactVersion, not "Newest".
write_basic_package_version_file(v.plon VERSION 1.x COMPATIBILITY ExactVersion)|write_basic_package_version_file: VERSION needs numbers separated by dots, not "1.x".
write_basic_package_version_file(v.plon COMPATIBILITY ExactVersion)|write_basic_package_version_file: VERSION needs numbers separated by dots, not "".
configure_package_config_file(in out PATH_VARS X)|configure_package_config_file: INSTALL_DESTINATION is required.
configure_package_config_file(in out INSTALL_DESTINATION lib PATH_VARS NOT_SET_ANYWHERE)|configure_package_config_file: PATH_VARS names NOT_SET_ANYWHERE, which is not set.
configure_package_config_file(in out INSTALL_DESTINATION lib EXTRA)|configure_package_config_file: unknown argument "EXTRA".
W
finish
