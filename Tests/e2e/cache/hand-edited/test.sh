# A cache file as a person leaves it after editing: blank lines between help and entry,
# indented comments, carriage returns, quoted values; properties of internal entries are kept.
# A line that is no entry is reported with the file's name and the line's number.
. "$TESTS/e2e/cache/lib.sh"
d=$PWD
printf '%s\r\n' \
  '# edited by hand' \
  '   # an indented comment' \
  '//Help that lost its entry line' \
  '' \
  '  ' \
  'EDITED:STRING=value' \
  '//Two' \
  '//\nlines' \
  '' \
  'SQ:BOOL='"'"'ON'"'"'' \
  'UNTYPED=plain' \
  'TRAILING:STRING=spaces   ' \
  'INT-ADVANCED:INTERNAL=1' \
  'INT-STRINGS:INTERNAL=a;b' \
  '//internal help' \
  'INT:INTERNAL=internal' >PlonCache.txt
run plon .
grep 'Parse error' .err.txt && fail "parse error: [$(cat .err.txt)]"

has_lines PlonCache.txt "help across blank lines" "//Help that lost its entry line
EDITED:STRING=value
"
has_lines PlonCache.txt "two help lines" "//Two
//\\nlines
SQ:BOOL=ON
"
grep -qFx 'TRAILING:STRING=spaces' PlonCache.txt || fail "trailing blanks not dropped"
grep -qFx 'UNTYPED:UNINITIALIZED=plain' PlonCache.txt || fail "untyped entry"
has_lines PlonCache.txt "internal entry with properties" "//ADVANCED property for variable: INT
INT-ADVANCED:INTERNAL=1
//STRINGS property for variable: INT
INT-STRINGS:INTERNAL=a;b
//internal help
INT:INTERNAL=internal"
grep -q $'\r' PlonCache.txt && fail "carriage returns written back"

# What was written reads back without complaint.
run plon .
grep 'Parse error' .err.txt && fail "second run: parse error"
grep -qFx 'INT-ADVANCED:INTERNAL=1' PlonCache.txt || fail "second run: property lost"

printf 'this is no entry\n' >>PlonCache.txt
line=$(wc -l <PlonCache.txt)
run plon .
grep -qFx "Plon Error: Parse error in cache file $d/PlonCache.txt:$line. Offending entry: this is no entry" \
  .err.txt || fail "parse error text: [$(cat .err.txt)]"

finish
