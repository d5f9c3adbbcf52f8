# Every check module's found and not-found answers in a C, a C++ and a mixed project: the
# cache value, the progress lines, the PLON_REQUIRED_* settings, the entries of PlonOutput.log
# and PlonError.log, and a second configure that runs no test build.
. "$TESTS/e2e/lib.sh"

# A header and a library of this case's own, for the include and library directories.
mkdir -p inc lib
printf '#define MY_HEADER 1\n' >inc/myheader.h
printf 'int plonx_answer(void) { return 42; }\n' >lib/plonx.c
(cd lib && cc -c plonx.c && ar rc libplonx.a plonx.o) || fail "fixture library"
little=$(printf '\001\000' | od -An -tu2 | tr -d ' ')
if [ "$little" = 1 ]; then endian=0; else endian=1; fi

# Rows: languages (c, cxx or any) | VAR=value | "<progress line>" - result | call.
# A "-" progress column means the check prints nothing.
cat >rows.txt <<ROWS
any|HAVE_UNISTD_H=1|Looking for unistd.h - found|check_include_file(unistd.h HAVE_UNISTD_H)
any|HAVE_NO_H=|Looking for plon_no_such.h - not found|check_include_file(plon_no_such.h HAVE_NO_H)
any|HAVE_FLAGS_H=1|Looking for myheader.h - found|check_include_file(myheader.h HAVE_FLAGS_H "-I$PWD/inc")
any|HAVE_MY_H=|Looking for myheader.h - not found|check_include_file(myheader.h HAVE_MY_H)
any|HAVE_BOTH=1|Looking for include files sys/types.h, sys/stat.h - found|check_include_files("sys/types.h;sys/stat.h" HAVE_BOTH)
any|HAVE_ONE_OF=|Looking for include files stdio.h, plon_no_such.h - not found|check_include_files("stdio.h;plon_no_such.h" HAVE_ONE_OF)
cxx|HAVE_VECTOR=1|Looking for vector - found|check_include_file_cxx(vector HAVE_VECTOR)
cxx|HAVE_NO_HEADER=|Looking for plon_no_such - not found|check_include_file_cxx(plon_no_such HAVE_NO_HEADER)
any|HAVE_IN_FUNCTION=1|Looking for stdlib.h - found|function(probe a b c) ~ check_include_file(stdlib.h HAVE_IN_FUNCTION) ~ endfunction() ~ probe(x y "-include plon_no_such.h")
any|HAVE_FSEEKO=1|Looking for fseeko - found|check_function_exists(fseeko HAVE_FSEEKO)
any|HAVE_NO_FUNC=|Looking for plon_no_such_function - not found|check_function_exists(plon_no_such_function HAVE_NO_FUNC)
c|HAVE_COS=|Looking for cos - not found|check_function_exists(cos HAVE_COS)
c|HAVE_COS_M=1|Looking for cos - found|set(PLON_REQUIRED_LIBRARIES c m) ~ check_function_exists(cos HAVE_COS_M) ~ set(PLON_REQUIRED_LIBRARIES)
any|HAVE_PRINTF=1|Looking for printf - found|check_symbol_exists(printf stdio.h HAVE_PRINTF)
any|HAVE_EOF=1|Looking for EOF - found|check_symbol_exists(EOF stdio.h HAVE_EOF)
any|HAVE_NO_SYMBOL=|Looking for plon_no_symbol - not found|check_symbol_exists(plon_no_symbol "stdio.h;stdlib.h" HAVE_NO_SYMBOL)
cxx|CXX_HAVE_STRTOLL=1|Looking for strtoll - found|check_cxx_symbol_exists(strtoll stdlib.h CXX_HAVE_STRTOLL)
cxx|CXX_HAVE_EXIT=1|Looking for EXIT_SUCCESS - found|check_cxx_symbol_exists(EXIT_SUCCESS "cstdio;cstdlib" CXX_HAVE_EXIT)
cxx|CXX_NO_SYMBOL=|Looking for plon_no_symbol - not found|check_cxx_symbol_exists(plon_no_symbol cstdlib CXX_NO_SYMBOL)
cxx|CXX_HAVE_STD_STRTOLL=1|Looking for std::strtoll - found|check_cxx_symbol_exists(std::strtoll cstdlib CXX_HAVE_STD_STRTOLL)
cxx|CXX_HAVE_STD_SQRT=|Looking for std::sqrt - not found|check_cxx_symbol_exists(std::sqrt cmath CXX_HAVE_STD_SQRT)
cxx|CXX_DEFINED=1|Looking for PLON_CXX_MACRO - found|set(PLON_REQUIRED_DEFINITIONS -DPLON_CXX_MACRO) ~ check_cxx_symbol_exists(PLON_CXX_MACRO cstddef CXX_DEFINED) ~ set(PLON_REQUIRED_DEFINITIONS)
any|HAVE_PLONX=1|Looking for plonx_answer in plonx - found|check_library_exists(plonx plonx_answer "$PWD/lib" HAVE_PLONX)
any|HAVE_PLONX_NODIR=|Looking for plonx_answer in plonx - not found|check_library_exists(plonx plonx_answer "" HAVE_PLONX_NODIR)
any|HAVE_PLONX_OTHER=|Looking for plon_other in plonx - not found|check_library_exists(plonx plon_other "$PWD/lib" HAVE_PLONX_OTHER)
any|HAVE_ENVIRON=1|Looking for environ - found|check_variable_exists(environ HAVE_ENVIRON)
any|HAVE_NO_VAR=|Looking for plon_no_variable - not found|check_variable_exists(plon_no_variable HAVE_NO_VAR)
any|SIZEOF_INT=4|Check size of int - done|check_type_size(int SIZEOF_INT)
any|HAVE_SIZEOF_INT=1|-|
any|SIZEOF_INT_CODE=#define SIZEOF_INT 4|-|
any|SIZEOF_NONE=|Check size of struct plon_none - failed|check_type_size("struct plon_none" SIZEOF_NONE)
any|HAVE_SIZEOF_NONE=|-|
any|SIZEOF_NONE_CODE=/* #undef SIZEOF_NONE */|-|
any|SIZEOF_MINE=2|Check size of my_type - done|set(PLON_EXTRA_INCLUDE_FILES $PWD/inc/mytype.h) ~ check_type_size(my_type SIZEOF_MINE) ~ set(PLON_EXTRA_INCLUDE_FILES)
any|HAVE_SYS_TYPES_H=1|Looking for sys/types.h - found|
any|HAVE_STDINT_H=1|Looking for stdint.h - found|
any|HAVE_STDDEF_H=1|Looking for stddef.h - found|
any|HAVE_ST_MTIME=1|Performing Test HAVE_ST_MTIME - Success|check_struct_has_member("struct stat" st_mtime sys/stat.h HAVE_ST_MTIME)
any|HAVE_ST_NONE=|Performing Test HAVE_ST_NONE - Failed|check_struct_has_member("struct stat" st_plon_none sys/stat.h HAVE_ST_NONE)
c|C_COMPILES=1|Performing Test C_COMPILES - Success|check_c_source_compiles("int main(void) { return 0; }" C_COMPILES)
c|C_FAILS=|Performing Test C_FAILS - Failed|check_c_source_compiles("int main(void) { return plon_nothing; }" C_FAILS)
c|C_FAIL_REGEX=|Performing Test C_FAIL_REGEX - Failed|check_c_source_compiles("int main(void) { return 0; }" C_FAIL_REGEX FAIL_REGEX "no match here" "plTryCompileExec")
c|C_DEFINITIONS=1|Performing Test C_DEFINITIONS - Success|set(PLON_REQUIRED_DEFINITIONS -DPLON_A -DPLON_B=2) ~ check_c_source_compiles("#if !defined(PLON_A) || PLON_B != 2\n#error\n#endif\nint main(void) { return 0; }" C_DEFINITIONS) ~ set(PLON_REQUIRED_DEFINITIONS)
c|C_FLAGS=1|Performing Test C_FLAGS - Success|set(PLON_REQUIRED_FLAGS "-DPLON_A -DPLON_B=2") ~ check_c_source_compiles("#if !defined(PLON_A) || PLON_B != 2\n#error\n#endif\nint main(void) { return 0; }" C_FLAGS) ~ set(PLON_REQUIRED_FLAGS)
c|C_INCLUDES=1|Performing Test C_INCLUDES - Success|set(PLON_REQUIRED_INCLUDES $PWD/no-such-dir $PWD/inc) ~ check_c_source_compiles("#include <myheader.h>\nint main(void) { return MY_HEADER - 1; }" C_INCLUDES) ~ set(PLON_REQUIRED_INCLUDES)
c|C_RUNS=1|Performing Test C_RUNS - Success|check_c_source_runs("int main(void) { return 0; }" C_RUNS)
c|C_RUNS_EXITCODE=0|-|
c|C_EXITS_3=|Performing Test C_EXITS_3 - Failed|check_c_source_runs("int main(void) { return 3; }" C_EXITS_3)
c|C_EXITS_3_EXITCODE=3|-|
c|C_RUN_BROKEN=|Performing Test C_RUN_BROKEN - Failed|check_c_source_runs("int main(void) { return plon_nothing; }" C_RUN_BROKEN)
c|C_WALL=1|Performing Test C_WALL - Success|check_c_compiler_flag(-Wall C_WALL)
c|C_BOGUS_FLAG=|Performing Test C_BOGUS_FLAG - Failed|check_c_compiler_flag(-fplon-no-such-flag C_BOGUS_FLAG)
c|C_BAD_VALUE=|Performing Test C_BAD_VALUE - Failed|check_c_compiler_flag(-std=plon99 C_BAD_VALUE)
cxx|CXX_COMPILES=1|Performing Test CXX_COMPILES - Success|check_cxx_source_compiles("#include <string>\nint main() { std::string s; return (int)s.size(); }" CXX_COMPILES)
cxx|CXX_FAILS=|Performing Test CXX_FAILS - Failed|check_cxx_source_compiles("int main() { return plon_nothing; }" CXX_FAILS)
cxx|CXX_RUNS=1|Performing Test CXX_RUNS - Success|check_cxx_source_runs("int main() { return 0; }" CXX_RUNS)
cxx|CXX_EXITS_1=|Performing Test CXX_EXITS_1 - Failed|check_cxx_source_runs("int main() { return 1; }" CXX_EXITS_1)
cxx|CXX_WALL=1|Performing Test CXX_WALL - Success|check_cxx_compiler_flag(-Wall CXX_WALL)
cxx|CXX_BOGUS_FLAG=|Performing Test CXX_BOGUS_FLAG - Failed|check_cxx_compiler_flag(-fplon-no-such-flag CXX_BOGUS_FLAG)
cxx|CXX_C_ONLY_FLAG=|Performing Test CXX_C_ONLY_FLAG - Failed|check_cxx_compiler_flag(-Wstrict-prototypes CXX_C_ONLY_FLAG)
any|BIG_ENDIAN=$endian|Check if the system is big endian - $([ $endian = 1 ] && echo big || echo little) endian|test_big_endian(BIG_ENDIAN)
any|HAVE_QUIET=1|-|set(PLON_REQUIRED_QUIET 1) ~ check_include_file(stdio.h HAVE_QUIET) ~ set(PLON_REQUIRED_QUIET)
ROWS
printf 'typedef short my_type;\n' >inc/mytype.h

