# The build step's log scanner on a build whose output is given line by line: the forms of
# today's gcc, ld and make messages, context lines, the limits, a NUL byte and a last line
# without a line end, custom patterns, the "/.../" shortening, the command that cannot start,
# and the exit bits of the run.
. "$TESTS/e2e/lib.sh"
src=$PWD/project/src
mkdir -p "$src/sub"

# dashboard MAKECOMMAND [ARGS...]: a Start and Build run of this tree; the exit status in
# $status, Build.xml of the new tag in $xml.
dashboard()
{
  local make=$1
  shift
  rm -rf Testing
  printf 'Site: s\nBuildName: b\nSourceDirectory: %s\nBuildDirectory: %s\nMakeCommand: %s\n' \
    "$src" "$PWD" "$make" >PruvoConfiguration.ini
  run pruvo -T Start -T Build "$@"
  xml=Testing/$(head -n 1 Testing/TAG 2>/dev/null)/Build.xml
  [ -f "$xml" ] || { fail "$make: no Build.xml [$(content .err.txt)]"; return; }
  xmllint --noout "$xml" || fail "$make: Build.xml is not well-formed"
}
xq()
{
  xmllint --xpath "$1" "$xml" 2>/dev/null
}
# prints FILE: the build "runs" by printing the file and exiting with the status in it.
printf '#!/bin/sh\ncat "$1"\nexit "${2:-0}"\n' >prints.sh

