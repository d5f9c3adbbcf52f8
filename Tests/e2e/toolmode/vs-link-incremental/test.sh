# vs_link_exe / vs_link_dll with incremental linking: the manifest goes into a resource that the
# linker embeds, and the tools run in the order resource compiler, linker, manifest tool.
. "$TESTS/e2e/toolmode/vs-link-tools/lib.sh"

rc_call='rc.exe [/foapp.exe.embed.manifest.res] [app.exe.resource.txt]'
link_call='link [/nologo] [main.obj] [/out:app.exe] [/INCREMENTAL:YES] [/MANIFEST] [/MANIFESTFILE:app.exe.intermediate.manifest] [app.exe.embed.manifest.res]'
mt_call='mt.exe [/nologo] [/out:app.exe.embed.manifest] [/notify_update] [/manifest] [app.exe.intermediate.manifest]'
exe_link() { plon -E vs_link_exe link /nologo main.obj /out:app.exe /INCREMENTAL:YES; }

# Manifest unchanged: one link, the banner of a successful resource compiler is not shown.
check "exe" 0 "" "" exe_link
calls_are "exe" "$rc_call
$link_call
$mt_call
"
is_text app.exe.resource.txt "1 /* CREATEPROCESS_MANIFEST_RESOURCE_ID */ 24 /* RT_MANIFEST */ \"$PWD/app.exe.embed.manifest\"" ||
  fail "resource script [$(content app.exe.resource.txt)]"
is_text app.exe.embed.manifest "<manifest/>" || fail "embedded manifest [$(content app.exe.embed.manifest)]"
is_text app.exe.intermediate.manifest "<manifest/>" || fail "intermediate manifest missing"
is_text app.exe.embed.manifest.res "compiled
" || fail "compiled resource missing"

# The embedded manifest of an earlier link is kept, and the resource script written anew.
printf 'kept' >app.exe.embed.manifest
printf 'stale' >app.exe.resource.txt
MT_ACTION='echo "mt left it"' check "existing manifest" 0 "mt left it
" "" exe_link
calls_are "existing manifest" "$rc_call
$link_call
$mt_call
"
grep -q '^1 /\* CREATEPROCESS' app.exe.resource.txt || fail "resource script not rewritten"

# The verbose form echoes every step; the tools found on the path are run by full path.
rm -f app.exe.embed.manifest
VERBOSE= LINK_SAY="Creating library" check "verbose" 0 "Visual Studio Incremental Link with embeded manifests
Create app.exe.resource.txt
Create empty: app.exe.embed.manifest
RC Pass 1:
$tools/rc.exe /foapp.exe.embed.manifest.res app.exe.resource.txt 
LINK Pass 1:
link /nologo main.obj /out:app.exe /INCREMENTAL:YES /MANIFEST /MANIFESTFILE:app.exe.intermediate.manifest app.exe.embed.manifest.res 
Creating library
MT:
$tools/mt.exe /nologo /out:app.exe.embed.manifest /notify_update /manifest app.exe.intermediate.manifest 
" "" exe_link
rm -f "$CALLS"

# A DLL: the resource identifier is 2; "/incremental" counts in any case, from any position.
check "dll" 0 "" "" plon -E vs_link_dll cl /LD lib.obj /incremental /Felib.dll
calls_are "dll" 'rc.exe [/folib.dll.embed.manifest.res] [lib.dll.resource.txt]
cl [/LD] [lib.obj] [/incremental] [/Felib.dll] [/MANIFEST] [/MANIFESTFILE:lib.dll.intermediate.manifest] [lib.dll.embed.manifest.res]
mt.exe [/nologo] [/out:lib.dll.embed.manifest] [/notify_update] [/manifest] [lib.dll.intermediate.manifest]
'
is_text lib.dll.resource.txt "2 /* CREATEPROCESS_MANIFEST_RESOURCE_ID */ 24 /* RT_MANIFEST */ \"$PWD/lib.dll.embed.manifest\"" ||
  fail "dll resource script [$(content lib.dll.resource.txt)]"