# project LANGS: writes the project of those languages with the rows they take.
project()
{
  local langs=$1 scope var progress call
  rm -rf "src-$langs" "build-$langs"
  mkdir -p "src-$langs" "build-$langs"
  {
    printf 'plon_minimum_required(VERSION 2.8)\nproject(Checks %s)\n' "$langs"
    for module in CheckIncludeFile CheckIncludeFileCXX CheckIncludeFiles CheckFunctionExists \
      CheckSymbolExists CheckCXXSymbolExists CheckLibraryExists CheckVariableExists CheckTypeSize \
      CheckStructHasMember CheckCSourceCompiles CheckCXXSourceCompiles CheckCSourceRuns \
      CheckCXXSourceRuns CheckCCompilerFlag CheckCXXCompilerFlag TestBigEndian; do
      printf 'include(%s)\n' "$module"
    done
    while IFS='|' read -r scope var progress call; do
      takes "$langs" "$scope" || continue
      printf '%s\n' "$call" | sed 's/ ~ /\n/g'
      printf 'message(STATUS "=%s=${%s}")\n' "${var%%=*}" "${var%%=*}"
    done <rows.txt
  } >"src-$langs/PlonLists.txt"
}

# takes LANGS SCOPE: whether a project of those languages runs a row of that scope.
takes()
{
  case "$2" in
    any) return 0 ;;
    c) case " $1 " in *" C "*) return 0 ;; esac ;;
    cxx) case " $1 " in *" CXX "*) return 0 ;; esac ;;
  esac
  return 1
}

