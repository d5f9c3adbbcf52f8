# Thirty rows on a terminal of 24 lines: pages of 17 rows, moving between them row by row and
# page by page, and a search that repeats with "n" across pages and wraps around.
. "$TESTS/e2e/cplon/lib.sh"
top=$PWD
mkdir src bld
cat >src/PlonLists.txt <<'EOF2'
plon_minimum_required(VERSION 2.8)
project(Pages NONE)
foreach(i RANGE 1 28)
  if(i LESS 10)
    set(i "0${i}")
  endif()
  set(ENTRY_${i} "value ${i}" CACHE STRING "Entry number ${i}")
endforeach()
EOF2
(cd bld && plon ../src >/dev/null 2>&1) || fail "configure failed"

screen_start 80 24 "$top/bld" cplon ../src
wait_for "start" " ENTRY_01 "
wait_for_line "first page" 1 "$(printf '%53s' '')Page 1 of 2"
[ "$(screen_line 18)" = " ENTRY_17                         value 17" ] || fail "row 17: [$(screen_line 18)]"
[ -z "$(screen_line 19)" ] || fail "a page holds more than 17 rows: [$(screen_line 19)]"
[ "$(marker_of ENTRY_01)" = " " ] || fail "entries of an existing cache marked new"

# Up on the first row stays there; Down walks onto the second page.
keys Up
wait_for_line "first row" 20 "ENTRY_01: Entry number 01"
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do keys Down; done
wait_for_line "row 17" 20 "ENTRY_17: Entry number 17"
keys Down
wait_for_line "second page" 1 "$(printf '%53s' '')Page 2 of 2"
wait_for_line "row 18 on top" 2 " ENTRY_18                         value 18"
wait_for_line "row 18 current" 20 "ENTRY_18: Entry number 18"
keys Up
wait_for_line "back on the first page" 1 "$(printf '%53s' '')Page 1 of 2"
wait_for_line "row 17 again" 20 "ENTRY_17: Entry number 17"
keys C-d
wait_for_line "next page" 2 " ENTRY_18                         value 18"
keys C-u
wait_for_line "previous page" 2 " ENTRY_01                         value 01"
keys NPage
wait_for_line "page down key" 1 "$(printf '%53s' '')Page 2 of 2"
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13; do keys Down; done
wait_for_line "last row" 20 "PLON_INSTALL_PREFIX: Install path prefix, prepended onto install directories."
keys Down
sleep 0.3
wait_for_line "Down on the last row stays" 20 \
  "PLON_INSTALL_PREFIX: Install path prefix, prepended onto install directories."

# Search "8" from the last row: 08, then 18, 28, and around to 08 again.
keys / 8 Enter
wait_for_line "search wraps to the first page" 20 "ENTRY_08: Entry number 08"
keys n
wait_for_line "n onto the second page" 20 "ENTRY_18: Entry number 18"
wait_for_line "n shows the second page" 1 "$(printf '%53s' '')Page 2 of 2"
keys n
wait_for_line "n again" 20 "ENTRY_28: Entry number 28"
keys n
wait_for_line "n wraps around" 20 "ENTRY_08: Entry number 08"
# A text no other row holds leaves the row alone; Backspace edits the search text.
keys / z z BSpace
wait_for_line "backspace in the search text" 20 "Search: z"
keys z Enter
sleep 0.3
wait_for_line "no match" 20 "ENTRY_08: Entry number 08"
keys n
sleep 0.3
wait_for_line "n without a match" 20 "ENTRY_08: Entry number 08"
keys q
wait_exit "pages" "$top/bld" 0
finish
