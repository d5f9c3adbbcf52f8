# The install script of each directory of a configured tree: the whole text of the top and a
# subdirectory script (prefix, configuration, the shared-library block, the pre- and
# post-install scripts of targets in name order, the subdirectories without the excluded one,
# the manifest), then running it: the manifest lists what the rules recorded, per component,
# local-only runs skip the subdirectories, and paths with "$", quotes and blanks reach the
# script unchanged.  Two configure runs leave the scripts untouched.
. "$TESTS/e2e/lib.sh"

S='src $x "q"'
B='build $y'
mkdir -p "$S/sub" "$S/skipped" "$B"
cat >"$S/PlonLists.txt" <<'EOF'
plon_minimum_required(VERSION 2.8)
project(P NONE)
set(PLON_INSTALL_SO_NO_EXE "")
set(PLON_INSTALL_PREFIX /opt/p/)
add_subdirectory(sub)
add_subdirectory(skipped EXCLUDE_FROM_ALL)
add_custom_target(b)
add_custom_target(a)
set_target_properties(a PROPERTIES PRE_INSTALL_SCRIPT "${PLON_SOURCE_DIR}/a-pre.plon"
  POST_INSTALL_SCRIPT "${PLON_SOURCE_DIR}/a-post.plon")
set_target_properties(b PROPERTIES PRE_INSTALL_SCRIPT "${PLON_SOURCE_DIR}/b-pre.plon")
EOF
cat >"$S/sub/PlonLists.txt" <<'EOF'
add_custom_target(s)
set_target_properties(s PROPERTIES PRE_INSTALL_SCRIPT "${PLON_CURRENT_SOURCE_DIR}/s.plon")
EOF
cat >"$S/skipped/PlonLists.txt" <<'EOF'
add_custom_target(never)
set_target_properties(never PROPERTIES PRE_INSTALL_SCRIPT "${PLON_CURRENT_SOURCE_DIR}/n.plon")
EOF
# Each script records one installed file, as the file installation would.
for name in a-pre a-post b-pre sub/s skipped/n; do
  printf 'list(APPEND PLON_INSTALL_MANIFEST_FILES "${PLON_INSTALL_PREFIX}/%s")\n' "$name" \
    >"$S/$name.plon"
done

(cd "$B" && plon "../$S") >.out.txt 2>.err.txt
status=$?
status_is "configure" 0
[ -s .err.txt ] && fail "configure: stderr [$(content .err.txt)]"