for langs in C CXX "C CXX"; do
  project "$langs"
  dir=build-$langs
  (cd "$dir" && plon "../src-$langs") >.out.txt 2>.err.txt
  status=$?
  status_is "$langs configure" 0
  [ -s .err.txt ] && fail "$langs configure: stderr [$(content .err.txt)]"
  cp .out.txt "$dir.out"
  while IFS='|' read -r scope var progress call; do
    takes "$langs" "$scope" || continue
    out_has "$langs ${var%%=*}" "-- =$var"
    case "$progress" in
      -) ;;
      *)
        out_has "$langs ${var%%=*}" "-- ${progress% - *}" "-- $progress"
        ;;
    esac
  done <rows.txt
  grep -q 'Looking for stdio.h' .out.txt && fail "$langs: PLON_REQUIRED_QUIET check printed"
  grep -qxF 'HAVE_UNISTD_H:INTERNAL=1' "$dir/PlonCache.txt" || fail "$langs: cache entry type"

  # The logs: the passed and the failed test, each with its build command and its source.
  grep -A30 -xF 'Determining if the include file unistd.h exists passed with the following output:' \
    "$dir/PlonOutput.log" >entry.txt || fail "$langs: no PlonOutput.log entry"
  grep -q -- '-o PlonFiles/plTryCompileExec.dir/src\.c.*\.o -c .*/src\.c' entry.txt ||
    fail "$langs: no compile command logged [$(content entry.txt)]"
  grep -qxF '#include <unistd.h>' entry.txt || fail "$langs: no source logged"
  grep -A30 -xF 'Determining if the function plon_no_such_function exists failed with the following output:' \
    "$dir/PlonError.log" >entry.txt || fail "$langs: no PlonError.log entry"
  grep -q 'plon_no_such_function' entry.txt || fail "$langs: no link error logged"
  grep -q 'Determining if the function fseeko exists' "$dir/PlonError.log" &&
    fail "$langs: a passed check in PlonError.log"
  if [ "$langs" = CXX ]; then
    # Without C the C++ compiler answers the checks of either language.
    grep -q 'Building CXX object PlonFiles/plTryCompileExec.dir/src.cxx' entry.txt ||
      fail "CXX: the C++ compiler did not answer [$(content entry.txt)]"
  fi

  # The second configure takes every answer from the cache: no test build, no progress line.
  cp "$dir/PlonOutput.log" output.log
  cp "$dir/PlonError.log" error.log
  (cd "$dir" && plon .) >.out.txt 2>.err.txt
  status=$?
  status_is "$langs again" 0
  grep -E -e '-- (Looking for|Check size|Performing Test|Check if)' .out.txt &&
    fail "$langs again: checks ran again"
  cmp -s output.log "$dir/PlonOutput.log" || fail "$langs again: PlonOutput.log grew"
  cmp -s error.log "$dir/PlonError.log" || fail "$langs again: PlonError.log grew"
  diff <(grep -- '-- =' "$dir.out") <(grep -- '-- =' .out.txt) >/dev/null ||
    fail "$langs again: other answers [$(content .out.txt)]"
