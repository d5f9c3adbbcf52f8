# The message screen: a text beyond 60000 characters is cut there, scrolling stops at both ends,
# and "l" shows the messages of the last pass again.
. "$TESTS/e2e/cplon/lib.sh"
top=$PWD
mkdir src bld
# 3500 lines of 20 characters: the first 60000 characters end with line 3000.
for i in $(seq -w 1 3500); do printf 'line %s xxxxxxxxx\n' "$i"; done >src/long.txt
cat >src/PlonLists.txt <<'EOF2'
plon_minimum_required(VERSION 2.8)
project(Messages NONE)
file(READ "${PLON_SOURCE_DIR}/long.txt" text)
message("${text}")
EOF2
screen_start 80 24 "$top/bld" cplon ../src
wait_for "start" "EMPTY CACHE"
keys c
wait_for "output" "line 0001 xxxxxxxxx" 60
wait_for_line "title" 21 "Plon produced the following output."
keys C-u Up
sleep 0.3
wait_for_line "no scrolling above the top" 2 " line 0001 xxxxxxxxx"
keys Down
wait_for_line "one line down" 2 " line 0002 xxxxxxxxx"
# 18 lines a page: far more pages than the text has.
for i in $(seq 1 20); do keys C-d C-d C-d C-d C-d C-d C-d C-d C-d C-d; done
wait_for "end of the text" "line 3000 xxxxxxxxx"
screen_text | grep -q "line 3001" && fail "text beyond 60000 characters shown"
last=$(screen_settled)
keys Down C-d
[ "$(screen_settled)" = "$last" ] || fail "scrolled past the end"
keys e
wait_for "form" "Press [c] to configure"
keys l
wait_for_line "last messages" 21 "Errors occurred during the last pass."
wait_for "last messages text" "line 0001 xxxxxxxxx"
keys o
wait_for "form again" "Press [c] to configure"
keys q
wait_exit "messages" "$top/bld" 0
finish
