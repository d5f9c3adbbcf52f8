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

# A downloaded component is zipped into the upload directory; its section fetches it.  (The
# installer itself needs the ZipDLL plug-in, which Debian's nsis lacks: only the text counts.)
run bundo --config BundoConfig.plon -D BUNDO_COMPONENT_DOCS_DOWNLOADED=ON
file_has "download" .out.txt "Bundo: -   Building downloaded component archive: $PWD/BundoUploads/comp-1.0-Linux-docs.zip"
[ "$(unzip -Z1 BundoUploads/comp-1.0-Linux-docs.zip | sort | tr '\n' ' ')" = "share/docs/big.txt share/docs/docs.txt " ] ||
  fail "download archive [$(unzip -Z1 BundoUploads/comp-1.0-Linux-docs.zip)]"
file_has "download" $nsi '  AddSize 2' '  Push "comp-1.0-Linux-docs.zip"' '  Call DownloadFile' \
  '  ZipDLL::extractall "$INSTDIR\comp-1.0-Linux-docs.zip" "$INSTDIR"' '!define BUNDO_USES_DOWNLOAD'
grep -q 'File /r "${INST_DIR}\\docs' $nsi && fail "downloaded component packed into the installer"
# An upload directory with a blank and a quote reaches zip as one argument.
run bundo --config BundoConfig.plon -D BUNDO_COMPONENT_DOCS_DOWNLOADED=ON -D "BUNDO_UPLOAD_DIRECTORY=$PWD/up l'oads"
[ "$(unzip -Z1 "up l'oads/comp-1.0-Linux-docs.zip" | wc -l)" = 2 ] || fail "upload directory with a blank: [$(content .err.txt)]"
finish
