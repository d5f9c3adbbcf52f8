# project(P CXX) and project(P C CXX Fortran) with the GNU compilers and, for C and C++,
# Clang chosen through CC and CXX: every language is identified and tested, and the project
# (a C shared library and loadable module, a Fortran static library and a C++ program
# using both) builds and runs.
. "$TESTS/e2e/compilers/lib.sh"

gnu=$(gcc -dumpfullversion)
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
done

# The mixed program links the Fortran run-time library, which only the Fortran compiler
# would add by itself, and the C library by its soname and run-time path.
mk VERBOSE=1 clean all
grep -q -- "-o mixed .*libcpart.so libfort.a .*-lgfortran.*-Wl,-rpath,$PWD/build" .out.txt ||
  fail "link line: [$(grep -- '-o mixed' .out.txt)]"
grep -q -- "-Wl,-soname,libcpart.so" .out.txt || fail "no soname: [$(content .out.txt)]"
finish
