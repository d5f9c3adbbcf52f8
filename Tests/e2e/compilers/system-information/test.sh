# plon --system-information configures the module SystemInformation.plon, which enables C and
# C++ and reports the platform, the compilers and the stored compiler files.
. "$TESTS/e2e/compilers/lib.sh"

run plon --system-information report.txt
status_is "report" 0
file_has "report" report.txt "PLON_SYSTEM_NAME \"Linux\"" "PLON_C_COMPILER \"$(command -v cc)\"" \
  "PLON_C_COMPILER_ID \"GNU\"" "PLON_CXX_COMPILER_ID \"GNU\"" "PLON_SIZEOF_VOID_P \"8\"" \
  "PLON_SHARED_LIBRARY_SUFFIX \".so\"" "=== PlonCCompiler.plon ===" "=== PlonSystem.plon ==="
[ ! -e __plon_systeminformation ] || fail "the scratch directory stayed"
finish
