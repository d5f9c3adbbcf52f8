# execute_process PROBE: the call returns when the command has exited although a background
# process it left keeps the output open, and it keeps only the first 16384 bytes of each
# output, or as many as it names; without PROBE the call waits for the background writer and
# keeps everything.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >probe.plon <<'EOF2'
# The probes' background writer would hold them for half a minute; the plain call's for a second.
set(late "(sleep 30; echo late; echo late >&2) & echo early; echo early >&2")
set(soon "(sleep 1; echo late; echo late >&2) & echo early; echo early >&2")
execute_process(COMMAND sh -c "${late}" PROBE OUTPUT_VARIABLE o ERROR_VARIABLE e
                RESULT_VARIABLE r)
message(STATUS "probe [${o}] [${e}] ${r}")
execute_process(COMMAND sh -c "${late}; exit 4" PROBE OUTPUT_VARIABLE m ERROR_VARIABLE m
                RESULT_VARIABLE r)
message(STATUS "probe merged [${m}] ${r}")
execute_process(COMMAND sh -c "${soon}" OUTPUT_VARIABLE o ERROR_VARIABLE e)
message(STATUS "plain [${o}] [${e}]")
set(big "head -c 100000 /dev/zero | tr '\\0' x; head -c 70000 /dev/zero | tr '\\0' y >&2")
execute_process(COMMAND sh -c "${big}" PROBE OUTPUT_VARIABLE o ERROR_VARIABLE e)
string(LENGTH "${o}" lo)
string(LENGTH "${e}" le)
string(REGEX REPLACE "x" "" others "${o}")
message(STATUS "probe kept ${lo} ${le} [${others}]")
execute_process(COMMAND sh -c "${big}" OUTPUT_VARIABLE o ERROR_VARIABLE e)
string(LENGTH "${o}" lo)
string(LENGTH "${e}" le)
message(STATUS "plain kept ${lo} ${le}")
execute_process(COMMAND sh -c "${big}" PROBE OUTPUT_VARIABLE m ERROR_VARIABLE m)
string(LENGTH "${m}" lm)
message(STATUS "probe merged kept ${lm}")
execute_process(COMMAND sh -c "${big}" PROBE 80000 OUTPUT_VARIABLE o ERROR_VARIABLE e)
string(LENGTH "${o}" lo)
string(LENGTH "${e}" le)
message(STATUS "probe 80000 kept ${lo} ${le}")
EOF2
SECONDS=0
PL_TEST_MARK=$case_mark check "probe" 0 "-- probe [early
] [early
] 0
-- probe merged [early
early
] 4
-- plain [early
late
] [early
late
]
-- probe kept 16384 16384 []
-- plain kept 100000 70000
-- probe merged kept 16384
-- probe 80000 kept 80000 70000
" "" probe.plon
# The two probes returned at once, the plain call waited for its background writer.
[ "$SECONDS" -lt 20 ] || fail "probe: took $SECONDS seconds"
# The background writers are the test's to end.
kill $(marked_processes) 2>/dev/null
finish
