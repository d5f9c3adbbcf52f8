# project(P CXX) and project(P C CXX Fortran) with the GNU compilers and, for C and C++,
# Clang chosen through CC and CXX: every language is identified and tested, and the project
# (a C shared library and loadable module, C and Fortran static libraries and a C++ program
# using the shared and the Fortran one) builds and runs.
. "$TESTS/e2e/compilers/lib.sh"

gnu=$(gcc -dumpfullversion)

# archives_made_by LABEL [C ARCHIVER]: a static library of a GNU language is archived and
# indexed in one step by the gcc-ar of the compiler's version (it gives ar only that
# compiler's plugin; for C the one named, by default gcc-ar-<major>), one of Clang by ar and
# ranlib; the stored compiler facts say which.
archives_made_by()
{
  local lang_target lang target compiler_ar wrapper first last lines script
  for lang_target in C:cstat Fortran:fort; do
    lang=${lang_target%%:*} target=${lang_target#*:}
    compiler_ar=$(compiler_fact "$lang" "PLON_${lang}_COMPILER_AR")
    if [ "$(compiler_fact "$lang" "PLON_${lang}_COMPILER_ID")" = GNU ]; then
      wrapper=gcc-ar-${gnu%%.*}
      [ "$lang" = C ] && wrapper=${2:-$wrapper}
      [ "$compiler_ar" = "$(command -v "$wrapper")" ] ||
        fail "$1: $lang archiver [$compiler_ar]"
      first="$compiler_ar cr lib$target.a" last=$first lines=1
    else
      [ -z "$compiler_ar" ] || fail "$1: $lang archiver [$compiler_ar] for Clang"
      first="$(compiler_fact "$lang" PLON_AR) cr lib$target.a"
      last="$(compiler_fact "$lang" PLON_RANLIB) lib$target.a" lines=2
    fi
    script=build/PlonFiles/$target.dir/link.txt
    [ "$(wc -l <"$script")" = "$lines" ] &&
      [ "$(head -n 1 "$script" | cut -d' ' -f1-3)" = "$first" ] &&
      [ "$(tail -n 1 "$script" | cut -d' ' -f1-3)" = "$last" ] ||
      fail "$1: $target archived by [$(content "$script")]"
    nm -s "build/lib$target.a" | grep -q "^Archive index" || fail "$1: lib$target.a has no index"
  done
}
clang_version=$(clang -dumpversion)
for case in "CXX|||CXX GNU $gnu" \
  "C;CXX;Fortran|||C GNU $gnu;CXX GNU $gnu;Fortran GNU $gnu" \
  "C;CXX;Fortran|clang|clang++|C Clang $clang_version;CXX Clang $clang_version;Fortran GNU $gnu"; do
  IFS='|' read -r langs cc cxx ids <<EOF2
$case
EOF2
  label="$langs${cc:+ with $cc}"
  fresh
  if [ -n "$cc" ]; then
    CC=$cc CXX=$cxx configure "-DLANGS=$langs"
  else
    configure "-DLANGS=$langs"
  fi
  ok "$label: configure"
  out_has "$label" "-- enabled: $langs"
  while read -r lang id version; do
    out_has "$label" "-- The $lang compiler identification is $id $version" \
      "-- Detecting $lang compiler ABI info - done"
    compiler=$(compiler_fact "$lang" "PLON_${lang}_COMPILER")
    out_has "$label" "-- Check for working $lang compiler: $compiler -- works"
    [ "$(compiler_fact "$lang" "PLON_${lang}_COMPILER_ID")" = "$id" ] || fail "$label: stored id of $lang"
  done <<EOF2
$(printf '%s\n' "$ids" | tr ';' '\n')
EOF2
  if [ -n "$cc" ]; then
    [ "$(compiler_fact C PLON_C_COMPILER)" = "$(command -v clang)" ] || fail "$label: CC not used"
  fi
  mk
  status_is "$label: make" 0
  [ "$(build/mixed)" = "mixed 15" ] || fail "$label: program says [$(build/mixed)]"
  [ "$langs" = CXX ] || [ -f build/libplug.so ] || fail "$label: no loadable module"
  [ "$langs" = CXX ] || archives_made_by "$label"
done

# The mixed program links the Fortran run-time library, which only the Fortran compiler
# would add by itself, and the C library by its soname and run-time path.
mk VERBOSE=1 clean all
grep -q -- "-o mixed .*libcpart.so libfort.a .*-lgfortran.*-Wl,-rpath,$PWD/build" .out.txt ||
  fail "link line: [$(grep -- '-o mixed' .out.txt)]"
grep -q -- "-Wl,-soname,libcpart.so" .out.txt || fail "no soname: [$(content .out.txt)]"

# A compiler named with a target prefix gets the archiver of that prefix, not the host's.
prefix=$(gcc -dumpmachine)-
fresh
CC=${prefix}gcc-${gnu%%.*} configure "-DLANGS=C;CXX;Fortran"
ok "prefixed C compiler: configure"
mk
status_is "prefixed C compiler: make" 0
archives_made_by "prefixed C compiler" "${prefix}gcc-ar-${gnu%%.*}"
# Its binutils carry the prefix too: the host's strip would refuse a foreign target's files.
for tool in AR RANLIB STRIP; do
  want=$(printf '%s' "$tool" | tr 'A-Z' 'a-z')
  case $(compiler_fact C PLON_$tool) in
    */"$prefix$want") ;;
    *) fail "prefixed C compiler: PLON_$tool is [$(compiler_fact C PLON_$tool)]" ;;
  esac
done
finish
