# Where the package is written: an output that fails part way (a file-size limit, as a full
# disk would) ends with the archive's error and leaves the old package as it was, in every
# format; a package path that is a directory is refused by name.
. "$TESTS/e2e/bundo/lib.sh"
mkdir -p src/a out
# Random data does not compress: each file stages under the limit, the package does not.
for i in 1 2 3 4 5 6 7 8; do
  head -c 300000 /dev/urandom >src/a/f$i.bin
done
dirs="BUNDO_INSTALLED_DIRECTORIES=$PWD/src;."
cd out
while read -r generator file; do
  run bundo -G "$generator" $proj_options -D "$dirs"
  status_is "$generator unlimited" 0
  cp "$file" old.pkg
  # Ignored, the signal turns the limit into a failing write.
  run bash -c 'trap "" XFSZ; ulimit -f 1000; exec "$@"' limit bundo -G "$generator" $proj_options \
    -D "$dirs" -D BUNDO_PACKAGE_DESCRIPTION=changed
  status_is "$generator limited" 1
  grep -q "^Bundo Error: Problem while adding file< .*ERROR =Error writing archive: File too large$" \
    .err.txt || fail "$generator limited: [$(content .err.txt)]"
  file_has "$generator limited" .err.txt "Bundo Error: Error when generating package: proj"
  grep -q 'generated\.$' .out.txt && fail "$generator limited reported: [$(content .out.txt)]"
  cmp -s old.pkg "$file" || fail "$generator: the old package was not kept"
done <<X
TZ proj-1.0-Linux.tar.Z
TGZ proj-1.0-Linux.tar.gz
TBZ2 proj-1.0-Linux.tar.bz2
ZIP proj-1.0-Linux.zip
STGZ proj-1.0-Linux.sh
X

# A directory where the package goes is named, and nothing is put inside it.
rm -f ../src/a/*.bin
echo hello >../src/a/b.txt
rm -f proj-1.0-Linux.tar.gz
mkdir proj-1.0-Linux.tar.gz
run bundo -G TGZ $proj_options -D "$dirs"
status_is "directory" 1
file_has "directory" .err.txt \
  "Bundo Error: Cannot write the package $PWD/proj-1.0-Linux.tar.gz: it is a directory"
grep -q 'generated\.$' .out.txt && fail "directory reported: [$(content .out.txt)]"
[ -z "$(ls -A proj-1.0-Linux.tar.gz)" ] || fail "directory filled: [$(ls -A proj-1.0-Linux.tar.gz)]"
finish
