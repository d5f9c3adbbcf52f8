# A dashboard build with UseLaunchers on a project that includes PruvoUseLaunchers: each
# failing or warning compile and the failing link leave one fragment, merged into Build.xml
# oldest first, with no log files left; the same tree built outside a dashboard run passes
# every rule through.  Awkward characters in SourceDirectory do not change what the launchers'
# configuration script does.
. "$TESTS/e2e/lib.sh"
mkdir -p project/work
mv src project/work/src
srcdir=$PWD/project/work/src
mkdir build
cd build || exit 1
printf 'Site: s\nBuildName: b\nSourceDirectory: %s\nBuildDirectory: %s\nUseLaunchers: ON\n' \
  "$srcdir" "$PWD" >PruvoConfiguration.ini
printf 'ConfigureCommand: plon %s\nMakeCommand: make -k -j4\n' "$srcdir" >>PruvoConfiguration.ini
printf 'set(PRUVO_CUSTOM_WARNING_MATCH "MYWARN")\n' >PruvoCustom.plon
run pruvo -T Start -T Configure -T Build
status_is "exit bits" 4
tag=$(head -n 1 Testing/TAG)
xml=Testing/$tag/Build.xml
xmllint --noout "$xml" || fail "Build.xml is not well-formed"
xq()
{
  xmllint --xpath "$1" "$xml" 2>/dev/null
}
[ "$(xq 'count(//Failure[@type="Error"])')" = 3 ] || fail "errors: [$(xq '//Failure')]"
[ "$(xq 'count(//Failure[@type="Warning"])')" = 1 ] || fail "warnings: [$(xq '//Failure')]"
[ "$(xq 'count(/Site/Build/Error)')" = 0 ] || fail "lines were scanned"
# The non-zero exit of make adds one warning.
grep -qxF '   3 Compiler errors' .out.txt || fail "error summary [$(content .out.txt)]"
grep -qxF '   2 Compiler warnings' .out.txt || fail "warning summary"
# source|language|exit condition|labels|pattern in StdErr (the compiler quotes names with
# typographic quotes in a UTF-8 locale, with plain ones in the C locale)
while IFS='|' read -r source lang exit labels text; do
  f="//Failure[Action/SourceFile='$source']"
  [ "$(xq "count($f)")" = 1 ] || { fail "$source: $(xq "count($f)") fragments"; continue; }
  [ "$(xq "string($f/Action/Language)")" = "$lang" ] || fail "$source: language"
  [ "$(xq "string($f/Result/ExitCondition)")" = "$exit" ] || fail "$source: exit condition"
  [ "$(xq "$f/Labels/Label/text()" | paste -sd, -)" = "$labels" ] ||
    fail "$source: labels [$(xq "$f/Labels/Label/text()" | paste -sd, -)]"
  xq "string($f/Result/StdErr)" | grep -qE "$text" || fail "$source: stderr [$(xq "string($f/Result/StdErr)")]"
done <<'X'
sub/bad.c|C|1|Lapp,Lbad|error: (‘|')nope(’|') undeclared
sub/bad2.c|C|1||error: (‘|')alsonope(’|') undeclared
sub/warn.cxx|C++|0|Lapp|warning: unused variable
X
[ "$(xq 'string(//Failure[Action/OutputType="executable"]/Action/TargetName)')" = linkerr ] ||
  fail "no link fragment"
xq 'string(//Failure[Action/TargetName="linkerr"]/Result/StdErr)' | grep -qF 'undefined reference' ||
  fail "link fragment without the linker's message"
ls "Testing/$tag/Build" | grep -q '^launch-' && fail "logs left: [$(ls "Testing/$tag/Build")]"
grep -qx 'MYWARN' "Testing/$tag/Build/CustomWarning.txt" || fail "no CustomWarning.txt"

