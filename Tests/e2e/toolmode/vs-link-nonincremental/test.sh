# vs_link_exe / vs_link_dll without incremental linking (or with it but without a manifest):
# one link, then the manifest tool writes the linker's manifest into the finished file.
. "$TESTS/e2e/toolmode/vs-link-tools/lib.sh"

check "exe" 0 "" "" plon -E vs_link_exe link /nologo main.obj /out:app.exe
calls_are "exe" 'link [/nologo] [main.obj] [/out:app.exe] [/MANIFEST]
mt.exe [/nologo] [/manifest] [app.exe.manifest] [/outputresource:app.exe;#1]
'
is_text app.exe.manifest "<manifest/>" || fail "linker manifest missing"
[ -e app.exe.resource.txt ] && fail "exe: resource script written"
[ -e app.exe.embed.manifest ] && fail "exe: embedded manifest written"

check "dll" 0 "" "" plon -E vs_link_dll cl /LD lib.obj /Felib.dll
calls_are "dll" 'cl [/LD] [lib.obj] [/Felib.dll] [/MANIFEST]
mt.exe [/nologo] [/manifest] [lib.dll.manifest] [/outputresource:lib.dll;#2]
'

# Only whole "/INCREMENTAL" or "/INCREMENTAL:YES" elements select the incremental form.
for flag in /INCREMENTAL:NO /INCREMENTALX /INCREMENTAL:YESS -INCREMENTAL; do
  check "$flag" 0 "" "" plon -E vs_link_exe link main.obj "$flag" /out:app.exe
  calls_are "$flag" "link [main.obj] [$flag] [/out:app.exe] [/MANIFEST]
mt.exe [/nologo] [/manifest] [app.exe.manifest] [/outputresource:app.exe;#1]
"
done

VERBOSE=1 LINK_SAY="   Creating library lib.lib" check "verbose" 0 "Visual Studio Non-Incremental Link
LINK:
link main.obj /out:app.exe /MANIFEST 
   Creating library lib.lib
MT:
$tools/mt.exe /nologo /manifest app.exe.manifest /outputresource:app.exe;#1 
" "" plon -E vs_link_exe link main.obj /out:app.exe
rm -f "$CALLS"

# "/MANIFEST:NO" (any case) means no manifest: the link alone, even when incremental.
for flag in /MANIFEST:NO /manifest:no; do
  VERBOSE=1 check "$flag" 0 "Visual Studio Incremental Link without manifests
LINK:
link main.obj $flag /INCREMENTAL /out:app.exe /MANIFEST 
" "" plon -E vs_link_exe link main.obj "$flag" /INCREMENTAL /out:app.exe
  calls_are "$flag" "link [main.obj] [$flag] [/INCREMENTAL] [/out:app.exe] [/MANIFEST]
"
done
check "no manifest, not incremental" 0 "" "" plon -E vs_link_dll link /MANIFEST:NO /out:lib.dll
calls_are "no manifest, not incremental" 'link [/MANIFEST:NO] [/out:lib.dll] [/MANIFEST]
'

# Failures: output shown, a "failed" line, status -1, and nothing runs after the failed step.
LINK_ACTION='echo "LNK2019: unresolved external symbol"; exit 4' check "link fails" 255 "LNK2019: unresolved external symbol
LINK failed. with 4
" "" plon -E vs_link_exe link main.obj /out:app.exe
calls_are "link fails" 'link [main.obj] [/out:app.exe] [/MANIFEST]
'
MT_ACTION='echo "mt : general error c101008d"; exit 31' check "mt fails" 255 "mt : general error c101008d
MT failed. with 31
" "" plon -E vs_link_exe link main.obj /out:app.exe
rm -f "$CALLS"

for tool in LINK MT; do
  run env "${tool}_ACTION=kill -TERM \$\$" plon -E vs_link_dll link main.obj /out:lib.dll
  status_is "$tool killed" 255
  grep -q "^$tool failed\. .* did not run to a normal exit\.$" .out.txt ||
    fail "$tool killed: stdout [$(content .out.txt)]"
  grep -q "Child terminated" .out.txt || fail "$tool killed: no reason in [$(content .out.txt)]"
done
calls_are "killed link, killed mt" 'link [main.obj] [/out:lib.dll] [/MANIFEST]
link [main.obj] [/out:lib.dll] [/MANIFEST]
mt.exe [/nologo] [/manifest] [lib.dll.manifest] [/outputresource:lib.dll;#2]
'

run plon -E vs_link_exe no-such-linker main.obj /out:app.exe
status_is "no linker" 255
grep -q '^LINK failed\. no-such-linker did not run to a normal exit\.$' .out.txt ||
  fail "no linker: stdout [$(content .out.txt)]"

rm "$tools/mt.exe"
run plon -E vs_link_exe link main.obj /out:app.exe
status_is "no manifest tool" 255
grep -q '^MT failed\. mt\.exe did not run to a normal exit\.$' .out.txt ||
  fail "no manifest tool: stdout [$(content .out.txt)]"
rm -f "$CALLS"

finish
