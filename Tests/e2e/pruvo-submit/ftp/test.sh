# FTP submission to a real FTP server (pyftpdlib) whose password holds "@", "&" and "%": the
# files arrive under their remote names, a build name with "/.." stays one file name in the
# drop directory, a blank reaches the server as a blank, and a refused login fails the step.
. "$TESTS/e2e/pruvo-submit/lib.sh"
password='p@ss&w%rd'
start_ftpd "$PWD/ftp" drop "$password" "$PWD/ftproot"
mkdir -p ftproot/incoming

# build name | as stored | password | exit status
while IFS='|' read -r build stored pass want_status; do
  rm -rf ftproot/incoming/* Testing PruvoConfiguration.ini
  tree Site:s "BuildName: $build" "DropSite: 127.0.0.1:$ftp_port" DropLocation:/incoming \
    DropSiteUser:drop "DropSitePassword: $pass" IsPanlo:TRUE
  run pruvo -T Submit
  status_is "[$build] [$pass]" "$want_status"
  if [ "$want_status" != 0 ]; then
    grep -qxF "   Problems when submitting via FTP" .err.txt || fail "[$pass]: [$(content .err.txt)]"
    [ -z "$(ls ftproot/incoming)" ] || fail "[$pass]: files arrived: $(ls ftproot/incoming)"
    continue
  fi
  out_has "[$build]" "Submit files (using )" "   Using FTP submit method" \
    "   Drop site: ftp://drop:******@127.0.0.1:$ftp_port/incoming" "   Submission successful"
  for f in Build Notes Test; do
    name="s___${stored}___$tag-Experimental___XML___$f.xml"
    cmp -s "Testing/$tag/$f.xml" "ftproot/incoming/$name" || fail "[$build]: $name did not arrive: [$(ls -R ftproot)]"
  done
  # Nothing lands beside the drop directory.
  [ "$(ls ftproot)" = incoming ] || fail "[$build]: outside the drop directory: [$(ls -R ftproot)]"
  [ "$(find ftproot/incoming -type f | wc -l)" = 3 ] || fail "[$build]: [$(find ftproot)]"
done <<X
b|b|$password|0
x/../y|x_.._y|$password|0
my build|my build|$password|0
b|b|wrong|64
X

# An older dashboard is triggered after the upload; with its trigger script away the step fails.
run pruvo -T Submit --overwrite IsPanlo=FALSE --overwrite "DropSitePassword=$password" \
  --overwrite "TriggerSite=http://127.0.0.1:$(free_port)/trigger.cgi"
status_is "trigger after ftp" 64
out_has "trigger after ftp" "   Uploaded: $PWD/Testing/$tag/Test.xml" "   Using HTTP trigger method"
grep -qxF "   Problems when triggering via HTTP" .err.txt || fail "trigger after ftp: [$(content .err.txt)]"
finish
