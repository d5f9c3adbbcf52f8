# The helper modules older projects include: PKGCONFIG of UsePkgConfig (the answers of the
# system's pkg-config, all empty for a package or a pkg-config that is not there or that
# hangs, also beside a project's own older FindPkgConfig, whatever PLP0017 says),
# MACRO_ADD_FILE_DEPENDENCIES (the files add up, and touching one compiles the object again),
# TestForANSIForScope (0 here, cached; 1 where the loop variable outlives its loop),
# PlonConfigurableFile.in (a file written whole), and the build settings one project exports
# and another imports: read back as written, the build type taken over, and warnings where
# the compiler or the make program differs (a make program the user names as well, and by the
# file it names, not its name).
. "$TESTS/e2e/lib.sh"
pc() { pkg-config "$@" | sed 's/[[:space:]]*$//'; }
pc_line() { echo "-- pkgconfig $1: [$(pc --variable=includedir "$1")] [$(pc --variable=libdir "$1")] [$(pc --libs "$1")] [$(pc --cflags "$1")]"; }
packages="libxml-2.0;avifile;no-such-package"
mkdir b
run sh -c "cd b && plon -DPACKAGES='$packages' ../src"
status_is "configure" 0
stderr_is "configure" ""
out_has "configure" "$(pc_line libxml-2.0)" "$(pc_line avifile)" \
  "-- pkgconfig no-such-package: [] [] [] []" \
  "-- depends: $PWD/src/a.txt;$PWD/src/b.txt;$PWD/src/c.txt" \
  "-- Check for ANSI scope" "-- Check for ANSI scope - found" "-- no ANSI for scope: 0"
grep -q '^-- pkgconfig libxml-2.0: \[/' .out.txt || fail "pkgconfig: libxml-2.0 not found"
pkg_config=$(command -v pkg-config)
out_has "configure" "-- pkg-config: $pkg_config"
file_has "cache" b/PlonCache.txt "PKGCONFIG_EXECUTABLE:FILEPATH=$pkg_config"

# A project's own older FindPkgConfig on PLON_MODULE_PATH, with PLP0017 unset, OLD or NEW.
mkdir old
cat >old/FindPkgConfig.plon <<'P'
FIND_PROGRAM(PKG_CONFIG_EXECUTABLE NAMES pkg-config DOC "pkg-config executable")
MARK_AS_ADVANCED(PKG_CONFIG_EXECUTABLE)
MACRO(PKG_CHECK_MODULES _prefix)
  MESSAGE(STATUS "the project's own pkg_check_modules")
ENDMACRO(PKG_CHECK_MODULES)
P
for policy in "" OLD NEW; do
  rm -rf b-old && mkdir b-old
  run sh -c "cd b-old && plon -DPACKAGES='$packages' -DOLD_MODULES=$PWD/old -DPLP0017=$policy ../src"
  status_is "beside an older FindPkgConfig, PLP0017 [$policy]" 0
  stderr_is "beside an older FindPkgConfig, PLP0017 [$policy]" ""
  out_has "beside an older FindPkgConfig, PLP0017 [$policy]" "$(pc_line libxml-2.0)" \
    "$(pc_line avifile)" "-- pkgconfig no-such-package: [] [] [] []" "-- pkg-config: $pkg_config"
done

# A pkg-config that hangs on one question: the configure goes on within seconds, warns naming
# it and the package, and takes the package for missing; no hung process outlives it.
mkdir shims
printf '#!/bin/sh\ncase " $* " in *" --libs "*) exec sleep 120 ;; esac\nexec %s "$@"\n' \
  "$pkg_config" >shims/pkg-config
chmod +x shims/pkg-config
mkdir b-hung
SECONDS=0
run sh -c "cd b-hung && PATH=$PWD/shims:\$PATH PL_TEST_MARK=$case_mark plon -DPACKAGES=libxml-2.0 ../src"
[ "$SECONDS" -lt 45 ] || fail "hung pkg-config: the configure took $SECONDS seconds"
no_survivors "hung pkg-config"
status_is "hung pkg-config" 0
out_has "hung pkg-config" "-- pkgconfig libxml-2.0: [] [] [] []"
has_text .err.txt "pkg-config $PWD/shims/pkg-config did not answer for the package 'libxml-2.0' (Process terminated due to timeout): it is taken as missing." ||
  fail "hung pkg-config: [$(content .err.txt)]"
file_has "cache" b/PlonCache.txt "PLON_NO_ANSI_FOR_SCOPE:INTERNAL=0"
grep -qxF "Check for ANSI scope passed with the following output:" b/PlonOutput.log ||
  fail "log: [$(content b/PlonOutput.log)]"
is_text b/whole.txt 'first @PLON_ROOT@ line
${PLON_ROOT} "q" \ end
' || fail "whole file: [$(content b/whole.txt)]"

# Each extra file makes the object out of date.
run make -C b
status_is "make" 0
for f in a b c; do
  sleep 1
  touch "src/$f.txt"
  run make -C b
  status_is "make after $f" 0
  grep -q 'Building C object PlonFiles/app.dir/main.c.o' .out.txt ||
    fail "make after $f: not compiled again [$(content .out.txt)]"
done

run sh -c 'cd b && plon .'
status_is "again" 0
grep -q 'ANSI scope' .out.txt && fail "again: checked again [$(content .out.txt)]"
out_has "again" "-- no ANSI for scope: 0"

