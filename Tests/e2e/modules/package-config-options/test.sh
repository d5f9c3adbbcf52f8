# configure_package_config_file with NO_SET_AND_CHECK_MACRO and NO_CHECK_REQUIRED_COMPONENTS_MACRO,
# anywhere among the arguments (also right after PATH_VARS names): each leaves its macro out of
# the set-up block; the configured file still reads, with its path variables.
. "$TESTS/e2e/lib.sh"
T=$PWD
mkdir src
cat >src/Config.plon.in <<'P'
@PACKAGE_INIT@
set(Lens_INCLUDE_DIR "@PACKAGE_INCLUDE_DIR@")
P
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Lens NONE)
include(PlonPackageConfigHelpers)
set(INCLUDE_DIR include/lens)
configure_package_config_file(Config.plon.in "${PLON_BINARY_DIR}/LensConfig.plon"
  INSTALL_DESTINATION lib/plon/Lens ${OPTIONS})
P
cat >read.plon <<'P'
include("${FILE}")
foreach(macro set_and_check check_required_components)
  if(COMMAND ${macro})
    message("${macro}=1")
  else()
    message("${macro}=0")
  endif()
endforeach()
message("include=${Lens_INCLUDE_DIR}")
P
# The options | set_and_check there | check_required_components there
n=0
while IFS='|' read -r options sac crc; do
  n=$((n + 1))
  mkdir "b$n"
  run sh -c "cd b$n && plon -DPLON_INSTALL_PREFIX=/opt/lens '-DOPTIONS=$options' ../src"
  status_is "$options" 0
  stderr_is "$options" ""
  f=b$n/LensConfig.plon
  [ "$(grep -c '^macro(set_and_check ' "$f")" = "$sac" ] &&
    [ "$(grep -c '^macro(check_required_components ' "$f")" = "$crc" ] ||
    fail "$options: [$(content "$f")]"
  mkdir -p "$T/p$n/lib/plon/Lens"
  cp "$f" "$T/p$n/lib/plon/Lens/"
  run plon -DFILE="$T/p$n/lib/plon/Lens/LensConfig.plon" -P read.plon
  status_is "$options: read" 0
  stderr_is "$options: read" "set_and_check=$sac
check_required_components=$crc
include=$T/p$n/include/lens
"
done <<'O'
PATH_VARS;INCLUDE_DIR|1|1
PATH_VARS;INCLUDE_DIR;NO_SET_AND_CHECK_MACRO|0|1
NO_CHECK_REQUIRED_COMPONENTS_MACRO;PATH_VARS;INCLUDE_DIR|1|0
PATH_VARS;INCLUDE_DIR;NO_CHECK_REQUIRED_COMPONENTS_MACRO;NO_SET_AND_CHECK_MACRO|0|0
O
finish
