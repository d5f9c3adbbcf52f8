# What the string sub-commands other than REGEX and RANDOM store: replacing, case, comparing
# bytes, character codes, configuring, lengths, substrings and stripping.
. "$TESTS/e2e/commands/flow-lib.sh"

printf 'set(S " \t x y\n")\nset(HIGH "\303\251 a \303\251")\n' >data.plon
cat >subs.plon <<'EOF2'
include(data.plon)
macro(show label)
  message(STATUS "${label}: [${out}]")
endmacro()
string(REPLACE aa b out aaaa)
show(replace-no-overlap)
string(REPLACE a aa out aba)
show(replace-not-rescanned)
string(REPLACE "" x out abc)
show(replace-empty-match)
string(REPLACE x y out a b)
show(replace-inputs-joined)
string(REPLACE ";" "," out "a;b")
show(replace-separator)
string(TOUPPER "aBc-1z" out)
show(toupper)
string(TOLOWER "AbC-1Z" out)
show(tolower)
string(TOUPPER "${HIGH}" out)
show(toupper-leaves-high-bytes)
foreach(c "EQUAL;a;a" "EQUAL;a;b" "NOTEQUAL;a;b" "NOTEQUAL;a;a" "LESS;B;a" "LESS;ab;abc"
          "LESS;abc;ab" "GREATER;x;x" "GREATER;b;a")
  string(COMPARE ${c} out)
  show("compare ${c}")
endforeach()
string(COMPARE LESS "a" "${HIGH}" out)
show(compare-high-byte-after-ascii)
string(COMPARE EQUAL "" "" out)
show(compare-empty-equal)
string(COMPARE LESS "" a out)
show(compare-empty-less)
string(COMPARE GREATER a "" out)
show(compare-empty-greater)
string(ASCII 72 105 out)
show(ascii)
string(ASCII 255 out)
string(LENGTH "${out}" n)
set(out ${n})
show(ascii-255-is-one-byte)
string(ASCII 65x 32 out)
show(ascii-leading-digits)

set(V "va\"lue")
set(OFFV OFF)
set(ONV 1)
# Arguments have their @VAR@ references replaced before the command sees them, so the "@"
# of the template is made by the script.
string(ASCII 64 at)
set(T "\${V} ${at}V${at}")
string(CONFIGURE "${T}" out)
show(configure)
string(CONFIGURE "${T}" out @ONLY)
show(configure-at-only)
string(CONFIGURE "${T}" out ESCAPE_QUOTES @ONLY @ONLY)
show(configure-escape-quotes)
string(CONFIGURE "#plondefine ONV\n#plondefine OFFV\n#plondefine01 ONV\n#plondefine01 OFFV" out)
show(configure-define-lines)

string(LENGTH "" out)
show(length-empty)
string(LENGTH "   " out)
show(length-blanks)
string(LENGTH "${HIGH}" out)
show(length-counts-bytes)
string(SUBSTRING hello 1 3 out)
show(substring)
string(SUBSTRING hello 1 -1 out)
show(substring-rest)
string(SUBSTRING hello 5 0 out)
show(substring-at-end)
string(SUBSTRING hello 0 5 out)
show(substring-whole)
string(STRIP "${S}" out)
show(strip)
string(STRIP "    " out)
show(strip-blanks-only)
string(STRIP "${HIGH}" out)
show(strip-keeps-high-bytes)
string(STRIP "" out)
show(strip-empty)
EOF2
check "sub-commands" 0 "-- replace-no-overlap: [bb]
-- replace-not-rescanned: [aabaa]
-- replace-empty-match: [abc]
-- replace-inputs-joined: [ab]
-- replace-separator: [a,b]
-- toupper: [ABC-1Z]
-- tolower: [abc-1z]
-- toupper-leaves-high-bytes: [$(printf '\303\251') A $(printf '\303\251')]
-- compare EQUAL;a;a: [1]
-- compare EQUAL;a;b: [0]
-- compare NOTEQUAL;a;b: [1]
-- compare NOTEQUAL;a;a: [0]
-- compare LESS;B;a: [1]
-- compare LESS;ab;abc: [1]
-- compare LESS;abc;ab: [0]
-- compare GREATER;x;x: [0]
-- compare GREATER;b;a: [1]
-- compare-high-byte-after-ascii: [1]
-- compare-empty-equal: [1]
-- compare-empty-less: [1]
-- compare-empty-greater: [1]
-- ascii: [Hi]
-- ascii-255-is-one-byte: [1]
-- ascii-leading-digits: [A ]
-- configure: [va\"lue va\"lue]
-- configure-at-only: [\${V} va\"lue]
-- configure-escape-quotes: [\${V} va\\\"lue]
-- configure-define-lines: [#define ONV
/* #undef OFFV */
#define ONV 1
#define OFFV 0]
-- length-empty: [0]
-- length-blanks: [3]
-- length-counts-bytes: [7]
-- substring: [ell]
-- substring-rest: [ello]
-- substring-at-end: []
-- substring-whole: [hello]
-- strip: [x y]
-- strip-blanks-only: []
-- strip-keeps-high-bytes: [$(printf '\303\251') a $(printf '\303\251')]
-- strip-empty: []
" "" subs.plon

finish