# 1. One line per form; the kind each gets, the source file and line it names.
{
  printf '%s\n' "[ 50%%] Building C object sub/PlonFiles/t.dir/a.c.o" \
    "$src/sub/a.c:3:5: error: 'x' undeclared (first use in this function)" \
    "$src/sub/a.c:4:9: warning: unused variable 'y' [-Wunused-variable]" \
    "$src/sub/a.c:1:5: note: declared here" \
    "/usr/bin/ld: a.c.o: in function \`main':" \
    "a.c:(.text+0x5): undefined reference to \`missing'" \
    "collect2: error: ld returned 1 exit status" \
    "make[2]: *** [sub/PlonFiles/t.dir/build.make:63: sub/app] Error 1" \
    "plain text"
} >forms.txt
dashboard "sh prints.sh forms.txt 2"
status_is "forms: exit bits" 4
while IFS='|' read -r n kind text file line; do
  got=$(xq "string(/Site/Build/*[$n]/Text)")
  [ "$(xq "name(/Site/Build/*[$n])")" = "$kind" ] || fail "forms $n: kind $(xq "name(/Site/Build/*[$n])"), wanted $kind"
  [ "$got" = "$text" ] || fail "forms $n: text [$got], wanted [$text]"
  [ "$(xq "string(/Site/Build/*[$n]/SourceFile)")" = "$file" ] ||
    fail "forms $n: source [$(xq "string(/Site/Build/*[$n]/SourceFile)")], wanted [$file]"
  [ "$(xq "string(/Site/Build/*[$n]/SourceLineNumber)")" = "$line" ] ||
    fail "forms $n: line [$(xq "string(/Site/Build/*[$n]/SourceLineNumber)")], wanted [$line]"
done <<'X'
4|Error|/.../src/sub/a.c:3:5: error: 'x' undeclared (first use in this function)|sub/a.c|3
5|Warning|/.../src/sub/a.c:4:9: warning: unused variable 'y' [-Wunused-variable]|sub/a.c|4
6|Warning|/.../src/sub/a.c:1:5: note: declared here|sub/a.c|1
7|Error|a.c:(.text+0x5): undefined reference to `missing'||
8|Error|collect2: error: ld returned 1 exit status||
9|Error|make[2]: *** [sub/PlonFiles/t.dir/build.make:63: sub/app] Error 1||
10|Warning|*** WARNING non-zero return value in pruvo from: sh||
X
[ "$(grep -c '^</Text>$' "$xml")" = 7 ] || fail "forms: each text ends on a line of its own"
[ "$(xq 'count(/Site/Build/Error)')" = 4 ] || fail "forms: $(xq 'count(/Site/Build/Error)') errors"
[ "$(xq 'count(/Site/Build/Warning)')" = 3 ] || fail "forms: $(xq 'count(/Site/Build/Warning)') warnings"
[ "$(xq 'string(/Site/Build/Error[1]/BuildLogLine)')" = 2 ] || fail "forms: log line of the first error"
grep -qxF '   4 Compiler errors' .out.txt || fail "forms: error summary [$(content .out.txt)]"
grep -qxF '   3 Compiler warnings' .out.txt || fail "forms: warning summary"
grep -qF "$src/sub/a.c:3:5: error" Testing/Temporary/LastBuild_*.log || fail "forms: the log keeps full paths"

# 2. Context: ten lines before, ten after; the rest waits for the next entry.
{
  for i in $(seq 1 25); do echo "pre $i"; done
  echo "Error: first"
  for i in $(seq 1 12); do echo "post $i"; done
  echo "Error: second"
  echo "Error: third"
} >context.txt
dashboard "sh prints.sh context.txt"
status_is "context: exit bits" 4
[ "$(xq 'string(/Site/Build/Error[1]/PreContext)')" = "$(seq 16 25 | sed 's/^/pre /')" ] ||
  fail "context: first pre-context [$(xq 'string(/Site/Build/Error[1]/PreContext)')]"
[ "$(xq 'string(/Site/Build/Error[1]/PostContext)')" = "$(seq 1 10 | sed 's/^/post /')" ] ||
  fail "context: first post-context"
[ "$(xq 'string(/Site/Build/Error[2]/PreContext)')" = "$(printf 'post 11\npost 12')" ] ||
  fail "context: second pre-context [$(xq 'string(/Site/Build/Error[2]/PreContext)')]"
[ -z "$(xq 'string(/Site/Build/Error[2]/PostContext)')" ] || fail "context: second post-context"
[ -z "$(xq 'string(/Site/Build/Error[3]/PreContext)')" ] || fail "context: third pre-context"
[ "$(xq 'string(/Site/Build/Error[3]/BuildLogLine)')" = 40 ] || fail "context: third log line"

# 3. A NUL byte ends a line, and so does the end of the output.
printf 'ok\000Error: after nul\nWarning without line end' >nul.txt
dashboard "sh prints.sh nul.txt"
[ "$(xq 'string(/Site/Build/Error[1]/Text)')" = "Error: after nul" ] || fail "nul: [$(xq 'string(/Site/Build/Error[1]/Text)')]"
[ "$(xq 'string(/Site/Build/Error[1]/PreContext)')" = "ok" ] || fail "nul: pre-context"
[ "$(xq 'string(/Site/Build/Warning[1]/Text)')" = "Warning without line end" ] || fail "nul: the last line was not classified"

# 4. Sixty errors: fifty are reported, the last with the limit sentence.
for i in $(seq 1 60); do echo "$src/e.c:$i:2: error: #error e$i"; done >sixty.txt
dashboard "sh prints.sh sixty.txt"
[ "$(xq 'count(/Site/Build/Error)')" = 50 ] || fail "sixty: $(xq 'count(/Site/Build/Error)') errors"
grep -qxF '   50 or more Compiler errors' .out.txt || fail "sixty: summary [$(content .out.txt)]"
xq 'string(/Site/Build/Error[50]/PostContext)' | grep -qxF \
  'The maximum number of reported warnings or errors has been reached!!!' ||
  fail "sixty: no limit sentence"
[ "$(xq 'string(/Site/Build/Error[50]/SourceLineNumber)')" = 50 ] || fail "sixty: the 50th error"

# 5. Custom patterns and limits from PruvoCustom.plon come before the built-in ones; a pattern's
# text may hold bytes past ASCII.
cat >PruvoCustom.plon <<'P'
set(PRUVO_CUSTOM_ERROR_MATCH "^MYFAIL" "ÉCHEC:")
set(PRUVO_CUSTOM_WARNING_EXCEPTION "ignore-me")
set(PRUVO_CUSTOM_ERROR_EXCEPTION "^Error: known")
set(PRUVO_CUSTOM_MAXIMUM_NUMBER_OF_WARNINGS 2)
set(PRUVO_CUSTOM_ERROR_PRE_CONTEXT 1)
P
printf '%s\n' "a" "b" "MYFAIL here" "lien ÉCHEC ici" "lien ÉCHEC: ici" "Warning one ignore-me" "Error: known issue" "Warning 2" \
  "Warning 3" "Warning 4" >custom.txt
dashboard "sh prints.sh custom.txt"
rm PruvoCustom.plon
[ "$(xq 'string(/Site/Build/Error[1]/Text)')" = "MYFAIL here" ] || fail "custom: error [$(xq 'string(/Site/Build/Error[1]/Text)')]"
[ "$(xq 'string(/Site/Build/Error[1]/PreContext)')" = "b" ] || fail "custom: pre-context size"
[ "$(xq 'string(/Site/Build/Error[2]/Text)')" = "lien ÉCHEC: ici" ] ||
  fail "custom: error past ASCII [$(xq 'string(/Site/Build/Error[2]/Text)')]"
[ "$(xq 'count(/Site/Build/Error)')" = 2 ] || fail "custom: the error exception"
[ "$(xq 'count(/Site/Build/Warning)')" = 2 ] || fail "custom: warning limit"
[ "$(xq 'string(/Site/Build/Warning[1]/Text)')" = "Warning 2" ] || fail "custom: the warning exception"
grep -qxF '   2 or more Compiler warnings' .out.txt || fail "custom: warning summary"

# 5b. The error limit and the post-context size of PruvoCustom.plon.
printf 'set(PRUVO_CUSTOM_MAXIMUM_NUMBER_OF_ERRORS 2)\nset(PRUVO_CUSTOM_ERROR_POST_CONTEXT 1)\n' \
  >PruvoCustom.plon
printf '%s\n' "Error: e1" "x1" "x2" "Error: e2" "y1" "y2" "Error: e3" >limits.txt
dashboard "sh prints.sh limits.txt"
rm PruvoCustom.plon
[ "$(xq 'count(/Site/Build/Error)')" = 2 ] || fail "limits: $(xq 'count(/Site/Build/Error)') errors"
[ "$(xq 'string(/Site/Build/Error[1]/PostContext)')" = "x1" ] ||
  fail "limits: post-context [$(xq 'string(/Site/Build/Error[1]/PostContext)')]"
[ "$(xq 'string(/Site/Build/Error[2]/PostContext)')" = "y1
The maximum number of reported warnings or errors has been reached!!!" ] ||
  fail "limits: last post-context [$(xq 'string(/Site/Build/Error[2]/PostContext)')]"
grep -qxF '   2 or more Compiler errors' .out.txt || fail "limits: error summary [$(content .out.txt)]"

# 6. Clean builds, and builds that cannot run: result, exit bits, the entry written.
printf 'all fine\n' >clean.txt
while IFS='|' read -r label make want_status want_errors; do
  dashboard "$make"
  status_is "$label" "$want_status"
  [ "$(xq 'count(/Site/Build/Error)')" = "$want_errors" ] ||
    fail "$label: $(xq 'count(/Site/Build/Error)') errors"
done <<'X'
clean|sh prints.sh clean.txt|0|0
cannot start|/no/such/program|4|1
signal|sh -c "kill -TERM $$"|4|0
X
dashboard "/no/such/program"
xq 'string(/Site/Build/Error[1]/Text)' | grep -q '^\*\*\* ERROR executing: ' ||
  fail "cannot start: [$(xq 'string(/Site/Build/Error[1]/Text)')]"
grep -qxF 'Error(s) when building project' .err.txt || fail "cannot start: no error message"

# 7. The configuration type in the command.
while IFS='|' read -r args want; do
  # shellcheck disable=SC2086
  dashboard 'sh prints.sh clean.txt ${PRUVO_CONFIGURATION_TYPE}' $args
  [ "$(xq 'string(/Site/Build/BuildCommand)')" = "sh prints.sh clean.txt $want" ] ||
    fail "config [$args]: [$(xq 'string(/Site/Build/BuildCommand)')]"
done <<'X'
|Release
-C Debug|Debug
X
finish
