# Projects that carry their own copies of modules on PLON_MODULE_PATH, as real projects do.
# glm 0.9.8's layout: its own PlonPackageConfigHelpers includes WriteBasicConfigVersionFile and
# defines write_basic_package_version_file through it; and the older layout the other way
# round.  Each configures with no warning, writes the version file, and a second project
# finds the package by it.  libgd's layout: its own FindPackageHandleStandardArgs includes
# FindPackageMessage, whose "Found" line is printed once and again only when the details
# change.  Last, a project shadowing every module that the modules include from each other
# with a copy that stops the configure: the modules read only their own.
. "$TESTS/e2e/lib.sh"
T=$PWD

# The layouts: the project's own copy (file|text), its call.
glm_helpers='include(WriteBasicConfigVersionFile)
macro(write_basic_package_version_file)
  write_basic_config_version_file(${ARGN})
endmacro()'
old_writer='include(PlonPackageConfigHelpers)
macro(write_basic_config_version_file)
  write_basic_package_version_file(${ARGN})
endmacro()'
while IFS='|' read -r name copy text include call; do
  mkdir -p "$name/src/plon" "$name/use" "$name/b" "$name/u" "$name/v"
  printf '%s\n' "${!text}" >"$name/src/plon/$copy.plon"
  cat >"$name/src/PlonLists.txt" <<P
plon_minimum_required(VERSION 2.6)
project(Lens NONE)
list(APPEND PLON_MODULE_PATH \${PLON_CURRENT_SOURCE_DIR}/plon)
include($include)
$call("\${PLON_CURRENT_BINARY_DIR}/LensConfigVersion.plon" VERSION 0.9.8 COMPATIBILITY AnyNewerVersion)
file(WRITE "\${PLON_CURRENT_BINARY_DIR}/LensConfig.plon" "set(LENS_HERE 1)\n")
P
  cat >"$name/use/PlonLists.txt" <<'P'
project(Use NONE)
find_package(Lens ${WANT} QUIET NO_MODULE)
message(STATUS "Lens_FOUND=${Lens_FOUND} version=${Lens_VERSION}")
P
  run sh -c "cd '$name/b' && plon ../src"
  status_is "$name" 0
  stderr_is "$name" ""
  [ -f "$name/b/LensConfigVersion.plon" ] || fail "$name: no version file"
  run sh -c "cd '$name/u' && plon -DLens_DIR='$T/$name/b' -DWANT=0.9.5 ../use"
  status_is "$name: found" 0
  out_has "$name: found" "-- Lens_FOUND=1 version=0.9.8"
  run sh -c "cd '$name/v' && plon -DLens_DIR='$T/$name/b' -DWANT=1.0 ../use"
  status_is "$name: refused" 0
  out_has "$name: refused" "-- Lens_FOUND=0 version="
done <<'L'
glm|PlonPackageConfigHelpers|glm_helpers|PlonPackageConfigHelpers|write_basic_package_version_file
glm-older-name|PlonPackageConfigHelpers|glm_helpers|WriteBasicConfigVersionFile|write_basic_config_version_file
old-writer|WriteBasicConfigVersionFile|old_writer|WriteBasicConfigVersionFile|write_basic_config_version_file
old-writer-newer-name|WriteBasicConfigVersionFile|old_writer|PlonPackageConfigHelpers|write_basic_package_version_file
L

# libgd: the project's find module uses its own copy of the standard-arguments module, which
# prints through find_package_message; a standard find module beside it keeps the standard one.
mkdir -p gd/src/plon gd/b
cat >gd/src/plon/FindPackageHandleStandardArgs.plon <<'P'
include(FindPackageMessage)
function(find_package_handle_standard_args name message var)
  string(TOUPPER ${name} upper)
  if(${var})
    set(${upper}_FOUND TRUE PARENT_SCOPE)
    find_package_message(${name} "Found ${name}: ${${var}}" "[${${var}}]")
  else()
    set(${upper}_FOUND FALSE PARENT_SCOPE)
  endif()
endfunction()
P
cat >gd/src/plon/FindGD.plon <<'P'
set(GD_LIBRARY "${GD_AT}")
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GD DEFAULT_MSG GD_LIBRARY)
P
cat >gd/src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.6)
project(Gd C)
list(APPEND PLON_MODULE_PATH ${PLON_CURRENT_SOURCE_DIR}/plon)
if(GD_QUIET)
  find_package(GD QUIET)
else()
  find_package(GD)
