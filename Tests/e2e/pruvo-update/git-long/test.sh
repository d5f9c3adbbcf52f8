# A long Git range: a few hundred commits with long messages give the revisions pipeline far
# more output than one read of a pipe takes, so that lines and records cross chunk boundaries.
# Every revision is found in order, every file names its last commit with its whole message,
# and the pipeline's full buffering does not leak into the other git commands.
. "$TESTS/e2e/pruvo-update/lib.sh"

git init -q --bare up.git
# Commit 1 adds 40 files in nested directories, each later commit changes one or two.
awk 'BEGIN {
  long = "detail"
  for (i = 0; i < 30; i++) long = long " word" i
  for (c = 1; c <= 400; c++) {
    printf "commit refs/heads/main\nmark :%d\n", c
    printf "author Dev <dev@example.com> %d +0100\n", 1500000000 + c
    printf "committer Dev <dev@example.com> %d +0100\n", 1500000000 + c
    msg = "change " c "\n\n" long " of " c "\nlast line " c
    printf "data %d\n%s\n", length(msg), msg
    if (c > 1) printf "from :%d\n", c - 1
    n = (c == 1) ? 40 : 1 + c % 2
    for (i = 0; i < n; i++) {
      f = (c == 1) ? i : (c * 7 + i * 13) % 40
      text = "file " f " at " c "\n"
      printf "M 100644 inline lib/module%02d/source/file-with-a-long-name-%02d.c\n", f % 8, f
      printf "data %d\n%s\n", length(text), text
    }
  }
}' | git -C up.git fast-import --quiet || fail "cannot make the upstream"
first=$(git -C up.git rev-list --reverse main | head -n 1)
git clone -q up.git src && git -C src reset -q --hard "$first" || fail "cannot clone"

export GIT_FLUSH=1
configure bld "SourceDirectory=$PWD/src" "GITCommand=$TESTS/e2e/pruvo-update/git-long/git-env"
update bld
status_is "long range" 0
[ "$(git -C src rev-parse HEAD)" = "$(git -C up.git rev-parse main)" ] ||
  fail "long range: HEAD is not upstream's"
xml_ok "long range" bld

git -C up.git rev-list --reverse "$first..main" | sed 's/^/Found revision /' >want.txt
grep '^Found revision ' "$(update_log bld)" >got.txt
cmp -s want.txt got.txt || fail "long range: revisions differ: $(diff want.txt got.txt | head)"
[ "$(dots=$(grep -x ' *\.*' .out.txt | tr -d ' '); echo ${#dots})" = 399 ] ||
  fail "long range: not one dot per revision in [$(content .out.txt)]"

python3 "$TESTS/e2e/pruvo-update/git-long/check-entries.py" "$(update_xml bld)" up.git \
  >entries.txt || fail "long range: cannot read the entries"
is_text entries.txt '40
' || fail "long range: entries: $(content entries.txt)"

# Only the revisions pipeline runs fully buffered; every other command keeps the user's value.
# (The two ends of the pipeline start together: diff-tree's line may come before rev-list's.)
grep -qx 'diff-tree --stdin 0' "$HOME/git-env.txt" ||
  fail "long range: GIT_FLUSH seen by diff-tree: $(content "$HOME/git-env.txt")"
grep -v '^diff-tree --stdin ' "$HOME/git-env.txt" >env.txt
is_text env.txt 'rev-list -n 1
fetch  1
rev-parse --git-dir 1
reset --hard 1
rev-parse --show-cdup 1
submodule update 1
rev-list -n 1
rev-list --reverse 0
update-index --refresh 1
diff-index -z 1
' || fail "long range: GIT_FLUSH seen: $(content "$HOME/git-env.txt")"

finish
