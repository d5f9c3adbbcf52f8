# A backslash in a file name read from disk is an ordinary character: install(DIRECTORY) under
# DESTDIR, file(COPY) of a directory and "plon -E copy_directory" each give the tree of the
# source exactly, with no directory made for the text before a backslash (here that directory
# would also take the place of the plain file "e").  The installed files keep their contents.
. "$TESTS/e2e/lib.sh"
mkdir -p src/d/sub
# The names below d, one a line: a backslash inside, at the end, two alone, and the plain names
# that a backslash turned into a slash would clash with.
names='e\f
t\
\\
e
t
sub/g\h
sub/g'
printf '%s\n' "$names" | while IFS= read -r name; do printf '%s\n' "$name" >"src/d/$name"; done
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(bs NONE)
install(DIRECTORY d/ DESTINATION dir)
P

# tree DIR: the kind and name of everything below DIR.
tree()
{
  (cd "$1" && find . -mindepth 1 -printf '%y %P\n' | LC_ALL=C sort)
}
want=$(printf '%s\n' "$names" sub | sed 's/^/f /;s/^f sub$/d sub/' | LC_ALL=C sort)

# same LABEL DIR: DIR holds the tree of src/d, each file with its name as its content.
same()
{
  local got name
  got=$(tree "$2")
  [ "$got" = "$want" ] || fail "$1: tree [$got], wanted [$want]"
  printf '%s\n' "$names" | while IFS= read -r name; do
    [ "$(cat "$2/$name" 2>/dev/null)" = "$name" ] || echo "$1: content of [$name]"
  done >.content.txt
  [ -s .content.txt ] && fail "$(content .content.txt)"
}

mkdir b
(cd b && plon ../src) >build.log 2>&1 || fail "configure: $(content build.log)"
run make -C b install DESTDIR="$PWD/stage"
status_is "make install" 0
same "make install" stage/usr/local/dir

printf 'file(COPY "%s/src/d" DESTINATION "%s/copy")\n' "$PWD" "$PWD" >copy.plon
run plon -P copy.plon
status_is "file(COPY)" 0
same "file(COPY)" copy/d

run plon -E copy_directory src/d copied
status_is "copy_directory" 0
same "copy_directory" copied
finish