# The fragments come oldest first, those of the same time in name order.
cat >frag.sh <<'X'
d=$PRUVO_LAUNCH_LOGS
for f in error-c:1 error-a:3 warning-b:3 error-d:2 notes-e:1 error-f.txt:1; do
  printf '<Failure n="%s"/>\n' "${f%:*}" >"$d/${f%:*}.xml"
  touch -d "2026-01-01 00:00:0${f#*:}" "$d/${f%:*}.xml"
done
mv "$d/error-f.txt.xml" "$d/error-f.txt"
X
printf 'Site: s\nBuildDirectory: %s\nUseLaunchers: ON\nMakeCommand: sh frag.sh\n' "$PWD" \
  >PruvoConfiguration.ini
rm -rf Testing
run pruvo -T Start -T Build
tag=$(head -n 1 Testing/TAG)
xml=Testing/$tag/Build.xml
[ "$(xq '//Failure/@n' | tr -d ' \n')" = 'n="error-c"n="error-d"n="error-a"n="warning-b"' ] ||
  fail "order: [$(xq '//Failure/@n')]"
grep -qxF '   3 Compiler errors' .out.txt || fail "scripted: error summary [$(content .out.txt)]"
grep -qxF '   1 Compiler warnings' .out.txt || fail "scripted: warning summary"
status_is "scripted: errors set the build bit" 4

# Outside a dashboard run the rules pass through: make shows the compiler's message itself.
printf 'Site: s\nBuildDirectory: %s\nUseLaunchers: ON\nMakeCommand: make -k -j4\n' "$PWD" \
  >PruvoConfiguration.ini
rm -rf Testing
run pruvo -T Start -T Build
tag=$(head -n 1 Testing/TAG)
before=$(ls "Testing/$tag/Build")
[ -n "$before" ] || fail "the second dashboard build left no fragments"
run make -k
[ "$status" -ne 0 ] || fail "plain make: status 0"
grep -qE "error: (‘|')nope(’|') undeclared" .err.txt || fail "plain make: message hidden [$(content .err.txt)]"
[ "$(ls "Testing/$tag/Build")" = "$before" ] || fail "plain make wrote fragments"

# A source directory whose name holds the script's special characters is written so that the
# launchers' configuration script reads it back unchanged and runs nothing.
odd='/tmp/odd"dir $(touch ../pwned) ${HOME} \ end'
printf 'Site: s\nBuildDirectory: %s\nUseLaunchers: ON\nSourceDirectory: %s\n' "$PWD" "$odd" \
  >PruvoConfiguration.ini
printf 'MakeCommand: sh odd.sh\n' >>PruvoConfiguration.ini
printf 'pruvo --launch --source %s -- false\n' "'$odd/x.c'" >odd.sh
rm -rf Testing
run pruvo -T Start -T Build
tag=$(head -n 1 Testing/TAG)
[ "$(xmllint --xpath 'string(//Failure/Action/SourceFile)' "Testing/$tag/Build.xml")" = x.c ] ||
  fail "odd source directory: [$(cat "Testing/$tag/Build/PruvoLaunchConfig.plon")]"
[ -e ../pwned ] && fail "the configuration script ran a command"
# A line break would end the script's set() call: no script is written, sources stay as given.
printf 'Site: s\nBuildDirectory: %s\nUseLaunchers: ON\nMakeCommand: sh odd.sh\n' "$PWD" \
  >PruvoConfiguration.ini
printf 'pruvo --launch --source %s -- false\n' "'/tmp/a
b/x.c'" >odd.sh
rm -rf Testing
run pruvo -T Start -T Build --overwrite "SourceDirectory=/tmp/a
b"
tag=$(head -n 1 Testing/TAG)
[ -e "Testing/$tag/Build/PruvoLaunchConfig.plon" ] && fail "line break: script written"
grep -qF 'SourceDirectory holds a line break' .err.txt || fail "line break: no message"
[ "$(xmllint --xpath 'string(//Failure/Action/SourceFile)' "Testing/$tag/Build.xml")" = "/tmp/a
b/x.c" ] || fail "line break: source [$(xmllint --xpath 'string(//Failure/Action/SourceFile)' "Testing/$tag/Build.xml")]"
finish