endif()
find_package(Threads)
message(STATUS "GD_FOUND=${GD_FOUND} Threads_FOUND=${Threads_FOUND}")
P
# Options | the Found line printed, or "none"
while IFS='|' read -r options line; do
  run sh -c "cd gd/b && plon $options ../src"
  status_is "gd $options" 0
  stderr_is "gd $options" ""
  out_has "gd $options" "-- GD_FOUND=TRUE Threads_FOUND=TRUE"
  found=$(grep -c '^-- Found GD' .out.txt)
  if [ "$line" = none ]; then
    [ "$found" = 0 ] || fail "gd $options: [$(content .out.txt)]"
  else
    [ "$found" = 1 ] || fail "gd $options: $found Found lines"
    out_has "gd $options" "$line"
  fi
done <<'G'
-DGD_AT=/opt/gd/libgd.so|-- Found GD: /opt/gd/libgd.so
-DGD_AT=/opt/gd/libgd.so|none
-DGD_AT=/usr/lib/libgd.so|-- Found GD: /usr/lib/libgd.so
-DGD_QUIET=ON -DGD_AT=/opt/gd/libgd.so|none
G
grep -qxF 'FIND_PACKAGE_MESSAGE_DETAILS_GD:INTERNAL=[/opt/gd/libgd.so]' gd/b/PlonCache.txt ||
  fail "details in the cache: [$(grep FIND_PACKAGE_MESSAGE gd/b/PlonCache.txt)]"

# Older copies of FindPythonLibs and CheckTypeSize that a project ships, including the standard
# helpers by name: they answer as they were written, a version request included, and the
# standard modules beside them keep their own answers.
mkdir -p older/src/plon older/b
cat >older/src/plon/FindPythonLibs.plon <<'P'
find_library(PYTHON_LIBRARY NAMES python3.13 python3.12 python3.11 python3.10 python3.9 python2.7)
find_path(PYTHON_INCLUDE_DIR Python.h PATH_SUFFIXES python3.13 python3.12 python3.11 python3.10
  python3.9 python2.7)
set(PYTHON_LIBRARIES "${PYTHON_LIBRARY}")
set(PYTHON_INCLUDE_DIRS "${PYTHON_INCLUDE_DIR}")
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(PythonLibs DEFAULT_MSG PYTHON_LIBRARY PYTHON_INCLUDE_DIR)
P
cat >older/src/plon/CheckTypeSize.plon <<'P'
include(CheckIncludeFile)
macro(CHECK_TYPE_SIZE TYPE VARIABLE)
  check_include_file(stddef.h HAVE_STDDEF_H)
  if(NOT DEFINED ${VARIABLE})
    file(WRITE ${PLON_BINARY_DIR}/PlonFiles/size.c
      "#include <stddef.h>\nint main(void) { return (int)sizeof(${TYPE}); }\n")
    try_run(${VARIABLE} HAVE_${VARIABLE} ${PLON_BINARY_DIR} ${PLON_BINARY_DIR}/PlonFiles/size.c)
  endif()
endmacro()
P
cat >older/src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.6)
project(Older C CXX)
list(APPEND PLON_MODULE_PATH ${PLON_CURRENT_SOURCE_DIR}/plon)
find_package(PythonLibs 2.7)
include(CheckTypeSize)
check_type_size(int SIZEOF_INT)
include(TestForSTDNamespace)
find_package(HDF5)
message(STATUS "PYTHONLIBS_FOUND=${PYTHONLIBS_FOUND} SIZEOF_INT=${SIZEOF_INT} NO_STD=${PLON_NO_STD_NAMESPACE} HDF5_FOUND=${HDF5_FOUND}")
P
run sh -c 'cd older/b && plon ../src'
status_is "older" 0
stderr_is "older" ""
out_has "older" "-- Looking for stddef.h - found" "-- Check for STD namespace - found" \
  "-- PYTHONLIBS_FOUND=TRUE SIZEOF_INT=4 NO_STD=0 HDF5_FOUND=TRUE"
grep -q '^-- Found PythonLibs: /.*libpython3' .out.txt || fail "older: [$(content .out.txt)]"

# A project's older copy of the check helpers, whose plon_check_source says whether the build
# passed and not whether it answered, read by its own CheckIncludeFile after the standard
# CheckTypeSize and TestBigEndian: these still give the machine's answers.
mkdir -p helpers/src/plon helpers/b
cat >helpers/src/plon/PlonCheckSource.plon <<'P'
function(plon_check_source _var _lang _source)
  set(_copy)
  set(_next)
  foreach(_arg ${ARGN})
    if(_next)
      set(_copy COPY_FILE "${_arg}")
      set(_next)
    elseif(_arg STREQUAL "COPY_FILE")
      set(_next 1)
    endif()
  endforeach()
  set(_file "${PLON_BINARY_DIR}/PlonFiles/PlonTmp/src.c")
  file(WRITE "${_file}" "${_source}")
  try_compile(${_var} "${PLON_BINARY_DIR}" "${_file}" ${_copy})
  set(PLON_CHECK_PASSED ${${_var}} PARENT_SCOPE)
