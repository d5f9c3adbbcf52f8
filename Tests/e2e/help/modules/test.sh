# Module help from the comment blocks of module files: the entry made from a block, the module
# path before the standard modules, and text that markup and troff must escape.
. "$TESTS/e2e/lib.sh"

mkdir one two
cat >one/Tricky.plon <<'MOD'
# - Checks <things> & "quotes" for a-b.
# Running text that goes on
# over two lines.
#
#  sample(--flag \n)
#
# .starts with a dot
#
# 'starts with a quote
message(hi)
# after the code: not documentation
MOD
printf 'message(x)\n# - too late\n' >one/NoDoc.plon
printf '# - copy in the second directory\n' >two/Tricky.plon
printf '# - Odd <name>.\n' >'two/my-odd&mod.plon'
printf '# - Backslash.\n' >'two/back\fIslash.plon'
printf '# - Line break.\n' >"two/$(printf 'line\n.sp 3\nbreak')".plon
printf '# - no module\n' >two/.plon
printf '# - no module\n' >two/Old.plon.bak
path="-DPLON_MODULE_PATH=$PWD/one;$PWD/two"

# An empty comment line after a preformatted one is a paragraph of its own.
check "one module" 0 "plon version 2.8.4
  Tricky
       Checks <things> & \"quotes\" for a-b.

       Running text that goes on over two lines.

         sample(--flag \\n)

       

       .starts with a dot

       'starts with a quote


       Defined in: $PWD/one/Tricky.plon
" "" plon "$path" --help-module Tricky

run plon "$path" --help-module-list
status_is "module list" 0
[ "$(sed -n 2,3p .out.txt)" = "Tricky
back\fIslash" ] || fail "custom modules first [$(content .out.txt)]"
grep -qx 'PlonCInformation' .out.txt || fail "standard modules listed"
grep -qx -e NoDoc -e Old -e '' .out.txt && fail "a file without documentation is listed"

# Markup: every text escaped, ids made of id characters only, and well formed.
plon "$path" --help-custom-modules custom.html
xmllint --noout custom.html || fail "custom modules XHTML"
grep -q 'Checks &lt;things&gt; &amp; &quot;quotes&quot; for a-b.' custom.html ||
  fail "XHTML escapes"
grep -q '<a name="module:my-oddmod"><b><code>my-odd&amp;mod</code></b></a>' custom.html ||
  fail "XHTML anchor [$(grep -o '<a name="module:my[^>]*>' custom.html)]"
plon "$path" --help-custom-modules custom.docbook
xmllint --noout custom.docbook || fail "custom modules DocBook"
grep -q '<para id="module_my-odd_mod"><sect2><title>my-odd&amp;mod</title></sect2> Odd &lt;name&gt;.</para>' custom.docbook ||
  fail "DocBook id [$(grep -o '<para id="module_my[^>]*>' custom.docbook)]"
grep -q '<link linkend="module_my-odd_mod">' custom.docbook || fail "DocBook link to the id"
grep -qx 'Custom Plon Modules</title>' custom.docbook || fail "DocBook section title"

# A single module in DocBook is one well-formed element that names its file.
plon "$path" --help-module Tricky single.docbook
xmllint --noout single.docbook || fail "single module DocBook"
grep -q 'Defined in: ' single.docbook || fail "DocBook single module names its file"

# Man page: control characters at line starts protected, hyphens of texts escaped, names as
# they are.
plon "$path" --help-custom-modules custom.1
groff -man -ww -z custom.1 2>.groff.txt
[ -s .groff.txt ] && fail "man page warnings [$(content .groff.txt)]"
grep -qx '\\&\.starts with a dot' custom.1 || fail "line starting with a dot"
grep -qx "\\\\&'starts with a quote" custom.1 || fail "line starting with a quote"
grep -qx '  sample(\\-\\-flag \\\\n)' custom.1 || fail "escaped preformatted line"
grep -qx '\.B my-odd&mod' custom.1 || fail "entry name [$(grep '^\.B my' custom.1)]"
# Only what troff would take as its own is escaped in a name: a backslash and a line start.
grep -qx '\.B back\\efIslash' custom.1 || fail "name with a backslash [$(grep '^\.B back' custom.1)]"
[ "$(grep -A2 '^\.B line$' custom.1 | tr '\n' '|')" = '.B line|\&.sp 3|break|' ] ||
  fail "name with line breaks [$(grep -A2 '^\.B line' custom.1)]"
groff -man -Tutf8 -P-cbou -ww custom.1 >custom.txt 2>.groff.txt
[ -s .groff.txt ] && fail "rendered man page warnings [$(content .groff.txt)]"
file_has "rendered names" custom.txt '       my-odd&mod' '       back\fIslash'
grep -q '^       line  *\.sp 3 break Line break\.$' custom.txt || fail "rendered line breaks"
grep -qx '\.SH CUSTOM MODULES' custom.1 || fail "custom modules heading"

finish