done

# Sizes and the byte order are read from the test program, which a cross build cannot run.
project C
cat >>src-C/PlonLists.txt <<'LISTS'
set(PLON_CROSSCOMPILING 1)
check_type_size(long CROSS_LONG)
test_big_endian(CROSS_ENDIAN)
message(STATUS "cross ${CROSS_LONG} ${CROSS_ENDIAN}")
LISTS
sed -i '/check_c_source_runs\|check_cxx_source_runs/d' src-C/PlonLists.txt
(cd build-C && plon ../src-C) >.out.txt 2>.err.txt
status=$?
status_is "cross" 0
out_has "cross" "-- cross $(getconf LONG_BIT | sed 's/64/8/;s/32/4/') $endian"

# A check of the other language's module in a one-language project names what is missing.
project CXX
printf 'include(CheckCSourceCompiles)\ncheck_c_source_compiles("int main(void) { return 0; }" C_HERE)\n' \
  >>src-CXX/PlonLists.txt
(cd build-CXX && plon ../src-CXX) >.out.txt 2>.err.txt
status=$?
status_is "C check without C" 1
grep -q 'try_compile() works only for enabled languages' .err.txt ||
  fail "C check without C: [$(content .err.txt)]"

# The compiler flag modules bring the source checks of their language with them.
cat >src-CXX/PlonLists.txt <<'LISTS'
project(Flags C CXX)
include(CheckCCompilerFlag)
check_c_source_compiles("int main(void) { return 0; }" FLAG_C_SOURCE)
include(CheckCXXCompilerFlag)
check_cxx_source_compiles("int main() { return 0; }" FLAG_CXX_SOURCE)
message(STATUS "sources ${FLAG_C_SOURCE} ${FLAG_CXX_SOURCE}")
LISTS
rm -rf build-CXX && mkdir build-CXX
(cd build-CXX && plon ../src-CXX) >.out.txt 2>.err.txt
status=$?
status_is "flag modules" 0
out_has "flag modules" "-- sources 1 1"