# Paths as the script spells them inside double quotes.
esc()
{
  printf '%s' "$1" | sed 's/[\\"$]/\\&/g'
}
top=$PWD
eS=$(esc "$top/$S")
eB=$(esc "$top/$B")
head="# Set the install prefix
IF(NOT DEFINED PLON_INSTALL_PREFIX)
  SET(PLON_INSTALL_PREFIX \"/opt/p/\")
ENDIF(NOT DEFINED PLON_INSTALL_PREFIX)
STRING(REGEX REPLACE \"/\$\" \"\" PLON_INSTALL_PREFIX \"\${PLON_INSTALL_PREFIX}\")

# Set the install configuration name.
IF(NOT DEFINED PLON_INSTALL_CONFIG_NAME)
  IF(BUILD_TYPE)
    STRING(REGEX REPLACE \"^[^A-Za-z0-9_]+\" \"\"
           PLON_INSTALL_CONFIG_NAME \"\${BUILD_TYPE}\")
  ELSE(BUILD_TYPE)
    SET(PLON_INSTALL_CONFIG_NAME \"\")
  ENDIF(BUILD_TYPE)
  MESSAGE(STATUS \"Install configuration: \\\"\${PLON_INSTALL_CONFIG_NAME}\\\"\")
ENDIF(NOT DEFINED PLON_INSTALL_CONFIG_NAME)

# Set the component getting installed.
IF(NOT PLON_INSTALL_COMPONENT)
  IF(COMPONENT)
    MESSAGE(STATUS \"Install component: \\\"\${COMPONENT}\\\"\")
    SET(PLON_INSTALL_COMPONENT \"\${COMPONENT}\")
  ELSE(COMPONENT)
    SET(PLON_INSTALL_COMPONENT)
  ENDIF(COMPONENT)
ENDIF(NOT PLON_INSTALL_COMPONENT)
"
none='NOT PLON_INSTALL_COMPONENT OR "${PLON_INSTALL_COMPONENT}" STREQUAL ""'
is_text "$B/plon_install.plon" "# Install script for directory: $top/$S

$head
# Install shared libraries without execute permission?
IF(NOT DEFINED PLON_INSTALL_SO_NO_EXE)
  SET(PLON_INSTALL_SO_NO_EXE \"\")
ENDIF(NOT DEFINED PLON_INSTALL_SO_NO_EXE)

IF($none)
  INCLUDE(\"$eS/a-pre.plon\")
ENDIF($none)

IF($none)
  INCLUDE(\"$eS/a-post.plon\")
ENDIF($none)

IF($none)
  INCLUDE(\"$eS/b-pre.plon\")
ENDIF($none)

IF(NOT PLON_INSTALL_LOCAL_ONLY)
  # Include the install script for each subdirectory.
  INCLUDE(\"$eB/sub/plon_install.plon\")

ENDIF(NOT PLON_INSTALL_LOCAL_ONLY)

IF(PLON_INSTALL_COMPONENT)
  SET(PLON_INSTALL_MANIFEST \"install_manifest_\${PLON_INSTALL_COMPONENT}.txt\")
ELSE(PLON_INSTALL_COMPONENT)
  SET(PLON_INSTALL_MANIFEST \"install_manifest.txt\")
ENDIF(PLON_INSTALL_COMPONENT)

FILE(INSTALL_MANIFEST \"$eB/\${PLON_INSTALL_MANIFEST}\" PLON_INSTALL_MANIFEST_FILES)
" || fail "top script: [$(content "$B/plon_install.plon")]"

# A subdirectory inherits the shared-library setting and has no manifest lines.
is_text "$B/sub/plon_install.plon" "# Install script for directory: $top/$S/sub

$head
# Install shared libraries without execute permission?
IF(NOT DEFINED PLON_INSTALL_SO_NO_EXE)
  SET(PLON_INSTALL_SO_NO_EXE \"\")
ENDIF(NOT DEFINED PLON_INSTALL_SO_NO_EXE)

IF($none)
  INCLUDE(\"$eS/sub/s.plon\")
ENDIF($none)

" || fail "sub script: [$(content "$B/sub/plon_install.plon")]"

# Running it: the prefix loses its slash, the excluded directory is left out.
run plon -P "$B/plon_install.plon"
status_is "install" 0
stdout_is "install" '-- Install configuration: ""
'
is_text "$B/install_manifest.txt" '/opt/p/a-pre
/opt/p/a-post
/opt/p/b-pre
/opt/p/sub/s
' || fail "manifest: [$(content "$B/install_manifest.txt")]"

# A prefix, configuration and component given to the run win over the defaults; the target
# scripts belong to no component, so a component run installs nothing.
run plon -DPLON_INSTALL_PREFIX=/else -DCOMPONENT=Dev -DBUILD_TYPE=-Rel -P "$B/plon_install.plon"
status_is "component" 0
stdout_is "component" '-- Install configuration: "Rel"
-- Install component: "Dev"
'
is_text "$B/install_manifest_Dev.txt" '' || fail "Dev manifest: [$(content "$B/install_manifest_Dev.txt")]"
run plon -DPLON_INSTALL_PREFIX=/else -DPLON_INSTALL_LOCAL_ONLY=1 -P "$B/plon_install.plon"
is_text "$B/install_manifest.txt" '/else/a-pre
/else/a-post
/else/b-pre
' || fail "local manifest: [$(content "$B/install_manifest.txt")]"
# The script of a subdirectory alone writes no manifest.
rm -f "$B"/install_manifest*.txt
run plon -P "$B/sub/plon_install.plon"
status_is "sub alone" 0
ls "$B" | grep -q manifest && fail "a subdirectory script wrote a manifest"

# Configuring again changes neither script.
touch -d '2001-01-01 00:00' "$B/plon_install.plon" "$B/sub/plon_install.plon"
(cd "$B" && plon .) >.out.txt 2>.err.txt || fail "second configure: $(content .err.txt)"
[ "$(date -r "$B/plon_install.plon" +%Y)$(date -r "$B/sub/plon_install.plon" +%Y)" = 20012001 ] ||
  fail "an unchanged install script was rewritten"

# Without a build type the default is Release; with one, that type.
mkdir -p plain/b
printf 'plon_minimum_required(VERSION 2.8)\nproject(Q NONE)\n' >plain/PlonLists.txt
(cd plain/b && plon -UPLON_BUILD_TYPE .. && plon -DPLON_BUILD_TYPE=Debug ..) >.out.txt 2>.err.txt ||
  fail "plain configure: $(content .err.txt)"
grep -qx '    SET(PLON_INSTALL_CONFIG_NAME "Debug")' plain/b/plon_install.plon ||
  fail "Debug default: [$(content plain/b/plon_install.plon)]"
grep -q 'SO_NO_EXE' plain/b/plon_install.plon && fail "shared-library block without the variable"

finish
