# The terminal size: a window below 65 x 6 is refused before anything is read or written,
# 65 x 6 is enough, and resizing while a screen is shown redraws it (a size message while the
# window is narrower than at the start).  Without -debug no key log is written.
. "$TESTS/e2e/cplon/lib.sh"
top=$PWD
mkdir src bld
cat >src/PlonLists.txt <<'EOF'
plon_minimum_required(VERSION 2.8)
project(Window NONE)
set(WINDOW_VALUE "v" CACHE STRING "A value to edit")
EOF
too_small="Window is too small. A size of at least 65 x 6 is required to run cplon."
for size in "64 24" "65 5"; do
  screen_start $size "$top/bld" cplon ../src
  wait_exit "$size" "$top/bld" 1
  [ "$(content bld/.stderr)" = "$too_small" ] || fail "$size: stderr [$(content bld/.stderr)]"
  [ -e bld/PlonCache.txt ] && fail "$size: a cache was written"
done

screen_start 65 6 "$top/bld" cplon ../src
wait_for "65 x 6" "Plon Version 2.8.4"
keys q
wait_exit "65 x 6" "$top/bld" 0

# Configure once, so that the form has a row to edit.
screen_start 80 24 "$top/bld" cplon ../src
wait_for "start" "EMPTY CACHE"
keys c
wait_for "configured" " WINDOW_VALUE " 30
screen_cmd resize-window -x 100 -y 30
wait_for_line "grown: key help at the new bottom" 30 \
  "Press [t] to toggle advanced mode (Currently Off)"
line=$(screen_line 27)
[ "${line%Plon Version 2.8.4}" != "$line" ] && [ ${#line} = 100 ] ||
  fail "grown: version line [$line]"
wait_for "grown: rows" " WINDOW_VALUE "

# Narrower than at the start: only the size message; keys other than q do nothing.
screen_cmd resize-window -x 70 -y 24
wait_for "narrowed" "Window is too small. A size of at least 80x6 is required."
keys c t
sleep 1
wait_for "still narrow" "Window is too small. A size of at least 80x6 is required."
screen_cmd resize-window -x 90 -y 24
wait_for "wide again" " WINDOW_VALUE "
wait_for_line "wide again: mode unchanged" 24 "Press [t] to toggle advanced mode (Currently Off)"

# A resize in the middle of an edit leaves edit mode and keeps the program alive.
keys Down Down
wait_for_line "on the value" 20 "WINDOW_VALUE: A value to edit"
keys Enter
wait_for "editing" "Editing option, press [enter] to leave edit."
keys -l typed
screen_cmd resize-window -x 95 -y 26
wait_for "edit left by the resize" "Press [enter] to edit option"

# A resize on the help screen redraws it at the new size.
keys h
wait_for "help" "Help."
screen_cmd resize-window -x 85 -y 28
wait_for_line "help at the new size" 27 "Press [e] to exit help"
keys e
wait_for_line "back from help" 28 "Press [t] to toggle advanced mode (Currently Off)"
keys q
wait_exit "resized session" "$top/bld" 0
[ -e bld/cplonlog.txt ] && fail "key log written without -debug"
finish
