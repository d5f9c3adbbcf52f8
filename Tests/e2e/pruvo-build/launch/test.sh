# pruvo --launch called directly: the edge cases of its command line in both modes, which
# commands leave a fragment and what it holds, the labels of a target and a source, the
# custom warning files, the hash of the fragment name, and the logs that never remain.
. "$TESTS/e2e/lib.sh"
mkdir logs
L=$PWD/logs
# say.sh OUT ERR [STATUS]: prints OUT and ERR (an underscore printed as a blank), exits.
printf '#!/bin/sh\nprintf "%%s" "$1" | tr _ " "\nprintf "%%s" "$2" | tr _ " " >&2\nexit "${3:-0}"\n' \
  >say.sh
chmod +x say.sh

# Edge cases, without and with the launcher directory: status, stdout, stderr.
# label|args|status|stdout|stderr|files in the directory in logging mode
while IFS='|' read -r label args want_status want_out want_err want_files; do
  for mode in pass log; do
    rm -rf "$L" && mkdir "$L"
    if [ $mode = pass ]; then unset PRUVO_LAUNCH_LOGS; else export PRUVO_LAUNCH_LOGS=$L; fi
    # shellcheck disable=SC2086
    run pruvo --launch $args
    status_is "$label ($mode)" "$want_status"
    stdout_is "$label ($mode)" "$want_out"
    # shellcheck disable=SC2059
    printf "$want_err" >.want_err.txt
    cmp -s .want_err.txt .err.txt || fail "$label ($mode): stderr [$(content .err.txt)]"
    got=$(cd "$L" && ls | sed 's/-[0-9a-f]\{32\}\.xml$//')
    want=$want_files
    [ $mode = log ] || want=
    [ "$got" = "$want" ] || fail "$label ($mode): files [$(ls "$L")]"
  done
done <<'X'
bare||1||pruvo --launch: this mode is for internal Pruvo use only\n|
no separator|--source a.c ./say.sh|255||No launch/command separator ('--') found!\nCould not allocate plsysProcess instance!\n|
separator alone|--|0|||
colon|-- : anything|0|||
exit code passed on|-- ./say.sh out err 3|3|out|err|error
success passes output|--output a.o -- ./say.sh fine|0|fine||
X
unset PRUVO_LAUNCH_LOGS
check "pass-through writes nothing" 1 "" "" pruvo --launch -- sh -c 'exit 1'

# With the directory: which commands leave which fragment.
# label|command|status|fragment kind (none, error, warning)
export PRUVO_LAUNCH_LOGS=$L
while IFS='|' read -r label command want_status want_kind; do
  rm -rf "$L" && mkdir "$L"
  # shellcheck disable=SC2086
  run pruvo --launch --source src/a.c -- $command
  status_is "$label" "$want_status"
  got=$(cd "$L" && ls | sed 's/-[0-9a-f]\{32\}\.xml$//')
  [ "$got" = "${want_kind#none}" ] || fail "$label: files [$(ls "$L")], wanted $want_kind"
done <<'X'
exit 2|./say.sh x y 2|2|error
warning after a blank|./say.sh x w_WARNING:|0|warning
warning inside a word|./say.sh x w-WARNING|0|none
warning at line start|./say.sh warning:x|0|warning
warning after a colon on stdout|./say.sh a.c:1:Warning|0|warning
remark|./say.sh REMARK|0|warning
note|./say.sh x :note|0|warning
word inside another|./say.sh forewarning xremark|0|none
clean|./say.sh done|0|none
cannot start|/no/such/compiler|1|error
signal|sh -c kill${IFS}-TERM${IFS}$$|1|error
X

# The fragment's content: action, command, result; escaping of output and arguments.
rm -rf "$L" && mkdir "$L"
mkdir -p src
run pruvo --launch --output "o/a&.o" --target-name t --language CXX --source "$PWD/src/a.c" \
  -- ./say.sh 'x<&"y"' "warning: '<'" 4
frag=$(ls "$L"/error-*.xml)
cat >want.xml <<X
	<Failure type="Error">
		<!-- Meta-information about the build action -->
		<Action>
			<TargetName>t</TargetName>
			<Language>C++</Language>
			<SourceFile>$PWD/src/a.c</SourceFile>
			<OutputFile>o/a&amp;.o</OutputFile>
			<OutputType>object file</OutputType>
		</Action>

		<!-- Details of command -->
		<Command>
			<WorkingDirectory>$PWD</WorkingDirectory>
			<Argument>./say.sh</Argument>
			<Argument>x&lt;&amp;&quot;y&quot;</Argument>
			<Argument>warning: &apos;&lt;&apos;</Argument>
			<Argument>4</Argument>
		</Command>

		<!-- Result of command -->
		<Result>
			<StdOut>x&lt;&amp;"y"</StdOut>
			<StdErr>warning: '&lt;'</StdErr>
			<ExitCondition>4</ExitCondition>
		</Result>
	</Failure>
