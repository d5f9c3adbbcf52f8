# site_name: the first word the host-name command prints becomes a cache entry; the command
# runs as an argument vector, never through a shell; failures give "unknown".
. "$TESTS/e2e/commands/flow-lib.sh"

printf '#!/bin/sh\nprintf "  myhost \\n"\n' >fakehost && chmod +x fakehost
printf '#!/bin/sh\nprintf "\\tfailing-host\\r\\n"\nexit 3\n' >failinghost && chmod +x failinghost
cat >site.plon <<'EOF'
set(D ${PLON_CURRENT_LIST_DIR})
set(ALREADY mine)
site_name(ALREADY)
message(STATUS "variable kept: ${ALREADY}")

set(HOSTNAME ${D}/fakehost)
site_name(S1)
message(STATUS "fake: [${S1}]")
set(HOSTNAME ${D}/failinghost)
site_name(S1)
message(STATUS "cache entry kept: [${S1}]")
site_name(S2)
message(STATUS "exit status ignored: [${S2}]")
set(HOSTNAME OFF)
site_name(S3)
message(STATUS "OFF: [${S3}]")
set(HOSTNAME "")
site_name(S4)
message(STATUS "empty: [${S4}]")
set(HOSTNAME ${D}/no-such-program)
site_name(S5)
message(STATUS "missing program: [${S5}]")
set(HOSTNAME "/bin/echo  word1 word2")
site_name(S6)
message(STATUS "arguments: [${S6}]")
set(HOSTNAME "/bin/echo safe && touch ${D}/pwned $(touch ${D}/pwned2)")
site_name(S7)
message(STATUS "no shell: [${S7}]")
unset(HOSTNAME)
site_name(S8)
message(STATUS "host: [${S8}]")
get_plon_property(C CACHE_VARIABLES)
if(";${C};" MATCHES ";S1;S2;S3;S4;S5;S6;S7;S8;")
  message(STATUS "all are cache entries")
endif()
EOF
host=$(hostname 2>/dev/null | awk '{print $1; exit}')
check "site names" 0 "-- variable kept: mine
-- fake: [myhost]
-- cache entry kept: [myhost]
-- exit status ignored: [failing-host]
-- OFF: [unknown]
-- empty: [unknown]
-- missing program: [unknown]
-- arguments: [word1]
-- no shell: [safe]
-- host: [${host:-unknown}]
-- all are cache entries
" "" site.plon
[ -e pwned ] || [ -e pwned2 ] && fail "the host-name command ran through a shell"

printf 'site_name()\nmessage(STATUS after)\n' >none.plon
check_err "no arguments" 1 "" 'site_name called with incorrect number of arguments' none.plon
printf 'site_name(A B)\n' >two.plon
check_err "two arguments" 1 "" 'site_name called with incorrect number of arguments' two.plon

finish
