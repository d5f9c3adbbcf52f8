# The Git back-end on real repositories: a bare upstream, clones, fixed authors and dates.
# An update brings two commits (one renames a file) and writes Update.xml line by line, the
# console lines and a log of quoted command lines and prefixed output; a custom update command
# keeps a local edit and reports it; show-only changes nothing; a failed fetch fails the step.
. "$TESTS/e2e/pruvo-update/lib.sh"

at '2020-01-01T10:00:00+0000'
git init -q --bare up.git
git clone -q up.git dev 2>/dev/null
(
  cd dev && echo a >a.txt && echo o >old.txt && mkdir src && echo m >src/main.c &&
    git add . && git commit -q -m init && git push -q origin HEAD
) || fail "cannot make the upstream"
for c in src custom shown failed deep; do git clone -q up.git $c || fail "cannot clone $c"; done
old=$(git -C src rev-parse HEAD)

export GIT_AUTHOR_DATE='2020-01-02T03:04:05+0200' GIT_COMMITTER_DATE='2020-01-03T00:00:00-0500'
(
  cd dev && echo m2 >>src/main.c && git mv old.txt new.txt &&
    git commit -q -a -m 'fix & <go>' -m 'second line' && git push -q origin HEAD
) || fail "cannot commit upstream"
mid=$(git -C dev rev-parse HEAD)
at '1970-01-02T00:00:00+0000'
(cd dev && echo m3 >>src/main.c && git commit -q -am third && git push -q origin HEAD) ||
  fail "cannot commit upstream"
new=$(git -C dev rev-parse HEAD)

# ---- A plain update.
configure bld "SourceDirectory=$PWD/src" GITCommand=git 'Site=R&D' BuildName=b1
update bld
status_is "update" 0
[ "$(git -C src rev-parse HEAD)" = "$new" ] || fail "update: HEAD is not upstream's"
xml_ok "update" bld
# One file entry: status, name, then the revision fields.
entry()
{
  local status=$1 dir=$2 file=$3 date=$4 author=$5 email=$6 committer=$7 cemail=$8 cdate=$9
  local log=${10} rev=${11} prior=${12}
  printf '\t\t<%s>\n\t\t\t<File>%s</File>\n\t\t\t<Directory>%s</Directory>\n' "$status" "$file" "$dir"
  printf '\t\t\t<FullName>%s</FullName>\n' "${dir:+$dir/}$file"
  printf '\t\t\t<CheckinDate>%s</CheckinDate>\n\t\t\t<Author>%s</Author>\n' "$date" "$author"
  printf '\t\t\t<Email>%s</Email>\n\t\t\t<Committer>%s</Committer>\n' "$email" "$committer"
  printf '\t\t\t<CommitterEmail>%s</CommitterEmail>\n' "$cemail"
  printf '\t\t\t<CommitDate>%s</CommitDate>\n\t\t\t<Log>%s</Log>\n' "$cdate" "$log"
  printf '\t\t\t<Revision>%s</Revision>\n\t\t\t<PriorRevision>%s</PriorRevision>\n' "$rev" "$prior"
  printf '\t\t</%s>\n' "$status"
}
mid_log='fix &amp; &lt;go&gt;

second line
'
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n'
  printf '<Update mode="Client" Generator="pruvo-%s">\n' "$(plon --version | sed -n 's/.* //p')"
  printf '\t<Site>R&amp;D</Site>\n\t<BuildName>b1</BuildName>\n'
  printf '\t<BuildStamp>TAG-Experimental</BuildStamp>\n'
  printf '\t<StartDateTime>X</StartDateTime>\n\t<StartTime>X</StartTime>\n'
  printf '\t<UpdateCommand>"git" "fetch"</UpdateCommand>\n\t<UpdateType>GIT</UpdateType>\n'
  printf '\t<Revision>%s</Revision>\n\t<PriorRevision>%s</PriorRevision>\n' "$new" "$old"
  printf '\t<Directory>\n\t\t<Name></Name>\n'
  entry Updated '' new.txt '2020-01-02 01:04:05 +0200' 'Dev One' dev1@example.com 'Dev Two' \
    dev2@example.com '2020-01-03 05:00:00 -0500' "$mid_log" "$mid" "$old"
  entry Updated '' old.txt '2020-01-02 01:04:05 +0200' 'Dev One' dev1@example.com 'Dev Two' \
    dev2@example.com '2020-01-03 05:00:00 -0500' "$mid_log" "$mid" "$old"
  printf '\t</Directory>\n\t<Directory>\n\t\t<Name>src</Name>\n'
  entry Updated src main.c '1970-01-02 00:00:00 +0000' 'Dev One' dev1@example.com 'Dev Two' \
    dev2@example.com '1970-01-02 00:00:00 +0000' 'third
