# qt_wrap_cpp, qt_wrap_ui and fltk_wrap_ui: the generated file names and source lists at
# configure time, and the rules that run the (stand-in) tools under make.
. "$TESTS/e2e/legacy/lib.sh"

mkdir -p tools src/gui
# moc -o OUT HEADER: a source that defines a function named after the header.
cat >tools/moc <<'EOS'
#!/bin/sh
[ "$1" = -o ] || exit 2
n=$(basename "$3" | tr -c 'A-Za-z0-9\n' '_')
printf 'int moc_%s() { return 1; }\n' "$n" >"$2"
echo "moc $3" >>"$(dirname "$0")/tool.log"
EOS
# uic -o H UI, or uic -impl H -o X UI.
cat >tools/uic <<'EOS'
#!/bin/sh
if [ "$1" = -impl ]; then
  printf '#include "%s"\nint impl_%s() { return 2; }\n' "$2" "$(basename "$5" .ui)" >"$4"
else
  printf 'int impl_%s();\n' "$(basename "$3" .ui)" >"$2"
fi
echo "uic $*" >>"$(dirname "$0")/tool.log"
EOS
# fluid -c -h H -o X F: writes both files.
cat >tools/fluid <<'EOS'
#!/bin/sh
n=$(basename "$6" | sed 's/\..*//')
printf 'int fl_%s();\n' "$n" >"$3"
printf '#include "%s"\nint fl_%s() { return 3; }\n' "$(basename "$3")" "$n" >"$5"
echo "fluid $6" >>"$(dirname "$0")/tool.log"
EOS
chmod +x tools/moc tools/uic tools/fluid
t=$PWD/tools
printf 'class Win {};\n' >src/win.h
printf 'class Skip {};\n' >src/skip.h
printf '<ui/>\n' >src/form.ui
printf '# fluid\n' >src/gui/panel.fl
printf '# fluid\n' >src/a.b.fl
cat >src/main.cxx <<'EOS'
int moc_win_h();
int impl_form();
int fl_panel();
int fl_a();
int main() { return moc_win_h() + impl_form() + fl_panel() + fl_a() == 9 ? 0 : 1; }
EOS
cat >src/PlonLists.txt <<EOS
plon_minimum_required(VERSION 2.8)
project(W CXX)
set(QT_MOC_EXECUTABLE $t/moc)
set(QT_UIC_EXECUTABLE $t/uic)
set(FLTK_FLUID_EXECUTABLE $t/fluid)
set(SRCS main.cxx)
set_source_files_properties(skip.h PROPERTIES WRAP_EXCLUDE 1)
set_source_files_properties(win.h PROPERTIES ABSTRACT 1)
qt_wrap_cpp(app SRCS win.h skip.h win.h)
message(STATUS "SRCS=[\${SRCS}]")
get_source_file_property(abs \${PLON_CURRENT_BINARY_DIR}/moc_win.cxx ABSTRACT)
message(STATUS "moc source abstract: \${abs}")
qt_wrap_ui(app UI_H UI_SRCS form.ui)
message(STATUS "UI_H=[\${UI_H}]")
message(STATUS "UI_SRCS=[\${UI_SRCS}]")
qt_wrap_cpp(app NONE skip.h)
message(STATUS "excluded only: [\${NONE}]")
fltk_wrap_ui(app gui/panel.fl)
message(STATUS "app_FLTK_UI_SRCS=[\${app_FLTK_UI_SRCS}]")
set(FL1 \${app_FLTK_UI_SRCS})
fltk_wrap_ui(app a.b.fl)
set_source_files_properties(skip.fl PROPERTIES WRAP_EXCLUDE 1)
fltk_wrap_ui(other skip.fl)
message(STATUS "other_FLTK_UI_SRCS=[\${other_FLTK_UI_SRCS}]")
fltk_wrap_ui(ghost gui/panel.fl)
add_executable(app \${SRCS} \${UI_SRCS} \${FL1})
# Nothing generated for it: its final pass has nothing to check or add.
add_executable(other main.cxx)
EOS
mkdir -p build
b=$PWD/build
(cd build && plon ../src) >.out.txt 2>.err.txt
status=$?
status_is "configure" 0
[ "$(status_lines)" = "-- SRCS=[main.cxx;$b/moc_win.cxx;$b/moc_win.cxx]
-- moc source abstract: 1
-- UI_H=[$b/form.h]
-- UI_SRCS=[$b/form.cxx;$b/moc_form.cxx]
-- excluded only: []
-- app_FLTK_UI_SRCS=[$b/panel.cxx]
-- other_FLTK_UI_SRCS=[]" ] || fail "configure: $(status_lines) $(content .err.txt)"
# "other" does not link (its sources are incomplete) and is not built below.
# The sources of panel.fl were added; a.b.fl's were not: the final pass adds it and warns; ghost was never made.
has_text .err.txt "It appears that you have not added these source files to your target." ||
  fail "final-pass warning: $(content .err.txt)"
has_text .err.txt "FLTK_WRAP_UI was called with a target that was never created: ghost." ||
  fail "ghost warning: $(content .err.txt)"
[ "$(grep -c . .err.txt)" = 2 ] || fail "warnings: $(content .err.txt)"

run make -C build app
status_is "make" 0
build/app || fail "the program built from generated sources fails"
[ -f build/a.cxx ] && [ -f build/a.h ] && [ -f build/panel.h ] || fail "fluid outputs missing"
grep -q "^uic -impl $b/form.h -o $b/form.cxx $PWD/src/form.ui$" tools/tool.log ||
  fail "uic implementation rule: $(content tools/tool.log)"
grep -q "^moc $b/form.h$" tools/tool.log || fail "moc of the uic header: $(content tools/tool.log)"
grep -q "^fluid $PWD/src/gui/panel.fl$" tools/tool.log || fail "fluid rule: $(content tools/tool.log)"
[ "$(grep -c "^moc $PWD/src/win.h$" tools/tool.log)" = 1 ] || fail "one rule for a header named twice"
: >tools/tool.log
run make -C build app
[ -s tools/tool.log ] && fail "second make ran the tools again: $(content tools/tool.log)"

# Missing tool variables and argument counts.
lists 'qt_wrap_cpp(app S win.h)'
project_case
status_is "no QT_MOC_EXECUTABLE" 1
has_text .err.txt "Missing variable is: QT_MOC_EXECUTABLE" || fail "moc variable: $(content .err.txt)"
lists 'fltk_wrap_ui(app x.fl)'
project_case
has_text .err.txt "Missing variable is: FLTK_FLUID_EXECUTABLE" || fail "fluid variable: $(content .err.txt)"
bad_lists "qt_wrap_cpp count" "qt_wrap_cpp called with incorrect number of arguments" 'qt_wrap_cpp(lib SRCS)'
bad_lists "qt_wrap_ui count" "qt_wrap_ui called with incorrect number of arguments" 'qt_wrap_ui(lib H S)'
bad_lists "fltk_wrap_ui count" "fltk_wrap_ui called with incorrect number of arguments" 'fltk_wrap_ui()'
finish
