# pruvo_submit in a dashboard script: PARTS picks the registered files that are sent, FILES adds
# files by path, and the internal checksum test sends "bad_md5sum" and, against a dashboard
# older than 1.7, takes the first reply of each file for a refusal and retries.
. "$TESTS/e2e/pruvo-submit/lib.sh"
start_dashboard "$PWD/dash"
mkdir src
echo "<extra/>" >"$PWD/extra.xml"
cat >s.plon.in <<EOF
set(PRUVO_SOURCE_DIRECTORY $PWD/src)
set(PRUVO_BINARY_DIRECTORY $PWD/bld)
set(PRUVO_SITE s)
set(PRUVO_BUILD_NAME b)
set(PRUVO_DROP_METHOD http)
set(PRUVO_DROP_SITE 127.0.0.1:$dash_port)
set(PRUVO_DROP_LOCATION "/submit.php?project=X")
set(PRUVO_DROP_SITE_PANLO ON)
pruvo_start(Experimental)
file(STRINGS \${PRUVO_BINARY_DIRECTORY}/Testing/TAG tag LIMIT_COUNT 1)
foreach(f Build Test Notes)
  file(WRITE \${PRUVO_BINARY_DIRECTORY}/Testing/\${tag}/\${f}.xml "<\${f}/>")
endforeach()
pruvo_submit(PARTS Test FILES $PWD/extra.xml @ARGS@ RETURN_VALUE res)
message("res=\${res}")
EOF

# arguments | dashboard version | PUTs (extra.xml, Test.xml) | MD5 sent | result
while IFS='|' read -r args version want_puts md5 want_res; do
  printf '%s' "$version" >dash/version
  : >dash/requests
  sed "s|@ARGS@|$args|" s.plon.in >s.plon
  run pruvo -V -S s.plon
  # (a failed submission is the script's error as well; its exit status is not checked here)
  [ "$want_res" = 0 ] && status_is "[$args] $version" 0
  grep -qx -- "res=$want_res" .err.txt || fail "[$args] $version: [$(content .err.txt)]"
  puts=$(requests dash | sed -n 's/^PUT	.*XML___\([a-zA-Z]*\.xml\)&MD5=\(.*\)$/\1 \2/p')
  [ "$(printf '%s\n' "$puts" | cut -d' ' -f1 | uniq -c | awk '{print $1}' | paste -sd' ')" = "$want_puts" ] ||
    fail "[$args] $version: PUTs [$puts]"
  [ "$(printf '%s\n' "$puts" | cut -d' ' -f2 | sort -u | paste -sd' ')" = "$md5" ] ||
    fail "[$args] $version: checksums [$puts]"
done <<X
|1.8|1 1|$(md5sum <extra.xml | cut -d' ' -f1) $(printf '<Test/>' | md5sum | cut -d' ' -f1)|0
INTERNAL_TEST_CHECKSUM|1.8|1 1|bad_md5sum|0
INTERNAL_TEST_CHECKSUM RETRY_COUNT 1 RETRY_DELAY 0|1.6|2 2|bad_md5sum|0
INTERNAL_TEST_CHECKSUM|1.6|1 1|bad_md5sum|-1
X
grep -qxF "   Submission failed: Checksum failed for file." .out.txt ||
  fail "internal test: no refusal shown [$(content .out.txt)]"
finish
