# tar c writes a fresh file beside the archive and puts it in place only when it is complete:
# a failed create keeps the old archive and leaves nothing behind.
. "$TESTS/e2e/toolmode/lib.sh"

printf 'lone\n' >lone.txt
printf 'other\n' >other.txt
mkdir tree
printf 'in tree\n' >tree/f.txt
tar cf orig.tar lone.txt
tar czf orig.tgz lone.txt

# left_over LABEL: no temporary file may stay anywhere in the case's directory.
left_over()
{
  local stray
  stray=$(find . -name '*.tmp.*')
  [ -z "$stray" ] || fail "$1: left behind [$stray]"
}

# Failures before and after members were written, plain and compressed: the old archive stays.
for c in "cf:orig.tar:nonexistent" "cf:orig.tar:lone.txt nonexistent" \
  "czf:orig.tgz:lone.txt nonexistent" "cjf:orig.tar:tree nonexistent"; do
  IFS=: read -r flags orig members <<<"$c"
  cp "$orig" keep.tar
  # shellcheck disable=SC2086
  run plon -E tar "$flags" keep.tar $members
  status_is "$c" 1
  grep -q '^Plon Error: Problem creating tar: keep.tar$' .err.txt ||
    fail "$c: stderr [$(content .err.txt)]"
  grep -q 'nonexistent' .err.txt || fail "$c: the missing member is not named"
  cmp -s "$orig" keep.tar || fail "$c: the old archive was changed"
  [ "$(tar tf keep.tar)" = lone.txt ] || fail "$c: system tar lists [$(tar tf keep.tar)]"
  left_over "$c"
done

# Success replaces the archive, whatever was there.
cp orig.tar keep.tar
check "replace" 0 "" "" plon -E tar cf keep.tar other.txt tree
[ "$(tar tf keep.tar | sed 's,/$,,' | sort | tr '\n' ' ')" = "other.txt tree tree/f.txt " ] ||
  fail "replace: system tar lists [$(tar tf keep.tar)]"
left_over "replace"

# A link at the archive's name is replaced, not written through.
printf 'victim\n' >victim.txt
ln -s victim.txt link.tar
check "link target" 0 "" "" plon -E tar cf link.tar lone.txt
is_text victim.txt "victim
" || fail "link target: written through the link"
[ -L link.tar ] && fail "link target: still a link"
[ "$(tar tf link.tar)" = lone.txt ] || fail "link target: system tar lists [$(tar tf link.tar)]"

# A directory in the archive's place cannot be replaced: reported, nothing left beside it.
mkdir dir.tar
run plon -E tar cf dir.tar lone.txt
status_is "directory target" 1
is_text .err.txt 'Plon Error: Cannot write output file "dir.tar": Is a directory
Plon Error: Problem creating tar: dir.tar
' || fail "directory target: stderr [$(content .err.txt)]"
left_over "directory target"

# No fresh file can be made in a directory nobody may write: the old archive stays.
mkdir locked
cp orig.tar locked/keep.tar
chmod 666 locked/keep.tar
chmod 755 locked
run as_nobody plon -E tar cf locked/keep.tar other.txt
status_is "unwritable directory" 1
is_text .err.txt 'Plon Error: Cannot open output file "locked/keep.tar": Permission denied
Plon Error: Problem creating tar: locked/keep.tar
' || fail "unwritable directory: stderr [$(content .err.txt)]"
cmp -s orig.tar locked/keep.tar || fail "unwritable directory: archive changed"
left_over "unwritable directory"

# Packing the directory that holds the archive leaves the archive (and its fresh file) out.
mkdir pack
printf 'p\n' >pack/p.txt
cp orig.tar pack/self.tar
(cd pack && plon -E tar cf self.tar .) >.out.txt 2>.err.txt
[ $? = 0 ] || fail "self: status [$(content .err.txt)]"
[ "$(tar tf pack/self.tar | sort | tr '\n' ' ')" = "./ ./p.txt " ] ||
  fail "self: system tar lists [$(tar tf pack/self.tar)]"
left_over "self"

# A pipe named as the archive is written directly and stays a pipe.
mkfifo pipe.tar
cat pipe.tar >from-pipe.tar &
reader=$!
run timeout 20 plon -E tar czf pipe.tar lone.txt
status_is "pipe" 0
wait "$reader"
[ -p pipe.tar ] || fail "pipe: no longer a pipe"
[ "$(tar tzf from-pipe.tar)" = lone.txt ] || fail "pipe: system tar lists [$(tar tzf from-pipe.tar)]"
left_over "pipe"

finish
