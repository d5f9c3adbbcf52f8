# WriteBasicConfigVersionFile, the older name of the version-file helper: a library installed
# with a version file from write_basic_config_version_file, once for each COMPATIBILITY, is
# found by find_package(Dial <version> NO_MODULE) from a second project for each version it
# satisfies (the project builds against it and runs) and refused for each it does not.  A
# wrong COMPATIBILITY or a missing VERSION stops the configure.
. "$TESTS/e2e/lib.sh"
T=$PWD
# compatibility | versions it satisfies | versions it refuses
while IFS='|' read -r compat yes no; do
  prefix=$T/prefix-$compat
  mkdir "b-$compat"
  (cd "b-$compat" && plon -DCOMPAT="$compat" -DPLON_INSTALL_PREFIX="$prefix" ../dial &&
    make && make install) >"$compat.log" 2>&1 || fail "$compat: $(content "$compat.log")"
  for want in $yes $no; do
    label="$compat asked $want"
    u=$T/u-$compat-$want
    mkdir "$u"
    run sh -c "cd '$u' && plon -DPLON_PREFIX_PATH='$prefix' -DWANT='$want' ../use"
    status_is "$label" 0
    case " $yes " in
    *" $want "*)
      out_has "$label" "-- Dial_FOUND=1 version=2.3.1"
      (cd "$u" && make) >"$u.log" 2>&1 || fail "$label: build: $(content "$u.log")"
      check "$label: runs" 0 "60
" "" "$u/use"
      ;;
    *)
      out_has "$label" "-- Dial_FOUND=0 version="
      [ -e "$u/Makefile" ] && [ ! -e "$u/use" ] || fail "$label: [$(ls "$u")]"
      ;;
    esac
  done
done <<'E'
AnyNewerVersion|1.0 2.3 2.3.1|2.4 3.0
SameMajorVersion|2.0 2.3.1|1.0 2.4 3.0
ExactVersion|2.3.1|2.3 2.3.2 2.0
E

# Wrong calls.
while IFS='|' read -r call message; do
  printf 'include(WriteBasicConfigVersionFile)\n%s\n' "$call" >wrong.plon
  run plon -P wrong.plon
  status_is "$call" 1
  tr -s ' \n' '  ' <.err.txt | grep -qF -- "$message" || fail "$call: [$(content .err.txt)]"
  [ ! -e v.plon ] || fail "$call: wrote v.plon"
done <<'W'
write_basic_config_version_file(v.plon VERSION 1.0 COMPATIBILITY Newest)|write_basic_config_version_file: COMPATIBILITY must be AnyNewerVersion, SameMajorVersion or ExactVersion, not "Newest".
write_basic_config_version_file(v.plon VERSION 1.0)|write_basic_config_version_file: COMPATIBILITY must be AnyNewerVersion, SameMajorVersion or ExactVersion, not "".
write_basic_config_version_file(v.plon COMPATIBILITY ExactVersion)|write_basic_config_version_file: VERSION needs numbers separated by dots, not "".
W

# The module documents itself.
run plon --help-module WriteBasicConfigVersionFile
status_is "help" 0
tr -s ' \n' '  ' <.out.txt | grep -qF -- "write_basic_config_version_file(<file> VERSION" ||
  fail "help: [$(content .out.txt)]"
finish