X
cmp -s want.xml "$frag" || fail "fragment: $(diff want.xml "$frag")"

# Option values: the last pending option takes the word; types give output types.
# args|element|text ("" for no element)
while IFS='|' read -r args element want; do
  rm -rf "$L" && mkdir "$L"
  # shellcheck disable=SC2086
  run pruvo --launch $args -- ./say.sh "" "" 1
  got=$(xmllint --xpath "string(//$element)" "$L"/error-*.xml)
  [ "$got" = "$want" ] || fail "[$args]: $element [$got], wanted [$want]"
  [ -n "$want" ] || [ "$(xmllint --xpath "count(//$element)" "$L"/error-*.xml)" = 0 ] ||
    fail "[$args]: a $element element"
done <<'X'
--output --source b.c|SourceFile|b.c
--output --source b.c|OutputFile|
--language cxx|Language|cxx
--source b.c --target-type EXECUTABLE|OutputType|executable
--target-type SHARED_LIBRARY|OutputType|shared library
--target-type MODULE_LIBRARY|OutputType|module library
--target-type STATIC_LIBRARY|OutputType|static library
--source b.c --target-type UTILITY|OutputType|
--target-name t|OutputType|
--source a.c --source b.c|SourceFile|b.c
X

# The same command in the same directory has one name; elsewhere another; logs never stay.
rm -rf "$L" && mkdir "$L"
pruvo --launch -- ./say.sh "" "" 1
pruvo --launch -- ./say.sh "" "" 1
mkdir other && (cd other && pruvo --launch -- ../say.sh "" "" 1)
# Pieces of the command that differ only in where one ends give different names.
pruvo --launch -- ./say.sh ab c 1 >/dev/null 2>&1
pruvo --launch -- ./say.sh a bc 1 >/dev/null 2>&1
[ "$(ls "$L" | grep -c '^error-')" = 4 ] || fail "hash: [$(ls "$L")]"
ls "$L" | grep -q launch- && fail "logs left: [$(ls "$L")]"

# Two identical commands at once (as make -j may run them) keep their logs apart: the one that
# ends first must not take away the output of the other, which writes the fragment last.
rm -rf "$L" && mkdir "$L"
cmd='echo out; if mkdir lock 2>/dev/null; then sleep 1; fi; exit 1'
pruvo --launch -- sh -c "$cmd" >/dev/null &
pruvo --launch -- sh -c "$cmd" >/dev/null
wait
[ "$(xmllint --xpath 'string(//StdOut)' "$L"/error-*.xml)" = out ] ||
  fail "concurrent: [$(cat "$L"/error-*.xml)]"
ls "$L" | grep -q launch- && fail "concurrent: logs left: [$(ls "$L")]"

# The custom warning files of the build step, and the labels file of a target.
rm -rf "$L" && mkdir "$L"
printf 'MYWARN\n' >"$L/CustomWarning.txt"
printf 'harmless warning\n' >"$L/CustomWarningSuppress.txt"
while IFS='|' read -r text want; do
  rm -f "$L"/*.xml
  run pruvo --launch -- ./say.sh "$text"
  [ "$(ls "$L" | grep -c '^warning-')" = "$want" ] || fail "custom [$text]: [$(ls "$L")]"
done <<'X'
MYWARN here|1
this is a harmless warning|0
a real warning|1
X
mkdir -p b/PlonFiles/t.dir
printf '# Target labels\n tl\n#c\n\n# Source files and their labels\n/s/one.c\n  two words\n/s/two.c\n sl2\n' \
  >b/PlonFiles/t.dir/Labels.txt
# source|labels
while IFS='|' read -r source want; do
  rm -f "$L"/*.xml
  # shellcheck disable=SC2086
  pruvo --launch --build-dir "$PWD/b" --target-name t ${source:+--source $source} -- ./say.sh "" "" 1
  got=$(xmllint --xpath '//Labels/Label/text()' "$L"/error-*.xml 2>/dev/null | paste -sd, -)
  [ "$got" = "$want" ] || fail "labels of [$source]: [$got], wanted [$want]"
done <<'X'
/s/one.c| two words,tl
/s/two.c|sl2,tl
|tl
/s/none.c|tl
X
finish