' "$new" "$mid"
  printf '\t</Directory>\n'
  printf '\t<EndDateTime>X</EndDateTime>\n\t<EndTime>X</EndTime>\n'
  printf '<ElapsedMinutes>X</ElapsedMinutes>\n\t<UpdateReturnStatus></UpdateReturnStatus>\n'
  printf '</Update>\n'
} >want.xml
stable_xml bld >got.xml
cmp -s want.xml got.xml || fail "update: Update.xml differs: $(diff want.xml got.xml)"
out_has "update" "   Updating the repository: $PWD/src" "   Use GIT repository type" \
  "   Old revision of repository is: $old" "   New revision of repository is: $new" \
  "   Gathering version information (one . per revision):" "    .." "   Found 3 updated files"
log_has "update" bld '--- Begin Update ---' '"git" "fetch"' '"git" "rev-parse" "--git-dir"' \
  "rev-parse-out> .git" "\"git\" \"reset\" \"--hard\" \"$new\"" \
  '"git" "submodule" "update"' "rl-out> $new" \
  "\"git\" \"rev-list\" \"--reverse\" \"$old..$new\" \"--\" | \"git\" \"diff-tree\" \"--stdin\" \"--always\" \"-z\" \"-r\" \"--pretty=raw\" \"--encoding=utf-8\"" \
  "dt-out> commit $mid" "dt-out>     fix & <go>" "Found revision $mid" "  D old.txt " \
  "  A new.txt " "  M src/main.c " '"git" "diff-index" "-z" "HEAD"'
grep -q '^FETCH_HEAD> '"$new"'	' "$(update_log bld)" || fail "update: FETCH_HEAD not logged"

# Nothing new: the same revision twice, no PriorRevision, no entries.
update bld
status_is "again" 0
xml_has "again" bld "\t<Revision>$new</Revision>"
xml_lacks "again" bld "<PriorRevision>" "<Directory>"

# ---- A custom update command with a local edit: the edit is kept and reported.
echo edit >>custom/a.txt
configure bld "SourceDirectory=$PWD/custom" GITCommand=git 'GITUpdateCustom=git;pull;--ff-only'
update bld
status_is "custom" 0
[ "$(git -C custom rev-parse HEAD)" = "$new" ] || fail "custom: HEAD is not upstream's"
[ "$(tail -n 1 custom/a.txt)" = edit ] || fail "custom: the local edit is lost"
xml_ok "custom" bld
xml_has "custom" bld '\t<UpdateCommand>"git" "pull" "--ff-only"</UpdateCommand>' \
  '\t<UpdateReturnStatus>Update error: There are modified or conflicting files in the repository</UpdateReturnStatus>'
entries_are "custom" bld "Modified|a.txt|Unknown|$old|Unknown
Updated|new.txt|$mid|$old|Dev One
Updated|old.txt|$mid|$old|Dev One
Updated|src/main.c|$new|$mid|Dev One
"
grep -qxF "   Found 1 locally modified files" .out.txt || fail "custom: [$(content .out.txt)]"
grep -qxF "   There are modified or conflicting files in the repository" .err.txt ||
  fail "custom: no error line in [$(content .err.txt)]"
log_has "custom" bld '"git" "pull" "--ff-only"' "di-out> a.txt"
if grep -qF '"git" "fetch"' "$(update_log bld)"; then fail "custom: fetch ran"; fi

# ---- Show-only: an old FETCH_HEAD and a local commit; nothing may be reset or fetched.
(cd shown && git fetch -q && git reset -q --hard "$new" && echo l >local.txt && git add local.txt &&
  git commit -q -m local) || fail "cannot prepare the show-only clone"
