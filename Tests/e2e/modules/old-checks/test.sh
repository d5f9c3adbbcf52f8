# The checks older projects include: TestForSTDNamespace and TestForANSIStreamHeaders answer 0
# (the compiler has them) with their progress lines and log entries, 1 where the test build
# fails, and nothing again from the cache; check_type_size with BUILTIN_TYPES_ONLY checks and
# caches no header, and every call (the cached ones too) gives the #define line of a configured
# header; FindCygwin is not found here, quietly, and stops a REQUIRED configure.
. "$TESTS/e2e/lib.sh"
mkdir -p src b
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Old C CXX)
include(TestForSTDNamespace)
include(TestForANSIStreamHeaders)
include(CheckTypeSize)
check_type_size(int SIZEOF_INT BUILTIN_TYPES_ONLY)
check_type_size("void*" SIZEOF_VOID_P BUILTIN_TYPES_ONLY)
check_type_size("struct plon_none" SIZEOF_NONE BUILTIN_TYPES_ONLY)
configure_file(config.h.in config.h)
find_package(Cygwin ${CYGWIN})
message(STATUS "=${PLON_NO_STD_NAMESPACE} ${PLON_NO_ANSI_STREAM_HEADERS} ${Cygwin_FOUND} ${CYGWIN_FOUND}")
P
printf '@SIZEOF_INT_CODE@\n@SIZEOF_VOID_P_CODE@\n@SIZEOF_NONE_CODE@\n' >src/config.h.in
pointer=$(getconf LONG_BIT | sed 's/64/8/;s/32/4/')
want_header="#define SIZEOF_INT 4
#define SIZEOF_VOID_P $pointer
/* #undef SIZEOF_NONE */
"

run sh -c 'cd b && plon ../src'
status_is "configure" 0
stderr_is "configure" ""
out_has "configure" "-- Check for STD namespace" "-- Check for STD namespace - found" \
  "-- Check for ANSI standard C++ stream headers" \
  "-- Check for ANSI standard C++ stream headers - found" "-- =0 0 FALSE FALSE"
file_has "cache" b/PlonCache.txt "PLON_NO_STD_NAMESPACE:INTERNAL=0" \
  "PLON_NO_ANSI_STREAM_HEADERS:INTERNAL=0" "SIZEOF_INT:INTERNAL=4" "HAVE_SIZEOF_NONE:INTERNAL="
grep -q 'Looking for' .out.txt && fail "builtin types: headers checked [$(content .out.txt)]"
grep -E '^HAVE_(SYS_TYPES|STDINT|STDDEF)_H' b/PlonCache.txt && fail "builtin types: headers cached"
grep -qi cygwin .out.txt && fail "Cygwin: [$(content .out.txt)]"
is_text b/config.h "$want_header" || fail "config.h: [$(content b/config.h)]"
for what in "Check for STD namespace" "Check for ANSI standard C++ stream headers"; do
  grep -qxF "$what passed with the following output:" b/PlonOutput.log ||
    fail "log: no [$what] in [$(content b/PlonOutput.log)]"
done

# The second configure answers from the cache, the header's lines included.
rm b/config.h
run sh -c 'cd b && plon .'
status_is "again" 0
grep -E -e '-- (Check for|Check size|Looking for)' .out.txt && fail "again: checks ran again"
out_has "again" "-- =0 0 FALSE FALSE"
is_text b/config.h "$want_header" || fail "again config.h: [$(content b/config.h)]"

# A compiler without what the checks ask for: std renamed away, no C++ headers.
mkdir lacks
run sh -c "cd lacks && plon '-DPLON_REQUIRED_DEFINITIONS=-Dstd=plon_nostd' -DPLON_REQUIRED_FLAGS=-nostdinc++ ../src"
status_is "lacks" 0
out_has "lacks" "-- Check for STD namespace - not found" \
  "-- Check for ANSI standard C++ stream headers - not found" "-- =1 1 FALSE FALSE"
grep -qxF "Check for STD namespace failed with the following output:" lacks/PlonError.log ||
  fail "lacks: not logged [$(content lacks/PlonError.log)]"

# A project without C++ is told so at every configure and keeps no answer, so that enabling
# CXX later checks instead of taking "lacks" from the cache.
mkdir -p conly/src conly/b
sed 's/^project(Old C CXX)$/project(Old C)/' src/PlonLists.txt >conly/src/PlonLists.txt
cp src/config.h.in conly/src/
for round in first second; do
  run sh -c 'cd conly/b && plon ../src'
  status_is "C only $round" 1
  tr -s ' \n' '  ' <.err.txt >.err.flat
  grep -qF 'Check for STD namespace needs the CXX language' .err.flat ||
    fail "C only $round: [$(content .err.txt)]"
  grep -E '^PLON_NO_(STD_NAMESPACE|ANSI_STREAM_HEADERS)' conly/b/PlonCache.txt &&
    fail "C only $round: answer cached"
done
sed -i 's/^project(Old C)$/project(Old C CXX)/' conly/src/PlonLists.txt
run sh -c 'cd conly/b && plon ../src'
status_is "C++ enabled" 0
out_has "C++ enabled" "-- Check for STD namespace - found" "-- =0 0 FALSE FALSE"

# Without BUILTIN_TYPES_ONLY the headers are checked and included as before.
mkdir headers
sed -i 's/ BUILTIN_TYPES_ONLY)/)/' src/PlonLists.txt
run sh -c 'cd headers && plon ../src'
status_is "headers" 0
out_has "headers" "-- Looking for sys/types.h - found" "-- Looking for stdint.h - found"
file_has "headers cache" headers/PlonCache.txt "HAVE_STDINT_H:INTERNAL=1"
is_text headers/config.h "$want_header" || fail "headers config.h: [$(content headers/config.h)]"

# Cygwin: QUIET as quiet; REQUIRED stops.
mkdir quiet required
run sh -c 'cd quiet && plon -DCYGWIN=QUIET ../src'
status_is "Cygwin QUIET" 0
grep -qi cygwin .out.txt .err.txt && fail "Cygwin QUIET: [$(content .out.txt)]"
run sh -c 'cd required && plon -DCYGWIN=REQUIRED ../src'
status_is "Cygwin REQUIRED" 1
grep -qF 'Could NOT find Cygwin (missing: CYGWIN_INSTALL_PATH)' .err.txt ||
  fail "Cygwin REQUIRED: [$(content .err.txt)]"
finish
