# A named pipe in the staged tree is packed as a named pipe: staging it must not open it (which
# would wait for a writer that never comes).
. "$TESTS/e2e/bundo/lib.sh"
make_tree
mkfifo src/a/pipe
dirs="BUNDO_INSTALLED_DIRECTORIES=$PWD/src;."
mkdir out
cd out
while read -r generator file list; do
  run timeout 60 bundo -G "$generator" $proj_options -D "$dirs"
  status_is "$generator" 0
  # tar lists a pipe with the type letter "p".
  $list "$file" 2>&1 | grep -q '^p.* proj-1.0-Linux/a/pipe$' ||
    fail "$generator: no pipe in [$($list "$file" 2>&1)]"
done <<X
TGZ proj-1.0-Linux.tar.gz tar tvzf
TBZ2 proj-1.0-Linux.tar.bz2 tar tvjf
X
finish