# An output path in another directory: the resource script holds its collapsed full path.
mkdir -p out
check "subdirectory" 0 "" "" plon -E vs_link_exe link ./out/../out/x.exe.obj /out:./out/../out/x.exe /INCREMENTAL
is_text out/x.exe.resource.txt "1 /* CREATEPROCESS_MANIFEST_RESOURCE_ID */ 24 /* RT_MANIFEST */ \"$PWD/out/x.exe.embed.manifest\"" ||
  fail "subdirectory resource script [$(content out/x.exe.resource.txt)]"
rm -f "$CALLS"

# Any other exit value of the manifest tool is the wrapper's status, without a "failed" line.
MT_ACTION='exit 5' check "manifest tool value" 5 "" "" exe_link
calls_are "manifest tool value" "$rc_call
$link_call
$mt_call
"

# A failing resource compiler shows its whole output and stops before the link.
RC_ACTION='echo "error RC2135 : file not found"; exit 2' check "rc fails" 255 "Microsoft (R) Windows (R) Resource Compiler Version 6.1.7600.16385
Copyright (C) Microsoft Corporation.  All rights reserved.
error RC2135 : file not found
RC Pass 1 failed. with 2
" "" exe_link
calls_are "rc fails" "$rc_call
"

LINK_ACTION='echo "LNK1120: 1 unresolved externals"; exit 3' check "link fails" 255 "LNK1120: 1 unresolved externals
LINK Pass 1 failed. with 3
" "" exe_link
calls_are "link fails" "$rc_call
$link_call
"

# A tool that dies or cannot start has failed, although it left no exit value.
for tool in RC LINK MT; do
  run env "${tool}_ACTION=kill -9 \$\$" plon -E vs_link_exe link /nologo main.obj /out:app.exe /INCREMENTAL:YES
  status_is "$tool killed" 255
  grep -q "failed\. .* did not run to a normal exit\.$" .out.txt || fail "$tool killed: stdout [$(content .out.txt)]"
  grep -q "Child killed" .out.txt || fail "$tool killed: no reason in [$(content .out.txt)]"
  rm -f "$CALLS"
done
LINK_ACTION='kill -9 $$' run exe_link
calls_are "no manifest step after a killed link" "$rc_call
$link_call
"

mv "$tools/rc.exe" "$tools/rc.off"
run exe_link
status_is "no resource compiler" 255
grep -q '^RC Pass 1 failed\. rc\.exe did not run to a normal exit\.$' .out.txt ||
  fail "no resource compiler: stdout [$(content .out.txt)]"
[ -e "$CALLS" ] && fail "no resource compiler: calls [$(content "$CALLS")]"
mv "$tools/rc.off" "$tools/rc.exe"

run plon -E vs_link_exe ./no-such-link main.obj /out:app.exe /INCREMENTAL
status_is "no linker" 255
grep -q '^LINK Pass 1 failed\. \./no-such-link did not run to a normal exit\.$' .out.txt ||
  fail "no linker: stdout [$(content .out.txt)]"
rm -f "$CALLS"

mv "$tools/mt.exe" "$tools/mt.off"
run exe_link
status_is "no manifest tool" 255
grep -q '^MT failed\. mt\.exe did not run to a normal exit\.$' .out.txt ||
  fail "no manifest tool: stdout [$(content .out.txt)]"
mv "$tools/mt.off" "$tools/mt.exe"
rm -f "$CALLS"

# An unwritable resource script stops the link before any tool runs.
mkdir -p ro
chmod 555 ro
as_nobody plon -E vs_link_exe link /out:ro/app.exe /INCREMENTAL >.out.txt 2>.err.txt
status=$?
status_is "unwritable resource script" 255
[ -e "$CALLS" ] && fail "unwritable resource script: calls [$(content "$CALLS")]"

finish
