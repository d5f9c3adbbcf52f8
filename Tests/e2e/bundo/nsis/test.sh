# NSIS installers: makensis compiles project.nsi into a Windows executable with the shortcut,
# desktop-link, delete and File /r lines; the odd-list error, a missing makensis, version
# checks with stub compilers; component sections, their macros and a downloaded component.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD
mkdir -p tree/bin && echo t >tree/bin/tool.exe && echo r >tree/readme.txt
dirs="BUNDO_INSTALLED_DIRECTORIES=$top/tree;."
mkdir out && cd out
nsi=_Bundo_Packages/NSIS/project.nsi

run bundo -G NSIS $proj_options -D "$dirs" -D "BUNDO_PACKAGE_EXECUTABLES=tool;Tool" -D BUNDO_CREATE_DESKTOP_LINKS=tool
status_is "installer" 0
file_has "installer" .out.txt "Bundo: - package: $PWD/proj-1.0-Linux.exe generated."
file proj-1.0-Linux.exe | grep -q "PE32 executable" || fail "not a PE executable: [$(file proj-1.0-Linux.exe)]"
file_has "project.nsi" $nsi \
  '  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Tool.lnk" "$INSTDIR\bin\tool.exe"' \
  '  StrCmp "$INSTALL_DESKTOP" "1" 0 +2' \
  '    CreateShortCut "$DESKTOP\Tool.lnk" "$INSTDIR\bin\tool.exe"' \
  '  Delete "$SMPROGRAMS\$MUI_TEMP\Tool.lnk"' \
  '    Delete "$DESKTOP\Tool.lnk"' \
  '  Delete "$INSTDIR\bin\tool.exe"' '  Delete "$INSTDIR\readme.txt"' '  RMDir "$INSTDIR\bin"' \
  '  File /r "${INST_DIR}\*.*"'
# Without desktop links only the menu shortcut; menu links to a file and to a web address.
run bundo -G NSIS $proj_options -D "$dirs" -D "BUNDO_PACKAGE_EXECUTABLES=tool;Tool" \
  -D "BUNDO_NSIS_MENU_LINKS=doc/index.html;Manual;https://example.org/a;Site"
status_is "menu links" 0
file_has "menu links" $nsi '  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Manual.lnk" "$INSTDIR\doc\index.html"' \
  '  WriteINIStr "$SMPROGRAMS\$STARTMENU_FOLDER\Site.url" "InternetShortcut" "URL" "https://example.org/a"'
grep -qF '$DESKTOP' $nsi && fail "desktop lines without desktop links"

run bundo -G NSIS $proj_options -D "$dirs" -D "BUNDO_PACKAGE_EXECUTABLES=tool;Tool;other"
status_is "odd list" 1
file_has "odd list" .err.txt "Bundo Error: BUNDO_PACKAGE_EXECUTABLES should contain pairs of <executable> and <icon name>."

# No makensis on the search path; stub compilers that print an old version or none.
mkdir -p "$top/nomake" "$top/stub"
for p in bundo plon; do ln -sf "$(command -v $p)" "$top/nomake/$p"; done
run env PATH="$top/nomake" bundo -G NSIS $proj_options -D "$dirs"
status_is "no makensis" 1
file_has "no makensis" .err.txt \
  "Bundo Error: Cannot find NSIS compiler makensis: likely it is not installed, or not in your PATH" \
  "Bundo Error: Could not read NSIS registry value. This is usually caused by NSIS not being installed. Please install NSIS from http://nsis.sourceforge.net/"
# columns: what the stub prints | the error
while IFS='|' read -r says error; do
  printf '#!/bin/sh\necho "%s"\n' "$says" >"$top/stub/makensis" && chmod +x "$top/stub/makensis"
  run env PATH="$top/stub:$PATH" bundo -G NSIS $proj_options -D "$dirs"
  status_is "stub [$says]" 1
  file_has "stub [$says]" .err.txt "Bundo Error: $error"
done <<X
v2.08|Bundo requires NSIS Version 2.09 or greater. NSIS found on the system was: 2.08
no version|Problem checking NSIS version with command: "$top/stub/makensis" "-VERSION"
X
# The check runs before the staging area exists: its log lies in the package directory.
grep -qx "no version" NSISOutput.log || fail "NSISOutput.log: [$(content NSISOutput.log)]"

# Components: installation types in creation order, a bold expanded group, a hidden component
# off by default, a dependency cycle, a description of two lines.
cd "$top"
mkdir -p comp/src
cat >comp/src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(comp NONE)
foreach(c runtime docs core gui)
  file(WRITE "${PLON_CURRENT_BINARY_DIR}/${c}.txt" "${c}\n")
  install(FILES "${PLON_CURRENT_BINARY_DIR}/${c}.txt" DESTINATION "share/${c}" COMPONENT ${c})
endforeach()
file(WRITE "${PLON_CURRENT_BINARY_DIR}/big.txt" "")
foreach(i RANGE 1 1535)
  file(APPEND "${PLON_CURRENT_BINARY_DIR}/big.txt" "b")
