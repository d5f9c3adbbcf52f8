# Installed directories into tar and zip packages: the ignore expressions, links, a link loop,
# the member names of each format, and the read-back by the standard tools.
. "$TESTS/e2e/bundo/lib.sh"
make_tree
ignore='BUNDO_IGNORE_FILES=/CVS/;~$'
dirs="BUNDO_INSTALLED_DIRECTORIES=$PWD/src;."
mkdir out
cd out

# An empty item of the generator list is skipped; each format lists exactly the one file.
run bundo -V -G "TGZ;;ZIP" $proj_options -D "$dirs" -D "$ignore"
status_is "TGZ;;ZIP" 0
[ "$(tar tzf proj-1.0-Linux.tar.gz)" = "proj-1.0-Linux/a/b.txt" ] ||
  fail "tar.gz lists [$(tar tzf proj-1.0-Linux.tar.gz)]"
[ "$(unzip -Z1 proj-1.0-Linux.zip)" = "proj-1.0-Linux/a/b.txt" ] ||
  fail "zip lists [$(unzip -Z1 proj-1.0-Linux.zip)]"
[ "$(unzip -p proj-1.0-Linux.zip proj-1.0-Linux/a/b.txt)" = hello ] || fail "zip content"
file_has "TGZ;;ZIP" .out.txt "Bundo Verbose: Ignore file: $OLDPWD/src/CVS/Entries" \
  "Bundo Verbose: Ignore file: $OLDPWD/src/a/x~" \
  "Bundo: - package: $PWD/proj-1.0-Linux.zip generated."
# Each generator stages below its own directory.
[ -f _Bundo_Packages/TGZ/proj-1.0-Linux/a/b.txt ] && [ -f _Bundo_Packages/ZIP/proj-1.0-Linux/a/b.txt ] ||
  fail "staging trees: [$(find _Bundo_Packages | sort)]"

# bzip2 and compress read back by their own programs.
run bundo -G "TBZ2;TZ" $proj_options -D "$dirs" -D "$ignore"
status_is "TBZ2;TZ" 0
[ "$(bzip2 -dc proj-1.0-Linux.tar.bz2 | tar tf -)" = "proj-1.0-Linux/a/b.txt" ] || fail "bzip2 read-back"
[ "$(compress -dc proj-1.0-Linux.tar.Z | tar xOf - proj-1.0-Linux/a/b.txt)" = hello ] ||
  fail "compress read-back"
cd ..

# Links: a link to a file keeps its content, a linked directory becomes a directory, a link that
# leads back up is reported and not followed.  A subdirectory places the tree below it.
mkdir -p links/lib links/real
echo so >links/lib/libx.so.1
ln -s ../lib/libx.so.1 links/real/libx.so
ln -s ../lib links/real/libdir
ln -s .. links/real/up
cd out
run bundo -G TGZ $proj_options -D "BUNDO_INSTALLED_DIRECTORIES=$OLDPWD/links;docs"
status_is "links" 0
file_has "links" .err.txt "Bundo Warning: Symbolic link loop not followed: $OLDPWD/links/real/up"
tar tvzf proj-1.0-Linux.tar.gz >list.txt
grep -q 'proj-1.0-Linux/docs/real/libx.so -> ../lib/libx.so.1$' list.txt || fail "file link: [$(cat list.txt)]"
grep -q '^-.* proj-1.0-Linux/docs/real/libdir/libx.so.1$' list.txt || fail "dir link: [$(cat list.txt)]"
grep -q 'real/up/' list.txt && fail "loop followed: [$(cat list.txt)]"
cd ..

# Pairs only; a missing description file fails the run.
cd out
while IFS='|' read -r extra message; do
  # shellcheck disable=SC2086
  run bundo -G TGZ -P proj -R 1.0 -D BUNDO_PACKAGE_FILE_NAME=p $extra
  status_is "[$extra]" 1
  file_has "[$extra]" .err.txt "$message" "Bundo Error: Error when generating package: proj"
done <<X
-D BUNDO_PACKAGE_DESCRIPTION=d -D BUNDO_INSTALLED_DIRECTORIES=/a;b;/c|Bundo Error: BUNDO_INSTALLED_DIRECTORIES should contain pairs of <directory> and <subdirectory>. The <subdirectory> can be '.' to be installed in the toplevel directory of installation.
-D BUNDO_INSTALLED_DIRECTORIES=/a;b|Bundo Error: Project description not specified. Please specify BUNDO_PACKAGE_DESCRIPTION or BUNDO_PACKAGE_DESCRIPTION_FILE.
-D BUNDO_PACKAGE_DESCRIPTION_FILE=/no/such -D BUNDO_INSTALLED_DIRECTORIES=/a;b|Bundo Error: Cannot find description file name: [/no/such]
X
cd ..

# The staging directories are removed before each run, but never a tree that holds the user's
# files: the path is shown and the removal refused.
for victim in / "$HOME" "$PWD/src" "$PWD"; do
  run bundo -G TGZ $proj_options -D "$dirs" -D "BUNDO_TOPLEVEL_DIRECTORY=$victim" \
    -D BUNDO_TEMPORARY_DIRECTORY=$PWD/out/t
  status_is "remove $victim" 1
  file_has "remove $victim" .out.txt "Bundo: Remove toplevel directory: $victim"
  grep -q "^Bundo Error: Refusing to remove $victim: it holds " .err.txt ||
    fail "remove $victim: [$(content .err.txt)]"
done
[ -f src/a/b.txt ] || fail "source tree damaged"
run bundo -G TGZ $proj_options -D "$dirs" -D "BUNDO_TEMPORARY_INSTALL_DIRECTORY=$PWD/src"
status_is "remove install dir" 1
file_has "remove install dir" .out.txt "Bundo: - Clean temporary : $PWD/src"
[ -f src/a/b.txt ] || fail "source tree damaged by the install-directory removal"
finish