local_head=$(git -C shown rev-parse HEAD)
echo edit >>shown/a.txt
(cd dev && echo m4 >>src/main.c && git commit -q -am fourth && git push -q origin HEAD)
configure bld "SourceDirectory=$PWD/shown" GITCommand=git
update bld -N
status_is "show-only" 0
[ "$(git -C shown rev-parse HEAD)" = "$local_head" ] || fail "show-only: HEAD moved"
[ "$(tail -n 1 shown/a.txt)" = edit ] || fail "show-only: the local edit is lost"
[ "$(git -C shown rev-parse origin/main)" = "$new" ] || fail "show-only: fetch ran"
xml_ok "show-only" bld
xml_has "show-only" bld '\t<UpdateCommand>"git" "fetch"</UpdateCommand>' \
  '\t<UpdateReturnStatus>Update error: There are modified or conflicting files in the repository</UpdateReturnStatus>'

# ---- A failed fetch fails the step after Update.xml is written with the failure.
configure bld "SourceDirectory=$PWD/failed" GITCommand=git GITUpdateOptions=nosuchremote
update bld
status_is "failed fetch" 1
xml_ok "failed fetch" bld
stable_xml bld | sed -n '/<UpdateReturnStatus>/,/<\/UpdateReturnStatus>/p' >got.txt
is_text got.txt '	<UpdateReturnStatus>Update command failed:
"git" "fetch" "nosuchremote"</UpdateReturnStatus>
' || fail "failed fetch: status [$(content got.txt)]"
grep -qxF '   Update command failed: "git" "fetch" "nosuchremote"' .err.txt ||
  fail "failed fetch: [$(content .err.txt)]"
log_has "failed fetch" bld '"git" "fetch" "nosuchremote"'
if grep -qF '"reset"' "$(update_log bld)"; then fail "failed fetch: reset ran"; fi
[ "$(git -C failed rev-parse HEAD)" = "$old" ] || fail "failed fetch: HEAD moved"

# Under the Continuous model a failed update goes on to the later steps, like one that brought
# a commit, while an update that brought nothing ends the run.
continuous()
{
  rm -rf bld/Testing
  update bld -M Continuous -T test
  status_is "$1" "$2"
  [ "$(find bld/Testing -name Test.xml | wc -l)" = "$3" ] || fail "$1: Test.xml count wrong"
}
continuous "continuous, failed" 1 1
configure bld "SourceDirectory=$PWD/src" GITCommand=git
continuous "continuous, a new commit" 0 1
continuous "continuous, nothing new" 0 0

# ---- A source directory below the top of the work tree: git names the repository by its
# absolute path, and the submodules are updated at the top.
configure bld "SourceDirectory=$PWD/deep/src" UpdateType=git GITCommand=git
update bld
status_is "below the top" 0
out_has "below the top" "   Use GIT repository type"
[ "$(git -C deep rev-parse HEAD)" = "$(git -C up.git rev-parse main)" ] ||
  fail "below the top: HEAD is not upstream's"
log_has "below the top" bld "rev-parse-out> $PWD/deep/.git" "rev-parse-out> ../"
grep -q "^FETCH_HEAD> " "$(update_log bld)" || fail "below the top: FETCH_HEAD not read"

# ---- Raw records of renames (R) and copies (C), and a commit without a diff.
git clone -q up.git ren || fail "cannot clone ren"
before=$(git -C ren rev-parse HEAD)
at '2020-02-01T00:00:00+0000'
(
  cd dev && git pull -q && git mv a.txt moved.txt && git commit -q -m renamed &&
    git commit -q --allow-empty -m empty && cp src/main.c src/copy.c && git add src/copy.c &&
    git commit -q -m copied && git push -q origin HEAD
) || fail "cannot commit upstream"
renamed=$(git -C dev rev-parse HEAD~2) empty=$(git -C dev rev-parse HEAD~1)
copied=$(git -C dev rev-parse HEAD)
configure bld "SourceDirectory=$PWD/ren" "GITCommand=$PWD/git-renames"
update bld
status_is "renames" 0
entries_are "renames" bld "Updated|a.txt|$renamed|$before|Dev One
Updated|moved.txt|$renamed|$before|Dev One
Updated|src/copy.c|$copied|$before|Dev One
"
out_has "renames" "    ..."
log_has "renames" bld "Found revision $empty" "  D a.txt " "  A moved.txt " "  A src/copy.c "
grep -q '^dt-out> :.* R100$' "$(update_log bld)" || fail "renames: no R record in the log"
grep -q '^dt-out> :.* C100$' "$(update_log bld)" || fail "renames: no C record in the log"

finish