# Without pkg-config every answer is empty; where the loop variable lives on after the loop
# (here: each loop declares it once more before it), the answer is 1.
printf '#define for int i; for\n' >oldscope.h
mkdir empty hidden
run sh -c "cd hidden && plon -DPACKAGES=libxml-2.0 -DHIDE=$PWD/empty '-DPLON_REQUIRED_FLAGS=-include $PWD/oldscope.h' ../src"
status_is "hidden" 0
out_has "hidden" "-- pkgconfig libxml-2.0: [] [] [] []" "-- Check for ANSI scope - not found" \
  "-- no ANSI for scope: 1"
grep -q '^-- pkg-config:' .out.txt && fail "hidden: pkg-config found [$(content .out.txt)]"
grep -qxF "Check for ANSI scope failed with the following output:" hidden/PlonError.log ||
  fail "hidden log: [$(content hidden/PlonError.log)]"

# The settings of a Release build whose flags hold quotes, a dollar, a backslash and a ";".
flags='-DQ="a b" -DD=${x} -DB=\ -DS=a;b'
mkdir lib-b
run sh -c "cd lib-b && plon -DOUT=$PWD/settings.plon -DPLON_BUILD_TYPE=Release '-DFLAGS=$flags' ../lib"
status_is "export" 0
cc=$(sed -n 's/^set(PLON_BUILD_SETTING_C_COMPILER "\(.*\)")$/\1/p' settings.plon)
make=$(sed -n 's/^set(PLON_BUILD_SETTING_BUILD_TOOL "\(.*\)")$/\1/p' settings.plon)
[ -x "$cc" ] && [ -x "$make" ] || fail "export: no C compiler or make in [$(content settings.plon)]"
sed 's|^set(PLON_BUILD_SETTING_BUILD_TOOL ".*")$|set(PLON_BUILD_SETTING_BUILD_TOOL "/opt/bin/ninja")|' \
  settings.plon >ninja.plon
clang=$(command -v clang)
mismatch="Project User uses the C compiler $clang (Clang), but project Lib, whose build settings \"$PWD/settings.plon\" are imported, was built with $cc (GNU): objects of the two may not link together."
tool="Project User is built with $make, but project Lib, whose build settings \"$PWD/ninja.plon\" are imported, was built with /opt/bin/ninja."
# label | status | CC | arguments | what the configure prints | a warning (or error) it gives
n=0
while IFS='|' read -r label want compiler args lines message; do
  n=$((n + 1))
  mkdir "u$n"
  run sh -c "cd u$n && CC=${compiler:-$cc} plon $args ../user"
  status_is "$label" "$want"
  eval "set -- $lines"
  [ $# = 0 ] || out_has "$label" "$@"
  if [ -n "$message" ]; then
    has_text .err.txt "$(eval "printf '%s' \"$message\"")" || fail "$label: [$(content .err.txt)]"
  else
    stderr_is "$label" ""
  fi
done <<T
same|0||-DSETTINGS=$PWD/settings.plon|"-- type=Release" "-- flags=\$flags" "-- of=Lib C GNU"|
own type|0||-DSETTINGS=$PWD/settings.plon -DPLON_BUILD_TYPE=Debug|"-- type=Debug"|
other compiler|0|$clang|-DSETTINGS=$PWD/settings.plon|"-- type=Release"|\$mismatch
other make|0||-DSETTINGS=$PWD/ninja.plon|"-- type=Release"|\$tool
other make ignored|0||-DSETTINGS=$PWD/ninja.plon -DPLON_IMPORT_BUILD_SETTINGS_IGNORE_TOOL=1|"-- type=Release"|
missing|1||-DSETTINGS=$PWD/none.plon||PLON_IMPORT_BUILD_SETTINGS: the build settings file \"$PWD/none.plon\" does not exist.
no name|1||-DSETTINGS=||PLON_IMPORT_BUILD_SETTINGS called with no file name.
T

# A make program that the user names, with or without a type, here a link of another name to
# the one found otherwise: the settings name it, after a second configure too, and a project
# built with the one found takes it for the same program.
mkdir mk
ln -s "$(readlink -f "$make")" mk/build-make
for type in "" :FILEPATH; do
  given=-DPLON_MAKE_PROGRAM$type=$PWD/mk/build-make
  rm -rf lib-m given.plon && mkdir lib-m
  run sh -c "cd lib-m && plon -DOUT=$PWD/given.plon '$given' ../lib"
  status_is "export with $given" 0
  file_has "export with $given" given.plon \
    "set(PLON_BUILD_SETTING_BUILD_TOOL \"$PWD/mk/build-make\")"
  rm given.plon
  run sh -c "cd lib-m && plon ."
  status_is "export with $given, again" 0
  file_has "export with $given, again" given.plon \
    "set(PLON_BUILD_SETTING_BUILD_TOOL \"$PWD/mk/build-make\")"
  rm -rf user-m && mkdir user-m
  run sh -c "cd user-m && plon -DSETTINGS=$PWD/given.plon ../user"
  status_is "import of $given" 0
  stderr_is "import of $given" ""
done

mkdir lib-none
run sh -c "cd lib-none && plon -DOUT= ../lib"
status_is "export without a name" 1
has_text .err.txt "PLON_EXPORT_BUILD_SETTINGS called with no file name." ||
  fail "export without a name: [$(content .err.txt)]"
finish
