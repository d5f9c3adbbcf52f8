# The link wrappers' command line: response files, the output file name, and command lines the
# wrappers refuse before running anything.
. "$TESTS/e2e/toolmode/vs-link-tools/lib.sh"

# A response file is replaced by the words of its lines (Windows quoting); the build tree's own
# "@PlonFiles..." lists are the linker's to read, and an unreadable one adds nothing.
printf '/out:"my app.exe" a.obj\r\n"b c.obj"  /DEBUG\n\nlast.lib' >resp.txt
check "response file" 0 "" "" plon -E vs_link_exe link @resp.txt @PlonFiles/app.dir/objects1.rsp @missing.txt x.obj
calls_are "response file" 'link [/out:my app.exe] [a.obj] [b c.obj] [/DEBUG] [last.lib] [@PlonFiles/app.dir/objects1.rsp] [x.obj] [/MANIFEST]
mt.exe [/nologo] [/manifest] [my app.exe.manifest] [/outputresource:my app.exe;#1]
'

# Flags from a response file count: this one selects the incremental form.
printf '/INCREMENTAL /out:inc.exe\n' >inc.txt
check "flags from a response file" 0 "" "" plon -E vs_link_exe link main.obj @inc.txt
calls_are "flags from a response file" 'rc.exe [/foinc.exe.embed.manifest.res] [inc.exe.resource.txt]
link [main.obj] [/INCREMENTAL] [/out:inc.exe] [/MANIFEST] [/MANIFESTFILE:inc.exe.intermediate.manifest] [inc.exe.embed.manifest.res]
mt.exe [/nologo] [/out:inc.exe.embed.manifest] [/notify_update] [/manifest] [inc.exe.intermediate.manifest]
'

# The last "/Fe" or "/out:" names the output; the prefixes are case-sensitive.
while IFS='|' read -r label want args; do
  # shellcheck disable=SC2086
  check "$label" 0 "" "" plon -E vs_link_exe cl $args
  grep -q "^mt.exe .* \[/outputresource:$want;#1\]$" "$CALLS" ||
    fail "$label: output not $want in [$(content "$CALLS")]"
  rm -f "$CALLS"
done <<'CASES'
/Fe then /out:|two.exe|main.obj /Feone.exe /link /out:two.exe
/out: then /Fe|one.exe|main.obj /out:two.exe /Feone.exe
/OUT: is no output|one.exe|main.obj /Feone.exe /OUT:two.exe
only an output option|one.exe|/Feone.exe
CASES

# Without an output name, or without a link command, nothing runs and nothing is said.
for cmd in "vs_link_exe link main.obj /OUT:app.exe /FE:app.exe" "vs_link_dll link" "vs_link_exe" \
  "vs_link_dll /out:lib.dll" "vs_link_exe link /out:" "vs_link_exe link /Fe"; do
  # shellcheck disable=SC2086
  check "refused: $cmd" 255 "" "" plon -E $cmd
done
[ -e "$CALLS" ] && fail "refused commands ran [$(content "$CALLS")]"

finish
