# tar stores every symbolic link as the link and never what it leads to, as the system tar
# does: a link to a directory inside the tree, one out of it, a loop, a dangling link and a link
# named as a member.  Both plon and the system tar extract the archive to the tree it was made
# from, for every compression; "J" writes xz.
. "$TESTS/e2e/toolmode/lib.sh"

mkdir -p w/outside w/t/d
printf 'in\n' >w/t/d/f.txt
printf 'secret\n' >w/outside/o.txt
ln -s d w/t/dl
ln -s ../outside w/t/out
ln -s . w/t/loop
ln -s nowhere w/t/dangling
ln -s d/f.txt w/t/fl

# tree DIR: kind, name and link text of everything below DIR.
tree()
{
  (cd "$1" && find . -mindepth 1 -printf '%y %P %l\n' | LC_ALL=C sort)
}
want=$(tree w)
want_t=$(printf '%s\n' "$want" | grep ' t')

# extracted LABEL DIR: DIR holds the tree t as it is, with its file contents.
extracted()
{
  local got
  got=$(tree "$2")
  [ "$got" = "$want_t" ] || fail "$1: tree [$got], wanted [$want_t]"
  is_text "$2/t/d/f.txt" "in
" || fail "$1: t/d/f.txt [$(content "$2/t/d/f.txt")]"
}

for c in "cf:" "czf:gzip -t" "cjf:bzip2 -t" "cJf:xz -t"; do
  IFS=: read -r flags checker <<<"$c"
  archive=$PWD/a-$flags.tar
  run sh -c "cd w && plon -E tar $flags '$archive' t"
  status_is "$flags" 0
  [ -s .err.txt ] && fail "$flags: stderr [$(content .err.txt)]"
  if [ -n "$checker" ]; then
    $checker "$archive" || fail "$flags: not a valid compressed stream"
  fi
  members=$(tar tf "$archive" | sed 's,/$,,' | LC_ALL=C sort)
  [ "$members" = "$(printf '%s\n' t t/d t/d/f.txt t/dangling t/dl t/fl t/loop t/out |
    LC_ALL=C sort)" ] || fail "$flags: members [$members]"
  rm -rf x-plon x-tar && mkdir x-plon x-tar
  run sh -c "cd x-plon && plon -E tar xf '$archive'"
  status_is "$flags: plon extracts" 0
  extracted "$flags: plon extracts" x-plon
  tar -C x-tar -xf "$archive" 2>.err.txt || fail "$flags: system tar [$(content .err.txt)]"
  extracted "$flags: system tar extracts" x-tar
done
file -b a-cJf.tar | grep -q '^XZ compressed' || fail "cJf: file says [$(file -b a-cJf.tar)]"
tar tJf a-cJf.tar >/dev/null || fail "cJf: system tar cannot read it as xz"
gzip -t a-cf.tar 2>/dev/null && fail "cf wrote a gzip stream"
xz -t a-cf.tar 2>/dev/null && fail "cf wrote an xz stream"

# A link named as a member is that link alone; the option a Debian package passes changes
# nothing.
run sh -c "cd w && plon -E tar cf ../named.tar t/dl t/out"
status_is "named links" 0
[ "$(tar tvf named.tar | awk '{print $6, $7, $8}')" = "t/dl -> d
t/out -> ../outside" ] || fail "named links: [$(tar tvf named.tar)]"
run sh -c "cd w && plon -E tar cfz ../deb.tar.gz --root-owner --links-as-links t"
status_is "--links-as-links" 0
[ "$(tar tzf deb.tar.gz | LC_ALL=C sort)" = "$(tar tf a-cf.tar | LC_ALL=C sort)" ] ||
  fail "--links-as-links: [$(tar tzf deb.tar.gz)]"
finish
