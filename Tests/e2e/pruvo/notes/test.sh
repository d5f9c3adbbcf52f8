# A dashboard run that only adds notes, in a tree whose key file has a comment that swallows
# its next line, a "Site " key (blank before the colon) and a continued value: the tag file,
# Notes.xml byte for byte (escapes, the markers for bytes that are no UTF-8 or no XML), the -O
# log with its level headers, and the runs that cannot initialise (exit 12).
. "$TESTS/e2e/lib.sh"

# Time stamps vary; everything else is compared byte for byte.
stable()
{
  sed -e 's|^<Time>[0-9]\.[0-9]*e+09</Time>$|<Time>T</Time>|' \
    -e 's|^<DateTime>[A-Z][a-z][a-z] [0-9][0-9] [0-9][0-9]:[0-9][0-9] [A-Z+0-9-]*</DateTime>$|<DateTime>D</DateTime>|' "$1"
}

# The tag is the minute the run started in: the one before it, or the next one after a
# minute's end.
before=$(date -u +%Y%m%d-%H%M)
run pruvo -O run.log -A "n.txt;gone&.txt"
after=$(date -u +%Y%m%d-%H%M)
tag=$(head -n 1 Testing/TAG)
[ "$tag" = "$before" ] || [ "$tag" = "$after" ] || fail "tag [$tag], not of $before to $after"
status_is "notes" 0
stdout_is "notes" "   Site: host <a> & \"b\"
   Build name: linux-gcc
Create new tag: $tag - Experimental
Create notes file
	Add file: n.txt
	Add file: gone&.txt
"
stderr_is "notes" "Problem reading file: gone&.txt while creating notes
"
is_text Testing/TAG "$tag
Experimental
" || fail "TAG: [$(content Testing/TAG)]"
case $tag in [0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]) ;; *) fail "tag [$tag]" ;; esac
[ "$(ls Testing)" = "$tag
TAG" ] || fail "Testing holds [$(ls Testing)]"
notes=Testing/$tag/Notes.xml
stable "$notes" >notes.stable
cat >notes.want <<X
<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet type="text/xsl" href="Vosk/Source/Server/XSL/Build.xsl <file:///Vosk/Source/Server/XSL/Build.xsl> "?>
<Site BuildName="linux-gcc" BuildStamp="$tag-Experimental" Name="host &lt;a&gt; &amp; &quot;b&quot;" Generator="pruvo2.8.4">
<Notes>
<Note Name="n.txt">
<Time>T</Time>
<DateTime>D</DateTime>
<Text>
first &lt;line&gt; &amp; &quot;quoted&quot; &apos;a&apos;
bad [NON-UTF-8-BYTE-0xC3]( byte, control [NON-XML-CHAR-0x1]
$(printf '\303\251t\303\251')

</Text>
</Note>
<Note Name="gone&amp;.txt">
<Time>T</Time>
<DateTime>D</DateTime>
<Text>
Problem reading file: gone&amp;.txt
</Text>
</Note>
</Notes>
</Site>
X
cmp -s notes.stable notes.want || fail "Notes.xml: $(diff notes.want notes.stable)"
xmllint --noout "$notes" 2>.xml.txt || fail "Notes.xml not well formed: $(content .xml.txt)"

cat >log.want <<X
[OUTPUT] 
   Site: host <a> & "b"
   Build name: linux-gcc

Create new tag: $tag - Experimental
Create notes file
	Add file: n.txt
	Add file: gone&.txt
[ERROR_MESSAGE] 
Problem reading file: gone&.txt while creating notes

X
cmp -s run.log log.want || fail "log: $(diff log.want run.log)"

# A second run today reuses the tag.
run pruvo -A n.txt
status_is "second run" 0
[ "$(head -n 1 Testing/TAG)" = "$tag" ] || fail "second run: tag [$(head -n 1 Testing/TAG)]"
grep -q 'Create new tag' .out.txt && fail "second run made a new tag"

# Runs that cannot initialise the dashboard end with 12.
mkdir plain && cp PruvoConfiguration.ini n.txt plain/ && cd plain
: >Testing
check "file in place of Testing" 12 "   Site: host <a> & \"b\"
   Build name: linux-gcc
" "File $PWD/Testing is in the place of the testing directory
Problem initializing the dashboard.
" pruvo -A n.txt
rm Testing
check "nightly without start time" 12 "   Site: host <a> & \"b\"
   Build name: linux-gcc
" "WARNING: No nightly start time found please set in PruvoConfig.plon or VoskConfig.plon
Problem initializing the dashboard.
" pruvo -M Nightly -A n.txt
[ -e Testing ] && fail "nightly without start time: Testing was made"

# --tomorrow-tag: the new tag carries the next day's UTC date (of the day the run started in).
tomorrow=$(date -u -d tomorrow +%Y%m%d)
run pruvo --tomorrow-tag -A n.txt
status_is "tomorrow" 0
case $(head -n 1 Testing/TAG) in "$tomorrow"-* | "$(date -u -d tomorrow +%Y%m%d)"-*) ;;
  *) fail "tomorrow: tag [$(head -n 1 Testing/TAG)]" ;; esac
finish
