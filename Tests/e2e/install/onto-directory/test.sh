# A file whose place at the destination is held by a directory: file(INSTALL), file(COPY) and
# make install refuse it with an error naming the file and the directory, and leave the
# directory (its mode, its contents) and the install manifest as they were.  The table covers
# files, programs, a target and a renamed file, installed into the prefix and under DESTDIR.
. "$TESTS/e2e/commands/flow-lib.sh"
. "$TESTS/e2e/install/project-lib.sh"
top=$PWD prefix=$PWD/prefix

# in_the_way DIR: a directory with a file inside and a mode no install would give it.
in_the_way()
{
  rm -rf "$1"
  mkdir -p "$1/inner"
  printf keep >"$1/inner/keep"
  chmod 750 "$1"
}

# tree DIR: the modes and names of DIR and everything below it.
tree()
{
  find "$1" -printf '%M %P\n' | LC_ALL=C sort
}

# refused LABEL STATUS NAME SOURCE DIR BEFORE: the last run failed with STATUS, its error (of
# the sub-command NAME) named SOURCE and DIR, nothing was announced for DIR, and DIR's tree is
# still BEFORE.
refused()
{
  status_is "$1" "$2"
  has_text .err.txt "$3 cannot copy file \"$4\" onto the directory \"$5\"." ||
    fail "$1: stderr [$(content .err.txt)]"
  grep -qE -- "-- (Installing|Up-to-date): $5\$" .out.txt && fail "$1: announced [$(content .out.txt)]"
  [ "$(tree "$5")" = "$6" ] || fail "$1: directory changed to [$(tree "$5")], was [$6]"
}

# Script calls: each puts src/x onto the directory DIR; the script stops at the refusal.
mkdir src
printf x >src/x
while IFS='|' read -r label name dir call; do
  in_the_way "$dir"
  before=$(tree "$dir")
  printf '%s\nmessage(STATUS "not reached")\n' "$call" >call.plon
  if [ "$label" = DESTDIR ]; then
    DESTDIR=$top/stage run plon -P call.plon
  else
    run plon -P call.plon
  fi
  refused "script $label" 1 "$name" "$top/src/x" "$dir" "$before"
  grep -q "not reached" .out.txt && fail "script $label: the script went on"
done <<X
FILES|INSTALL|$top/d/x|file(INSTALL DESTINATION $top/d TYPE FILE FILES src/x)
PROGRAMS|INSTALL|$top/d/x|file(INSTALL DESTINATION $top/d TYPE PROGRAM FILES src/x)
target|INSTALL|$top/d/x|file(INSTALL DESTINATION $top/d TYPE EXECUTABLE FILES src/x)
RENAME|INSTALL|$top/d/y|file(INSTALL DESTINATION $top/d TYPE FILE RENAME y FILES src/x)
DESTDIR|INSTALL|$top/stage$top/d/x|file(INSTALL DESTINATION $top/d TYPE FILE FILES src/x)
COPY|COPY|$top/d/x|file(COPY src/x DESTINATION $top/d)
X

# make install of a project with each kind of rule.
mkdir proj
printf r >proj/r.txt
build_install_project 'install(FILES r.txt DESTINATION share RENAME renamed.txt)'

for root in "" "$top/stage"; do
  where=${root:+DESTDIR}
  where=${where:-prefix}
  run make -C build install DESTDIR="$root"
  status_is "first install into $where" 0
  cp build/install_manifest.txt manifest.before
  while read -r label source dest; do
    dir=$root$prefix/$dest
    [ -f "$dir" ] || fail "$label $where: $dir not installed before"
    in_the_way "$dir"
    before=$(tree "$dir")
    run make -C build install DESTDIR="$root"
    refused "make install $label into $where" 2 INSTALL "$top/$source" "$dir" "$before"
    cmp -s manifest.before build/install_manifest.txt ||
      fail "make install $label into $where: manifest [$(content build/install_manifest.txt)]"
    # With the directory gone the same install succeeds.
    rm -rf "$dir"
    run make -C build install DESTDIR="$root"
    status_is "make install $label into $where, after" 0
    [ -f "$dir" ] || fail "make install $label into $where, after: no file $dir"
  done <<X
target build/app bin/app
FILES proj/b.txt share/b.txt
PROGRAMS proj/tool.sh bin/tool.sh
RENAME proj/r.txt share/renamed.txt
X
done
finish