endfunction()
P
cat >helpers/src/plon/CheckIncludeFile.plon <<'P'
include("${PLON_CURRENT_LIST_DIR}/PlonCheckSource.plon")
function(check_include_file _header _var)
  if(NOT DEFINED ${_var})
    plon_check_source(${_var} C "#include <${_header}>\nint main(void) { return 0; }\n")
    set(${_var} "${PLON_CHECK_PASSED}" CACHE INTERNAL "Have ${_header}")
  endif()
endfunction()
P
cat >helpers/src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Helpers C)
include(CheckTypeSize)
include(TestBigEndian)
list(APPEND PLON_MODULE_PATH ${PLON_CURRENT_SOURCE_DIR}/plon)
include(CheckIncludeFile)
check_type_size(int SIZEOF_INT)
test_big_endian(BIG_ENDIAN)
message(STATUS "SIZEOF_INT=${SIZEOF_INT} BIG_ENDIAN=${BIG_ENDIAN}")
P
little=$(printf '\001\000' | od -An -tu2 | tr -d ' ')
if [ "$little" = 1 ]; then endian=0; else endian=1; fi
run sh -c 'cd helpers/b && plon ../src'
status_is "helpers" 0
stderr_is "helpers" ""
out_has "helpers" "-- SIZEOF_INT=4 BIG_ENDIAN=$endian"

# Every module that a module of the modules directory includes, shadowed by a copy that stops.
M=$TESTS/../Modules
mkdir -p shadow/src/plon/Compiler shadow/b
# The names as modules write them: by name, or by their place beside the including module.
for dir in . Compiler; do
  grep -hE '^ *include\(("\$\{PLON_CURRENT_LIST_DIR\}/)?[A-Za-z/]+(\.plon")?\)$' "$M/$dir"/*.plon |
    sed -E 's|^ *include\(("\$\{PLON_CURRENT_LIST_DIR\}/)?([A-Za-z/]+)(\.plon")?\)$|\2|' |
    sed -E "s|^|$dir/|;s|^\./||;s|^Compiler/Compiler/|Compiler/|"
done >names.txt
sort -u names.txt | while read -r name; do
  echo "message(FATAL_ERROR \"the project's $name was read\")" >"shadow/src/plon/$name.plon"
done
[ "$(sort -u names.txt | wc -l)" -ge 15 ] || fail "shadowed: [$(content names.txt)]"
cat >shadow/src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.6)
list(APPEND PLON_MODULE_PATH ${PLON_CURRENT_SOURCE_DIR}/plon)
project(Shadow C CXX)
include(CheckTypeSize)
include(CheckCCompilerFlag)
include(CheckCXXCompilerFlag)
include(CheckFunctionExists)
include(CheckSymbolExists)
include(TestBigEndian)
include(WriteBasicConfigVersionFile)
include(Dart)
include(TestForSTDNamespace)
include(TestForANSIStreamHeaders)
check_type_size(int SIZEOF_INT)
check_c_compiler_flag(-Wall C_WALL)
check_function_exists(printf HAVE_PRINTF)
write_basic_config_version_file(${PLON_BINARY_DIR}/V.plon VERSION 1 COMPATIBILITY ExactVersion)
find_package(Threads)
find_package(ZLIB)
find_package(PkgConfig)
find_package(Git)
find_package(HDF5)
find_package(Cygwin)
find_package(PythonLibs)
message(STATUS "SIZEOF_INT=${SIZEOF_INT} HAVE_PRINTF=${HAVE_PRINTF} Threads_FOUND=${Threads_FOUND}")
message(STATUS "NO_STD=${PLON_NO_STD_NAMESPACE} HDF5_FOUND=${HDF5_FOUND} PYTHONLIBS_FOUND=${PYTHONLIBS_FOUND}")
P
run sh -c "cd shadow/b && plon ../src"
status_is "shadow" 0
stderr_is "shadow" ""
out_has "shadow" "-- SIZEOF_INT=4 HAVE_PRINTF=1 Threads_FOUND=TRUE" \
  "-- NO_STD=0 HDF5_FOUND=TRUE PYTHONLIBS_FOUND=TRUE"
finish
