# The test manifest of each directory of a configured tree: the whole text (header, the
# include file, old-style lines that keep "$" and "\" for the test driver, new-style lines with
# targets resolved and words escaped, configuration blocks, properties in name order, the
# subdirectories), read back the way the test driver reads it; a tree without testing gets
# no manifest; configuring again leaves an unchanged manifest alone.
. "$TESTS/e2e/lib.sh"

S='src $s'
B='build $b'
mkdir -p "$S/sub" "$S/off" "$B"
cat >"$S/PlonLists.txt" <<'EOF'
plon_minimum_required(VERSION 2.8)
project(P NONE)
enable_testing()
add_executable(app IMPORTED)
set_target_properties(app PROPERTIES IMPORTED_LOCATION /opt/app)
set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILE "${PLON_SOURCE_DIR}/extra $x.plon")
add_test(old "bin\\run" "a\"b" "$x" "\${PRUVO_CONFIGURATION_TYPE}")
add_test(NAME "new $v" COMMAND app "$<CONFIGURATION>" "a$b" "c\\d")
add_test(NAME rel CONFIGURATIONS Release COMMAND prog)
set_tests_properties(old PROPERTIES WILL_FAIL ON DEPENDS "new $v" ENVIRONMENT "A=$HOME")
add_subdirectory(sub)
add_subdirectory(off EXCLUDE_FROM_ALL)
EOF
printf 'add_test(t p)\n' >"$S/sub/PlonLists.txt"
: >"$S/off/PlonLists.txt"
printf 'message("extra file")\n' >"$S/extra \$x.plon"

(cd "$B" && plon "../$S") >.out.txt 2>.err.txt
status=$?
status_is "configure" 0
[ -s .err.txt ] && fail "configure: stderr [$(content .err.txt)]"

top=$PWD
eS=$(printf '%s' "$top/$S" | sed 's/[\\"$]/\\&/g')
release='"${PRUVO_CONFIGURATION_TYPE}" MATCHES "^([Rr][Ee][Ll][Ee][Aa][Ss][Ee])$"'
is_text "$B/PruvoTestfile.plon" "# Plon generated Testfile for 
# Source directory: $top/$S
# Build directory: $top/$B
# 
# This file includes the relevent testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
INCLUDE(\"$eS/extra \\\$x.plon\")
ADD_TEST(\"old\" \"bin/run\" \"a\\\"b\" \"\$x\" \"\${PRUVO_CONFIGURATION_TYPE}\")
SET_TESTS_PROPERTIES(\"old\" PROPERTIES  DEPENDS \"new \\\$v\" ENVIRONMENT \"A=\\\$HOME\" WILL_FAIL \"ON\")
ADD_TEST(\"new \\\$v\" \"/opt/app\" \"\" \"a\\\$b\" \"c\\\\d\")
IF($release)
  ADD_TEST(\"rel\" \"prog\")
ENDIF($release)
SUBDIRS(\"sub\")
SUBDIRS(\"off\")
" || fail "manifest: [$(content "$B/PruvoTestfile.plon")]"
is_text "$B/sub/PruvoTestfile.plon" "# Plon generated Testfile for 
# Source directory: $top/$S/sub
# Build directory: $top/$B/sub
# 
# This file includes the relevent testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
ADD_TEST(\"t\" \"p\")
" || fail "sub manifest: [$(content "$B/sub/PruvoTestfile.plon")]"
is_text "$B/off/PruvoTestfile.plon" "# Plon generated Testfile for 
# Source directory: $top/$S/off
# Build directory: $top/$B/off
# 
# This file includes the relevent testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
" || fail "empty manifest: [$(content "$B/off/PruvoTestfile.plon")]"

# Read back as the test driver reads it: every word arrives as the project wrote it, and the
# driver's own reference in the old-style line is expanded when it reads.
cat >reader.plon <<'EOF'
function(show kind)
  set(line "${kind}")
  foreach(a IN LISTS ARGN)
    set(line "${line} [${a}]")
  endforeach()
  message("${line}")
endfunction()
function(add_test)
  show(test ${ARGV})
endfunction()
function(set_tests_properties)
  show(props ${ARGV})
endfunction()
function(subdirs)
  show(subdirs ${ARGV})
endfunction()
include("${manifest}")
EOF
run plon -DPRUVO_CONFIGURATION_TYPE=Release "-Dmanifest=$top/$B/PruvoTestfile.plon" -P reader.plon
status_is "read back" 0
stderr_is "read back" 'extra file
test [old] [bin/run] [a"b] [$x] [Release]
props [old] [PROPERTIES] [DEPENDS] [new $v] [ENVIRONMENT] [A=$HOME] [WILL_FAIL] [ON]
test [new $v] [/opt/app] [a$b] [c\d]
test [rel] [prog]
subdirs [sub]
subdirs [off]
'

# Configuring again leaves the manifest alone.
touch -d '2001-01-01 00:00' "$B/PruvoTestfile.plon"
(cd "$B" && plon .) >.out.txt 2>.err.txt || fail "second configure: $(content .err.txt)"
[ "$(date -r "$B/PruvoTestfile.plon" +%Y)" = 2001 ] || fail "an unchanged manifest was rewritten"

# Without testing no manifest is written, and an old one is left as it was.
mkdir -p plain/b
printf 'plon_minimum_required(VERSION 2.8)\nproject(Q NONE)\nadd_test(t p)\n' >plain/PlonLists.txt
(cd plain/b && plon ..) >.out.txt 2>.err.txt || fail "plain configure: $(content .err.txt)"
[ -e plain/b/PruvoTestfile.plon ] && fail "a manifest without testing"
echo old >plain/b/PruvoTestfile.plon
(cd plain/b && plon ..) >.out.txt 2>.err.txt || fail "plain configure: $(content .err.txt)"
is_text plain/b/PruvoTestfile.plon 'old
' || fail "the old manifest was changed"

finish
