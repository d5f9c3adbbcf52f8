# make package and make package_source in a configured tree: the packages land in the build
# directory, the source one holds the sources without build trees or version-control files,
# and the packaged program runs.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD
hello_project "$PWD/src"
mkdir -p src/CVS src/.git
echo e >src/CVS/Entries
echo g >src/.git/HEAD
echo b >src/README.txt~
# A build tree inside the source tree, and an older one beside it, are both left out.
mkdir -p src/old-build && echo c >src/old-build/PlonCache.txt
configure "$PWD/src" "$PWD/src/build"
cd src/build

run make package
status_is "make package" 0
file_has "make package" .out.txt "Bundo: - package: $PWD/hello-1.2.3-Linux.tar.gz generated."
mkdir unpacked && tar xzf hello-1.2.3-Linux.tar.gz -C unpacked
[ "$(unpacked/hello-1.2.3-Linux/bin/hello)" = "hello from package" ] || fail "packaged program"

run make package_source
status_is "make package_source" 0
for f in hello-1.2.3-Source.tar.gz hello-1.2.3-Source.tar.bz2; do
  [ -f "$f" ] || fail "no $f"
done
tar tzf hello-1.2.3-Source.tar.gz | sort >source.txt
is_text source.txt "hello-1.2.3-Source/PlonLists.txt
hello-1.2.3-Source/README.txt
hello-1.2.3-Source/hello.c
" || fail "source package lists [$(cat source.txt)]"

# Values with quotes, backslashes, dollars and at signs reach the packager as written.
cd "$top"
name='n"q${x}@y@\b$'
mkdir odd && (cd odd && plon "-DBUNDO_PACKAGE_VENDOR=$name" "$top/src" >/dev/null 2>&1)
cd odd
echo 'file(WRITE "${PLON_INSTALL_PREFIX}/vendor.txt" "${BUNDO_PACKAGE_VENDOR}")' >vendor.plon
run bundo --config BundoConfig.plon -D BUNDO_INSTALL_PLON_PROJECTS= -D "BUNDO_INSTALL_SCRIPT=$PWD/vendor.plon"
status_is "escaped values" 0
[ "$(tar xOzf hello-1.2.3-Linux.tar.gz hello-1.2.3-Linux/vendor.txt)" = "$name" ] ||
  fail "escaped values: [$(tar xOzf hello-1.2.3-Linux.tar.gz hello-1.2.3-Linux/vendor.txt)] [$(content .err.txt)]"
finish
