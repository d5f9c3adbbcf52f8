# HTTP submission against a dashboard stand-in: a dashboard run that sends its result files
# (one PUT each, escaped remote name and MD5 in the query, bodies unchanged), the judging of
# the server's replies (each file by its own), the retries after a server error, the trigger
# request of older dashboards and the drop methods the step refuses.
. "$TESTS/e2e/pruvo-submit/lib.sh"
start_dashboard "$PWD/dash"
site="127.0.0.1:$dash_port"
cat >PruvoTestfile.plon <<'X'
ADD_TEST(passes true)
X
echo "a note" >n.txt
printf 'BuildDirectory: %s\nSite: my site\nBuildName: lin/gcc\nDropMethod: http\nDropSite: %s\nDropLocation: /submit.php?project=X\nIsPanlo: TRUE\n' \
  "$PWD" "$site" >PruvoConfiguration.ini

# A whole dashboard run: the test step's Test.xml and the Notes.xml go out in name order.
run pruvo -T Start -T Test -T Submit -A n.txt
status_is "dashboard run" 0
tag=$(head -n 1 Testing/TAG)
prefix="my%20site___lin%2Fgcc___$tag-Experimental___XML___"
want=""
for f in Notes.xml Test.xml; do
  want="${want}PUT	/submit.php?project=X&FileName=$prefix$f&MD5=$(md5sum <"Testing/$tag/$f" | cut -d' ' -f1)
"
  cmp -s "Testing/$tag/$f" "dash/uploads/my site___lin%2Fgcc___$tag-Experimental___XML___$f" ||
    fail "body of $f differs from the file"
done
[ "$(requests dash | grep ^PUT)
" = "$want" ] || fail "dashboard run requests: [$(requests dash)], wanted [$want]"
out_has "dashboard run" "Submit files (using http)" "   Using HTTP submit method" \
  "   Drop site:http://$site/submit.php?project=X" "   Uploaded: $PWD/Testing/$tag/Test.xml" \
  "   Submission successful"
grep -qxF "Using drop method: http" Testing/Temporary/LastSubmit_"$tag".log ||
  fail "submit log: [$(content Testing/Temporary/LastSubmit_"$tag".log)]"

# Replies, for every file alike: the line the step shows and its exit status (0x40: the
# submission step failed).
while IFS='|' read -r label reply line want_status; do
  printf '%s\n' "$reply" >dash/reply
  : >dash/requests
  run pruvo -T Submit
  status_is "$label" "$want_status"
  out_has "$label" "$line"
  [ "$(requests dash | wc -l)" = 2 ] || fail "$label: $(requests dash | wc -l) requests"
  if [ "$want_status" != 0 ]; then
    grep -qxF "   Errors occurred during submission." .err.txt || fail "$label: [$(content .err.txt)]"
  fi
done <<'X'
ok reply|<panlo><status>OK</status><message>fine</message></panlo>|   Submission successful|0
ok reply that speaks of errors|<panlo><status>OK</status><message>0 errors</message></panlo>|   Submission successful|0
warning status|<panlo><status>warning</status><message>late build</message></panlo>|   Submission failed: late build|64
error status|<panlo><status>ERROR</status><message>Checksum failed for file.</message></panlo>|   Submission failed: Checksum failed for file.|64
old dashboard's error text|Error: cannot store the file|   Server Response:|64
old dashboard's warning text|Warning: disk nearly full|   Submission successful, with warnings.|0
X

# Each file is judged by its own replies: a refused Notes.xml is retried once, the files after
# it are sent once each, and the step fails.
rm dash/reply
printf '<panlo><status>ERROR</status><message>no</message></panlo>\n' >dash/reply.Notes.xml
: >dash/requests
run pruvo -T Submit --overwrite PruvoSubmitRetryCount=1
status_is "one refused file" 64
[ "$(requests dash | grep -c Notes.xml) $(requests dash | grep -c Test.xml)" = "2 1" ] ||
  fail "one refused file: [$(requests dash)]"
out_has "one refused file" "   Retry submission: Attempt 1 of 1" "   Uploaded: $PWD/Testing/$tag/Test.xml"
rm dash/reply.Notes.xml

# A server error with two retries a second apart: three PUTs of the first file, then the step
# gives up before the second.
echo 500 >dash/reply
: >dash/requests
run pruvo -T Submit --overwrite PruvoSubmitRetryCount=2 --overwrite PruvoSubmitRetryDelay=1
status_is "server error" 64
[ "$(requests dash | grep -c 'FileName=.*Notes.xml') $(requests dash | wc -l)" = "3 3" ] ||
  fail "server error: [$(requests dash)]"
cut -f3 dash/requests | awk 'NR > 1 && ($1 - last < 0.9 || $1 - last > 5) { print "gap " $1 - last } { last = $1 }' >gaps
[ -s gaps ] && fail "retries not a second apart: $(content gaps)"
out_has "server error" "   Submit failed, waiting 1 seconds..." "   Retry submission: Attempt 2 of 2"
grep -qxF "   Error when uploading file: $PWD/Testing/$tag/Notes.xml" .err.txt &&
  grep -qxF "   Problems when submitting via HTTP" .err.txt || fail "server error: [$(content .err.txt)]"
rm dash/reply

# The trigger of older dashboards: one GET per file after the site's own query; with the
# trigger script away the step fails.
trigger="http://$site/cgi-bin/trigger.cgi?project=X"
: >dash/requests
run pruvo -T Submit --overwrite IsPanlo=FALSE --overwrite "TriggerSite=$trigger"
status_is "trigger" 0
[ "$(requests dash | grep GET)" = "GET	/cgi-bin/trigger.cgi?project=X&xmlfile=${prefix}Notes.xml
GET	/cgi-bin/trigger.cgi?project=X&xmlfile=${prefix}Test.xml" ] || fail "trigger: [$(requests dash)]"
out_has "trigger" "   Using HTTP trigger method" "   Trigger site: $trigger" "   Submission successful"
run pruvo -T Submit --overwrite IsPanlo=FALSE --overwrite "TriggerSite=http://127.0.0.1:$(free_port)/t.cgi"
status_is "trigger down" 64
grep -qxF "   Problems when triggering via HTTP" .err.txt || fail "trigger down: [$(content .err.txt)]"

# The HTTP 1.0 switch of the command line.
: >dash/requests
run pruvo -T Submit --http1.0
status_is "http 1.0" 0
[ "$(cut -f1,6 dash/requests | sort -u)" = "PUT	HTTP/1.0" ] || fail "http 1.0: [$(cut -f1,6 dash/requests)]"

# Methods the step does not know.
while IFS='|' read -r method line; do
  run pruvo -T Submit --overwrite "DropMethod=$method"
  status_is "method $method" 64
  grep -qxF "$line" .err.txt || fail "method $method: [$(content .err.txt)]"
done <<'X'
HTTP|   Unknown submission method: "HTTP"
Ftp|   Unknown submission method: "Ftp"
xmlrpc|   Submission method "xmlrpc" not compiled into Pruvo!
X
finish
