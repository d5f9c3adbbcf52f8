# Entries with awkward names, values and help texts are written in the cache file's quoting
# and read back unchanged: the next run saves exactly the same lines again.
. "$TESTS/e2e/cache/lib.sh"
cat >init.plon <<'SCRIPT'
set(TRAIL "a value " CACHE STRING "Trailing blank")
set(QUOTED "'q'" CACHE STRING "Quoted\nhelp")
set("#HASH" "h" CACHE STRING "Name like a comment")
set(" LEAD" "l" CACHE INTERNAL "")
set("A:B" "x;;y" CACHE PATH "colon")
set("//C" "//c" CACHE FILEPATH "")
set(BLANKS "   " CACHE STRING "")
set(LONGHELP ON CACHE BOOL "This help text is long enough that the writer has to cut it at a blank after sixty characters")
SCRIPT

check_lines()
{
  local when=$1
  has_lines PlonCache.txt "$when: trailing blank" "//Trailing blank
TRAIL:STRING='a value '
"
  has_lines PlonCache.txt "$when: quoted value" "//Quoted
//\\nhelp
QUOTED:STRING=''q''
"
  has_lines PlonCache.txt "$when: name like a comment" "//Name like a comment
\"#HASH\":STRING=h
"
  has_lines PlonCache.txt "$when: colon in name" "//colon
\"A:B\":PATH=x;y
"
  has_lines PlonCache.txt "$when: name like a help line" "
\"//C\":FILEPATH=//c
"
  has_lines PlonCache.txt "$when: only blanks" "
BLANKS:STRING='   '
"
  has_lines PlonCache.txt "$when: long help" "//This help text is long enough that the writer has to cut it at
// a blank after sixty characters
LONGHELP:BOOL=ON
"
  grep -qFx '" LEAD":INTERNAL=l' PlonCache.txt || fail "$when: leading blank in name"
}

run plon -C init.plon .
grep 'Parse error' .err.txt && fail "first run: parse error"
check_lines "first run"
cp PlonCache.txt first.txt

# The second run reads the file back and saves what it read.
run plon .
grep 'Parse error' .err.txt && fail "second run: parse error"
check_lines "second run"
cmp -s first.txt PlonCache.txt || fail "second run changed the file: $(diff first.txt PlonCache.txt)"

finish