endforeach()
install(FILES "${PLON_CURRENT_BINARY_DIR}/big.txt" DESTINATION share/docs COMPONENT docs)
set(BUNDO_PACKAGE_VERSION "1.0")
set(BUNDO_GENERATOR "NSIS")
set(BUNDO_COMPONENTS_ALL "runtime;docs;core;gui")
set(BUNDO_ALL_INSTALL_TYPES "Minimal;Full")
set(BUNDO_INSTALL_TYPE_MINIMAL_DISPLAY_NAME "Minimal")
set(BUNDO_INSTALL_TYPE_FULL_DISPLAY_NAME "Full")
set(BUNDO_COMPONENT_RUNTIME_GROUP "base")
set(BUNDO_COMPONENT_RUNTIME_INSTALL_TYPES "Minimal;Full")
set(BUNDO_COMPONENT_DOCS_INSTALL_TYPES "Full")
set(BUNDO_COMPONENT_DOCS_DESCRIPTION "first\nsecond")
set(BUNDO_COMPONENT_GROUP_BASE_EXPANDED ON)
set(BUNDO_COMPONENT_GROUP_BASE_BOLD_TITLE ON)
set(BUNDO_COMPONENT_GROUP_BASE_DISPLAY_NAME "Base")
set(BUNDO_COMPONENT_CORE_DEPENDS "gui")
set(BUNDO_COMPONENT_GUI_DEPENDS "core")
set(BUNDO_COMPONENT_GUI_DISABLED ON)
set(BUNDO_COMPONENT_GUI_HIDDEN ON)
set(BUNDO_COMPONENT_GUI_DISPLAY_NAME "Gui")
include(Bundo)
X
configure "$top/comp/src" "$top/comp/build"
cd comp/build
nsi=_Bundo_Packages/Linux/NSIS/project.nsi
run bundo --config BundoConfig.plon
status_is "components" 0
file comp-1.0-Linux.exe | grep -q "PE32 executable" || fail "components: not a PE executable"
[ "$(grep '^InstType' $nsi | tr '\n' '|')" = 'InstType "Minimal"|InstType "Full"|' ] ||
  fail "install types [$(grep '^InstType' $nsi)]"
file_has "sections" $nsi 'SectionGroup /e "!Base" base' 'Section "runtime" runtime' '  SectionIn 1 2' \
  'SectionGroupEnd' 'Section /o "-Gui" gui' '  SectionIn 2' '  File /r "${INST_DIR}\core\*.*"' \
  '!macro Remove_${gui}' '  Delete "$INSTDIR\share\gui\gui.txt"' '  RMDir "$INSTDIR\share\gui"' \
  '!macro Select_core_depends' '!macro Deselect_required_by_gui' \
  '  !insertmacro "${MacroName}" "docs"' 'Var gui_selected' 'Var gui_was_installed' \
  '  !insertmacro MUI_DESCRIPTION_TEXT ${docs} "first$\r$\nsecond"'
# The runtime section lies inside its group.
[ "$(sed -n '/^SectionGroup /,/^SectionGroupEnd/p' $nsi | grep -c '^Section "runtime"')" = 1 ] ||
  fail "runtime outside its group"
# The cycle core <-> gui: each macro expands each component once.
[ "$(sed -n '/^!macro Select_core_depends/,/^!macroend/p' $nsi | grep -c 'SectionSetFlags')" = 2 ] ||
  fail "select macro of core: [$(sed -n '/^!macro Select_core_depends/,/^!macroend/p' $nsi)]"

# A downloaded component is zipped into the upload directory; its section fetches it.  The
# installer itself needs the ZipDLL plug-in, which Debian's nsis lacks: makensis stops there, so
# the project text and the archive are checked, and the plug-in must be makensis's only complaint.
run bundo --config BundoConfig.plon -D BUNDO_COMPONENT_DOCS_DOWNLOADED=ON
status_is "download without ZipDLL" 1
file_has "download without ZipDLL" _Bundo_Packages/Linux/NSIS/NSISOutput.log \
  "Plugin not found, cannot call ZipDLL::extractall"
file_has "download" .out.txt "Bundo: -   Building downloaded component archive: $PWD/BundoUploads/comp-1.0-Linux-docs.zip"
[ "$(unzip -Z1 BundoUploads/comp-1.0-Linux-docs.zip | sort | tr '\n' ' ')" = "share/docs/big.txt share/docs/docs.txt " ] ||
  fail "download archive [$(unzip -Z1 BundoUploads/comp-1.0-Linux-docs.zip)]"
file_has "download" $nsi '  AddSize 2' '  Push "comp-1.0-Linux-docs.zip"' '  Call DownloadFile' \
  '  ZipDLL::extractall "$INSTDIR\comp-1.0-Linux-docs.zip" "$INSTDIR"' '!define BUNDO_USES_DOWNLOAD'
