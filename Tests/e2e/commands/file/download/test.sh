# file(DOWNLOAD) against a server on 127.0.0.1 and file:// URLs: the status list, redirects
# (followed to http only, at most ten), a time-out, an HTTP error and an MD5 mismatch (both fail
# and leave nothing at the target), the early return, the log (without credentials) and the
# argument errors.
. "$TESTS/e2e/commands/flow-lib.sh"

python3 "$CASE/server.py" port.txt &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  [ -s port.txt ] && break
  sleep 0.05
done
URL=http://127.0.0.1:$(cat port.txt)
printf 'local body\n' >local.txt
good=$(printf 'downloaded body\n' | md5sum | cut -d' ' -f1)
GOOD=$(printf '%s' "$good" | tr a-f A-F)

cat >values.plon <<'EOF2'
file(DOWNLOAD ${URL}/file ${D}/out/a.txt STATUS s LOG l)
file(READ ${D}/out/a.txt v)
message(STATUS "plain [${s}] [${v}]")
if(l MATCHES "GET /file")
  message(STATUS "log holds the request")
endif()
file(DOWNLOAD ${URL}/redirect ${D}/out/b.txt STATUS s EXPECTED_MD5 ${GOOD} SHOW_PROGRESS)
file(READ ${D}/out/b.txt v)
message(STATUS "redirect [${s}] [${v}]")
file(DOWNLOAD ${URL}/nothing ${D}/out/b.txt STATUS s EXPECTED_MD5 ${GOOD})
message(STATUS "early [${s}]")
file(DOWNLOAD file://${D}/local.txt ${D}/out/c.txt STATUS s TIMEOUT 10.5 ignored)
file(READ ${D}/out/c.txt v)
message(STATUS "file url [${s}] [${v}]")
EOF2
run plon -DURL="$URL" -DD="$PWD" -DGOOD="$GOOD" -P values.plon
status_is "values" 0
# How often progress is reported depends on timing: it ends at 100% and never repeats itself.
grep '^-- \[download ' .out.txt >progress.txt
[ "$(tail -n 1 progress.txt)" = "-- [download 100% complete]" ] ||
  fail "progress: $(content progress.txt)"
[ "$(uniq progress.txt | wc -l)" = "$(wc -l <progress.txt)" ] || fail "progress repeats itself"
grep -v '^-- \[download ' .out.txt >.out.rest && mv .out.rest .out.txt
stdout_is "values" "-- plain [0;\"No error\"] [downloaded body
]
-- log holds the request
-- redirect [0;\"No error\"] [downloaded body
]
-- FILE(DOWNLOAD) returning early: file already exists with expected MD5 sum
-- early [0;\"returning early: file already exists with expected MD5 sum\"]
-- file url [0;\"No error\"] [local body
]
"

# fails LABEL MESSAGE URL [OPTIONS]: the download fails with MESSAGE and the old target is
# untouched, with no file left beside it.
fails()
{
  local label=$1 message=$2 url=$3
  shift 3
  mkdir -p target && printf old >target/t.txt
  printf 'file(DOWNLOAD %s %s/target/t.txt STATUS s %s)\n' "$url" "$PWD" "$*" >fail.plon
  run plon -P fail.plon
  status_is "$label" 1
  has_text .err.txt "$message" || fail "$label: stderr [$(content .err.txt)] lacks [$message]"
  is_text target/t.txt old || fail "$label: the target changed: [$(content target/t.txt)]"
  [ "$(ls target)" = t.txt ] || fail "$label: files left: $(ls target)"
}
fails "404" "file DOWNLOAD failed for \"$URL/missing\" with status 22;\"HTTP response code said error\"" \
  "$URL/missing"
fails "MD5 mismatch" "file DOWNLOAD MD5 mismatch
  for file: [$PWD/target/t.txt]
    expected MD5 sum: [00000000000000000000000000000000]
      actual MD5 sum: [$good]" "$URL/file" EXPECTED_MD5 00000000000000000000000000000000
fails "redirect to a file URL" "file DOWNLOAD failed for \"$URL/to-file-url\" with status 1;" \
  "$URL/to-file-url"
fails "endless redirects" "file DOWNLOAD failed for \"$URL/loop\" with status 47;" "$URL/loop"
fails "time-out" "file DOWNLOAD failed for \"$URL/slow\" with status 28;" "$URL/slow" TIMEOUT 1

# The log keeps the request but not its credentials.
cat >auth.plon <<'EOF2'
file(DOWNLOAD http://user:secret@127.0.0.1:${PORT}/file ${D}/auth.txt LOG l)
if(l MATCHES "GET /file")
  message(STATUS "request logged")
endif()
if(l MATCHES "Authorization")
  message(STATUS "credentials logged")
endif()
EOF2
run plon -DPORT="$(cat port.txt)" -DD="$PWD" -P auth.plon
stdout_is "credentials" "-- request logged
"

bad()
{
  printf '%s\n' "$3" >bad.plon
  check_err "$1" 1 "" "file $2" bad.plon
}
bad "short" "DOWNLOAD must be called with at least three arguments." 'file(DOWNLOAD x)'
bad "bare name" "DOWNLOAD error: cannot create directory '' - Specify file by full path name" \
  "file(DOWNLOAD $URL/file name.txt)"
bad "TIMEOUT last" "DOWNLOAD missing time for TIMEOUT." "file(DOWNLOAD $URL/file $PWD/x TIMEOUT)"
bad "LOG last" "DOWNLOAD missing VAR for LOG." "file(DOWNLOAD $URL/file $PWD/x LOG)"
bad "STATUS last" "DOWNLOAD missing VAR for STATUS." "file(DOWNLOAD $URL/file $PWD/x STATUS)"
bad "MD5 last" "DOWNLOAD missing sum value for EXPECTED_MD5." \
  "file(DOWNLOAD $URL/file $PWD/x EXPECTED_MD5)"
finish
