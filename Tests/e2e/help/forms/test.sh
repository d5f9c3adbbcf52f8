# Help written to files: the file name picks the form, every XHTML and DocBook document is well
# formed, every man page formats without a warning, and an unwritable file fails the run.
. "$TESTS/e2e/lib.sh"

# Every request that prints documentation, in every form that marks it up.
n=0
while read -r request; do
  n=$((n + 1))
  for ext in html docbook 1; do
    # shellcheck disable=SC2086
    plon $request out$n.$ext >.out.txt 2>.err.txt || fail "$request $ext: status $?"
    [ -s .err.txt ] && fail "$request $ext: stderr [$(content .err.txt)]"
    [ -s out$n.$ext ] || fail "$request $ext: empty output"
  done
  xmllint --noout out$n.html 2>.xml.txt || fail "$request: XHTML [$(head -n 3 .xml.txt)]"
  xmllint --noout out$n.docbook 2>.xml.txt || fail "$request: DocBook [$(head -n 3 .xml.txt)]"
  groff -man -ww -z out$n.1 2>.groff.txt
  [ -s .groff.txt ] && fail "$request: man page [$(head -n 3 .groff.txt)]"
done <<'LIST'
--help-full
--help-commands
--help-compatcommands
--help-modules
--help-policies
--help-properties
--help-variables
--help-command add_library
--help-command subdirs
--help-module PlonCInformation
--help-policy PLP0002
--help-property OUTPUT_NAME
--help-variable PLON_BUILD_TYPE
--help-custom-modules
LIST

# The last extension, in any case, chooses the form; other names give text.
form_of()
{
  case "$(head -c 20 "$1")" in
    '<!DOCTYPE html'*) echo html ;;
    '<?xml'*) echo docbook ;;
    '.TH '*) echo man ;;
    'plon version 2.8.4'*) echo text ;;
    *) echo unknown ;;
  esac
}
while read -r option file want; do
  plon $option "$file" >/dev/null 2>&1
  [ "$(form_of "$file")" = "$want" ] || fail "$option $file: form $(form_of "$file"), wanted $want"
done <<'LIST'
--help-full a.Html html
--help-full b.HTM html
--help-full c.DocBook docbook
--help-full d.9 man
--help-full e.0 text
--help-full f.10 text
--help-full g.txt text
--help-html h.txt html
--help-man i man
--help-commands j.3 man
--help-command-list k.html text
LIST

# Version and copyright keep their own form whatever the file.
plon --version v.html
is_text v.html "plon version 2.8.4
" || fail "version file [$(content v.html)]"

# The document name comes from the file, else from the manual.
plon --help-properties props.html
grep -q '<title>props - plon</title>' props.html || fail "title of props.html"
grep -q '<p>props - Reference of Plon properties.</p>' props.html || fail "props intro"
run plon --help-properties
grep -qx 'plonprops - Reference of Plon properties.' .out.txt || fail "default document name"

# A single command as a man page, the date masked.
plon --help-command set set.1
sed -e '1s/"[A-Z][a-z]* [0-9][0-9], [0-9]*"/"DATE"/' set.1 >set.masked
cat >set.want <<'MAN'
.TH set 1 "DATE" "plon 2.8.4"
.SH 
.TP
.B set
Set a PLON variable to a given value.

.nf
  set(<variable> <value>
      [[CACHE <type> <docstring> [FORCE]] | PARENT_SCOPE])
  set(<variable> <value1> ... <valueN>)
  set(ENV{PATH} <value>)
.fi

MAN
head -n 13 set.masked | cmp -s - set.want || fail "man page of set [$(head -n 13 set.masked)]"

# The full man page ends with the notice, the program list with the help resources, and the
# author note; the text form ends with the help resources alone.
plon --help-full full.1
[ "$(grep '^\.SH ' full.1 | tail -n 3 | tr '\n' '|')" = ".SH COPYRIGHT|.SH SEE ALSO|.SH AUTHOR|" ] ||
  fail "last man sections [$(grep '^\.SH ' full.1 | tail -n 3 | tr '\n' '|')]"
grep -qx 'cplon(1), bundo(1), pruvo(1), ploncommands(1), ploncompat(1), plonmodules(1), plonprops(1), plonvars(1)' full.1 ||
  fail "program list in the man page [$(grep -A2 '^\.SH SEE ALSO' full.1 | tail -n 1)]"

# The man page holds each paragraph on one line: the program's own texts, word for word, with
# the hyphens of a text escaped and entry names and headings as they are.
while IFS= read -r line; do
  grep -qxF -- "$line" full.1 || fail "man page lacks [$line]"
done <<'LINES'
.B -C <initial-cache>
.B -D <var>:<type>=<value>
.B -Wno-dev
.B -L[A][H]
.B --help-command cmd [file]
.B --help-variable-list [file]
.SH DESCRIPTION
The "plon" executable is the Plon command\-line interface.  It may be used to configure projects in scripts.  Project configuration settings may be specified on the command line with the \-D option.  The \-i option will cause plon to interactively prompt for such settings.
Plon is a cross\-platform build system generator.  Projects specify their build process with platform\-independent Plon listfiles included in each directory of a source tree with the name PlonLists.txt. Users build a project by using Plon to generate a build system for a native tool on their platform.
For true platform independence, Plon provides a list of commands that can be used on all systems. Run with \-E help for the usage information. Commands available are: chdir, copy, copy_if_different copy_directory, compare_files, echo, echo_append, environment, make_directory, md5sum, remove_directory, remove, tar, time, touch, touch_nocreate, write_regv, delete_regv, comspec, create_symlink.
LINES
grep -n '^\.\(B\|SH\) .*\\' full.1 >.esc.txt && fail "escaped names or headings [$(head -n 3 .esc.txt)]"
# Rendered for a terminal, an entry name reads as written (a long word of a module's text may
# not fit the terminal's width, so that warning does not count).
groff -man -Tutf8 -P-cbou -ww -Wbreak full.1 >full.txt 2>.groff.txt
is_text .groff.txt "" || fail "rendering the man page [$(head -n 3 .groff.txt)]"
grep -qx '       -C <initial-cache>' full.txt || fail "rendered option name"
run plon --help-full
[ "$(grep -A1 -- '^-------' .out.txt | grep -v -e '^--' | tail -n 2 | tr '\n' '|')" = "Copyright|See Also|" ] ||
  fail "last text sections"
grep -q 'pruvo(1)' .out.txt && fail "program list in the text form"

# Two requests are printed in command-line order, each to its own output.
run plon --help-full two.1 --version
is_text .out.txt "plon version 2.8.4
" || fail "second request output [$(content .out.txt)]"
[ "$(form_of two.1)" = man ] || fail "first request file"

# A file that cannot be written is an error naming it.
check "missing directory" 1 "" 'Plon Error: Cannot write help output file "nodir/x.html".
' plon --help-full nodir/x.html
check "full device" 1 "" 'Plon Error: Cannot write help output file "/dev/full".
' plon --help-commands /dev/full
# The other requests are still printed.
run plon --help-full nodir/x.1 --help-command-list list.txt
status_is "failed and good request" 1
grep -qx add_executable list.txt || fail "request after a failed one"

finish