grep -q 'File /r "${INST_DIR}\\docs' $nsi && fail "downloaded component packed into the installer"
# An upload directory with a blank and a quote reaches zip as one argument.
run bundo --config BundoConfig.plon -D BUNDO_COMPONENT_DOCS_DOWNLOADED=ON -D "BUNDO_UPLOAD_DIRECTORY=$PWD/up l'oads"
[ "$(unzip -Z1 "up l'oads/comp-1.0-Linux-docs.zip" | wc -l)" = 2 ] || fail "upload directory with a blank: [$(content .err.txt)]"

# A downloaded component that cannot be packed loses its section and its three macros; its list
# entry, variables and description stay, makensis still runs on the project, and the status is 1.
# Root removes any file, so the archive that cannot be removed is met by nobody, in a tree nobody
# configured.
mkdir -p "$top/comp/fail" "$top/nozip" "$top/locked" "$top/nbtmp"
chmod 777 "$top/comp/fail" "$top/nbtmp"
(cd "$top/comp/fail" && plon_as_nobody ../src >configure.log 2>&1) || fail "configure as nobody"
cp "$(command -v bundo)" "$nobody_root/"
echo "find_program(ZIP_EXECUTABLE bundo-test-no-zip-program)" >"$top/nozip/BundoZIP.plon"
: >"$top/plain.txt"
echo old >"$top/locked/comp-1.0-Linux-docs.zip"
printf '#!/bin/sh\necho "no room for $1"\nexit 3\n' >"$top/failzip" && chmod +x "$top/failzip"
cd "$top/comp/fail"
f=$PWD
toplevel=$f/_Bundo_Packages/Linux/NSIS
nobody_bundo="as_nobody env TMPDIR=$top/nbtmp PLON_ROOT=$nobody_root $nobody_root/bundo"
# columns: case | bundo as run | its options (shell words) | error lines, "^" between them |
#          a line of CompressZip.log, or - for none written
while IFS='|' read -r label how options errors zip_log; do
  rm -f "$toplevel/project.nsi" "$toplevel/CompressZip.log" "$toplevel/NSISOutput.log"
  chmod -R a+rwX .
  eval "run $how --config BundoConfig.plon -D BUNDO_COMPONENT_DOCS_DOWNLOADED=ON $options"
  status_is "$label" 1
  IFS='^' read -ra lines <<<"$errors"
  file_has "$label" .err.txt "Bundo Error: ${lines[0]}" "${lines[@]:1}"
  grep -q '^Bundo Error: Problem running NSIS command: ' .err.txt || fail "$label: makensis did not run"
  file_has "$label" "$toplevel/project.nsi" 'Section "runtime" runtime' '!macro Remove_${runtime}' \
    '  !insertmacro "${MacroName}" "docs"' 'Var docs_selected' 'Var docs_was_installed' \
    '  !insertmacro MUI_DESCRIPTION_TEXT ${docs} "first$\r$\nsecond"'
  grep -E '^(Section "docs"|!macro (Remove_\$\{docs\}|Select_docs_depends|Deselect_required_by_docs))' \
    "$toplevel/project.nsi" && fail "$label: section or macros of docs written"
  if [ "$zip_log" = - ]; then
    [ -e "$toplevel/CompressZip.log" ] && fail "$label: zip ran: [$(content "$toplevel/CompressZip.log")]"
  else
    file_has "$label" "$toplevel/CompressZip.log" "$zip_log"
  fi
done <<X
upload directory|bundo|-D "BUNDO_UPLOAD_DIRECTORY=$top/plain.txt/up"|Unable to create NSIS upload directory $top/plain.txt/up|-
old archive|$nobody_bundo|-D "BUNDO_UPLOAD_DIRECTORY=$top/locked"|Unable to remove archive file $top/locked/comp-1.0-Linux-docs.zip|-
no zip|bundo|-D "PLON_MODULE_PATH=$top/nozip"|Unable to find ZIP program|-
zip fails|bundo|-D ZIP_EXECUTABLE=zip -D "BUNDO_ZIP_COMMAND=$top/failzip \"<ARCHIVE>\" <FILELIST>"|Problem running zip command: $top/failzip "$f/BundoUploads/comp-1.0-Linux-docs.zip" $toplevel/comp-1.0-Linux/winZip.filelist^Please check $toplevel/CompressZip.log for errors|no room for $f/BundoUploads/comp-1.0-Linux-docs.zip
no zip program to run|bundo|-D ZIP_EXECUTABLE=zip -D "BUNDO_ZIP_COMMAND=$top/absent <ARCHIVE>"|Problem running zip command: $top/absent $f/BundoUploads/comp-1.0-Linux-docs.zip^Please check $toplevel/CompressZip.log for errors|# Run command: $top/absent $f/BundoUploads/comp-1.0-Linux-docs.zip
X
[ "$(cat "$top/locked/comp-1.0-Linux-docs.zip")" = old ] || fail "old archive: changed"
finish