# A header list of no header is a mistake of the call, not a header found, also where an earlier
# configure with a real header left its answer in the cache.
no_header() { printf 'project(NoHeader C CXX)\ninclude(%s)\n%s(%s HAVE_NOTHING)\n' "$@"; }
while read -r module command list; do
  for before in "" stdio.h; do
    label="$command $list${before:+ after $before}"
    rm -rf build-CXX && mkdir build-CXX
    if [ -n "$before" ]; then
      no_header "$module" "$command" "$before" >src-CXX/PlonLists.txt
      (cd build-CXX && plon ../src-CXX) >.out.txt 2>.err.txt
      grep -qxF 'HAVE_NOTHING:INTERNAL=1' build-CXX/PlonCache.txt ||
        fail "$label: nothing cached [$(content .err.txt)]"
    fi
    no_header "$module" "$command" "$list" >src-CXX/PlonLists.txt
    (cd build-CXX && plon ../src-CXX) >.out.txt 2>.err.txt
    status=$?
    status_is "$label" 1
    file_has "$label" .err.txt "  $command($list HAVE_NOTHING) names no header file." \
      "  PlonLists.txt:3 ($command)"
    grep -q 'Looking for' .out.txt && fail "$label: checked [$(content .out.txt)]"
  done
done <<'T'
CheckIncludeFiles check_include_files ""
CheckIncludeFiles check_include_files ";"
CheckIncludeFile check_include_file ""
CheckIncludeFile check_include_file ";"
CheckIncludeFileCXX check_include_file_cxx ""
T

# A project without C and C++ gets no answer but the reason.
printf 'project(None NONE)\ninclude(CheckIncludeFile)\ncheck_include_file(stdio.h HAVE_STDIO_H)\n' \
  >src-CXX/PlonLists.txt
rm -rf build-CXX && mkdir build-CXX
(cd build-CXX && plon ../src-CXX) >.out.txt 2>.err.txt
status=$?
status_is "no language" 1
grep -q 'The checks need the C or the CXX language' .err.txt ||
  fail "no language: [$(content .err.txt)]"
finish
