# A name read from a directory is never split at a backslash: a directory named with one, a
# file named "\", ".\" or "..\", a file "g\" beside a directory "g" and links among them are
# copied as they are by each way that copies a tree ("plon -E copy_directory", file(COPY),
# install(DIRECTORY) under DESTDIR and bundo's BUNDO_INSTALLED_DIRECTORIES), with no directory
# made for the text before a backslash.  A destination the user writes still reads a backslash as a "/".
. "$TESTS/e2e/lib.sh"
mkdir -p 'src/d/d\ir/s\' 'src/d/t\' src/d/g
for name in 'd\ir/f' 'd\ir/s\/g' 't\/h' 'e\f' '\' '.\' '..\' e g/x 'g\' ü.txt $'\xff\xfe'; do
  printf '%s\n' "$name" >"src/d/$name"
done
ln -s f 'src/d/d\ir/l\n'
ln -s 'e\f' 'src/d/k\'
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(bs NONE)
install(DIRECTORY d/ DESTINATION dir)
set(BUNDO_PACKAGE_CONTACT me)
include(Bundo)
P

# tree FIND-OPTION DIR: the kind, name and link text of everything below DIR; -L takes a link
# for what it leads to.
tree()
{
  (cd "$2" && find $1 . -mindepth 1 -printf '%y %P %l\n' | LC_ALL=C sort)
}

# same LABEL DIR FOLLOW: DIR holds the tree of src/d with the same contents; FOLLOW "yes" when
# the way copies what a link leads to rather than the link.
same()
{
  local opt=-P diffopt=--no-dereference got want
  if [ "$3" = yes ]; then
    opt=-L
    diffopt=
  fi
  want=$(tree $opt src/d)
  got=$(tree $opt "$2")
  [ "$got" = "$want" ] || fail "$1: tree [$got], wanted [$want]"
  diff -r $diffopt src/d "$2" >.diff.txt 2>&1 || fail "$1: contents differ $(content .diff.txt)"
}

run plon -E copy_directory src/d copied
status_is "copy_directory" 0
same "copy_directory" copied yes

printf 'file(COPY "%s/src/d" DESTINATION "%s/copy")\n' "$PWD" "$PWD" >copy.plon
run plon -P copy.plon
status_is "file(COPY)" 0
[ -s .err.txt ] && fail "file(COPY): [$(content .err.txt)]"
same "file(COPY)" copy/d no

mkdir b
(cd b && plon ../src) >build.log 2>&1 || fail "configure: $(content build.log)"
run make -C b install DESTDIR="$PWD/stage"
status_is "make install" 0
same "make install" stage/usr/local/dir no

mkdir pkg
run sh -c "cd pkg && bundo -G TGZ -P proj -R 1.0 -D BUNDO_PACKAGE_FILE_NAME=proj-1.0-Linux \
  -D BUNDO_PACKAGE_DESCRIPTION=d -D 'BUNDO_INSTALLED_DIRECTORIES=$PWD/src/d;.'"
status_is "bundo" 0
mkdir unpacked
tar -C unpacked -xzf pkg/proj-1.0-Linux.tar.gz || fail "bundo: no package [$(content .out.txt)]"
same "bundo" unpacked/proj-1.0-Linux no

# The project's own packages, made in either locale: a Debian package (its data, and a checksum
# for each regular file under its name) and a TGZ hold every name as it is.
for locale in C C.UTF-8; do
  rm -f b/*.deb b/*.tar.gz
  run env LANG=$locale LC_ALL=$locale sh -c "cd b && bundo -G DEB"
  status_is "DEB in $locale" 0
  [ "$status" = 0 ] || fail "DEB in $locale: [$(content .out.txt) $(content .err.txt)]"
  deb=$(ls b/*.deb 2>/dev/null)
  dpkg-deb -c "$deb" >members.txt 2>&1 || fail "DEB in $locale: dpkg-deb -c [$(content members.txt)]"
  rm -rf deb && mkdir deb
  dpkg-deb -x "$deb" deb >extract.txt 2>&1 || fail "DEB in $locale: dpkg-deb -x [$(content extract.txt)]"
  same "DEB in $locale" deb/usr/dir no
  dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./md5sums >md5sums.txt
  (cd deb && LC_ALL=C find usr -type f -print0 | LC_ALL=C sort -z |
    while IFS= read -r -d '' file; do
      printf '%s  %s\n' "$(md5sum <"$file" | cut -c1-32)" "$file"
    done | LC_ALL=C sort) >want-md5sums.txt
  [ -s want-md5sums.txt ] && cmp -s want-md5sums.txt <(LC_ALL=C sort md5sums.txt) ||
    fail "DEB in $locale: md5sums [$(content md5sums.txt)]"
  run env LANG=$locale LC_ALL=$locale sh -c "cd b && bundo -G TGZ"
  status_is "TGZ in $locale" 0
  rm -rf tgz && mkdir tgz
  tar -C tgz -xzf b/bs-0.1.1-Linux.tar.gz 2>/dev/null || fail "TGZ in $locale: [$(ls b)]"
  same "TGZ in $locale" tgz/bs-0.1.1-Linux/dir no
done

# A second run over the copies finds them in place, and changes nothing.
run plon -E copy_directory src/d copied
status_is "copy_directory again" 0
same "copy_directory again" copied yes
run plon -P copy.plon
status_is "file(COPY) again" 0
same "file(COPY) again" copy/d no

# A tree so named is removed whole, by the tool and by file(REMOVE_RECURSE).
run plon -E remove_directory copy
status_is "remove_directory" 0
[ -e copy ] && fail "remove_directory left [$(find copy)]"
cp -R src/d removed
printf 'file(REMOVE_RECURSE "%s/removed")\n' "$PWD" >remove.plon
run plon -P remove.plon
status_is "file(REMOVE_RECURSE)" 0
[ -e removed ] && fail "file(REMOVE_RECURSE) left [$(find removed)]"

# Paths the user writes: the backslash is a "/".
run plon -E copy_directory src/d 'user\cd'
status_is "copy_directory to user\\cd" 0
same "copy_directory to user\\cd" user/cd yes
printf 'file(COPY "%s/src/d" DESTINATION "%s/user\\\\copy")\n' "$PWD" "$PWD" >user.plon
run plon -P user.plon
status_is "file(COPY) to user\\copy" 0
same "file(COPY) to user\\copy" user/copy/d no
[ -e 'user\cd' ] || [ -e 'user\copy' ] && fail "a user's backslash was taken as a name"

# A staged link whose name holds a backslash still bounds the install: what would go through it
# out of DESTDIR is refused, and the directory it leads to stays as it was.
mkdir -p lsrc/d/'l\' outside stage2/usr/local/dir
printf 'x\n' >lsrc/d/'l\'/x
chmod 700 outside
ln -s "$PWD/outside" stage2/usr/local/dir/'l\'
sed 's/project(bs/project(ls/' src/PlonLists.txt >lsrc/PlonLists.txt
mkdir lb
(cd lb && plon ../lsrc) >build.log 2>&1 || fail "configure lsrc: $(content build.log)"
run make -C lb install DESTDIR="$PWD/stage2"
[ "$status" = 0 ] && fail "install through a staged link: status 0"
has_text .err.txt 'a symbolic link leads it out' || fail "install through a link: [$(content .err.txt)]"
[ -z "$(ls -A outside)" ] || fail "install through a link wrote [$(ls -A outside)]"
[ "$(stat -c %a outside)" = 700 ] || fail "install through a link: mode $(stat -c %a outside)"
finish
