# How edited values reach the cache: trailing blanks dropped, paths with forward slashes and no
# trailing slash, file paths completed to files, unchanged values not marked modified, and a
# value given with -D applied again at every configure.  "d" on the only row and on "EMPTY CACHE"
# leaves "EMPTY CACHE"; deleted entries leave the cache.
. "$TESTS/e2e/cplon/lib.sh"
top=$PWD
mkdir src bld files
: >files/only.txt
cat >src/PlonLists.txt <<'EOF2'
plon_minimum_required(VERSION 2.8)
project(Values NONE)
set(FLAG "no" CACHE BOOL "A flag given as no")
set(WHERE "" CACHE PATH "A path")
set(FILE_PATH "" CACHE FILEPATH "A file")
set(TEXT "t" CACHE STRING "A text")
set(UNTOUCHED "u" CACHE STRING "Never edited")
set(FIXED "default" CACHE STRING "Given on the command line")
EOF2
# Rows: FILE_PATH FIXED FLAG PLON_BUILD_TYPE PLON_INSTALL_PREFIX TEXT UNTOUCHED WHERE
screen_start "$(screen_width_for "$top/files/only.txt" 100)" 24 "$top/bld" cplon -DFIXED=cli ../src
wait_for "start" "EMPTY CACHE"
keys c
wait_for "configured" " FLAG " 30
[ "$(value_of FLAG)" = OFF ] || fail "a BOOL of no shows [$(value_of FLAG)]"
[ "$(value_of FIXED)" = cli ] || fail "FIXED shows [$(value_of FIXED)]"

wait_for_line "on the file path" 20 "FILE_PATH: A file"
keys Enter
keys -l "$top/files/on"
keys Tab
wait_for_value "file completed" FILE_PATH "$top/files/only.txt"
keys Enter Down Enter C-a C-k
keys -l edited
keys Enter Down Enter
wait_for_value "flag toggled" FLAG ON
keys Down Down Down Enter C-a C-k
keys -l "new text   "
keys Enter Down Down Enter
keys -l 'back\slash\path\'
keys Enter
wait_for_line "edits done" 20 "WHERE: A path"
keys c
wait_for "configured again" "Press [c] to configure" 30
wait_for_line "back on the form" 20 "FILE_PATH: A file"
[ "$(value_of FIXED)" = cli ] || fail "the -D value did not come back: [$(value_of FIXED)]"
for line in "FILE_PATH:FILEPATH=$top/files/only.txt" "FIXED:STRING=cli" "FLAG:BOOL=ON" \
  "TEXT:STRING=new text" "WHERE:PATH=back/slash/path" "UNTOUCHED:STRING=u" \
  "TEXT-MODIFIED:INTERNAL=ON" "WHERE-MODIFIED:INTERNAL=ON"; do
  grep -qxF "$line" bld/PlonCache.txt || fail "cache lacks [$line]"
done
grep -q '^UNTOUCHED-MODIFIED' bld/PlonCache.txt && fail "an unchanged value was marked modified"

keys q
wait_exit "values" "$top/bld" 0

# A tree whose cache has a single entry to show.
mkdir single
printf 'PLON_HOME_DIRECTORY:INTERNAL=%s/src\nONLY:STRING=one\n' "$top" >single/PlonCache.txt
screen_start 80 24 "$top/single" cplon ../src
wait_for_line "single row" 2 " ONLY                             one"
keys d
wait_for_line "d on the only row" 2 " EMPTY CACHE"
keys d Enter Down Up
sleep 0.3
wait_for_line "d on EMPTY CACHE" 2 " EMPTY CACHE"
[ -z "$(screen_line 3)" ] || fail "a second row: [$(screen_line 3)]"
# The deletion reached the cache: configure creates the project's entries, all new.
keys c
wait_for "configured after deleting" " TEXT " 30
[ "$(marker_of TEXT)" = "*" ] || fail "TEXT not marked new"
screen_text | grep -q " ONLY " && fail "the deleted entry came back"
grep -q '^ONLY:' single/PlonCache.txt && fail "the deleted entry is still in the cache"
keys q
wait_exit "single" "$top/single" 0
finish
