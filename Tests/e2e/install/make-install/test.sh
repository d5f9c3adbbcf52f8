# make install of a project that uses every install mode, as a user runs it: targets with their
# name links (NAMELINK_SKIP and NAMELINK_ONLY in two rules), public headers, files with RENAME,
# OPTIONAL and permissions, a rule for another configuration, programs, directories with
# match rules, a script and code, an export set, and the older commands.  Then: the installed
# program runs through its install rpath, a component install writes its own manifest, the
# Debug configuration installs its rule, and a second project imports the export set and
# links to the installed library (the static library, named twice, is installed and exported
# once).
. "$TESTS/e2e/lib.sh"
top=$PWD prefix=$PWD/prefix

mkdir build
(cd build && plon -DPLON_INSTALL_PREFIX="$prefix" ../src && make -j2) >build.log 2>&1 ||
  fail "build: $(cat build.log)"
run make -C build install
status_is "install" 0
grep -qxF -- "-- script ran in $prefix" .out.txt || fail "install: no script line in $(content .out.txt)"
grep -qxF -- "-- code ran" .out.txt || fail "install: no code line"

(cd "$prefix" && find . -mindepth 1 -printf '%M %P %l\n' | LC_ALL=C sort -k2) >tree.txt
is_text tree.txt "drwxr-xr-x bin 
-rwxr-xr-x bin/app 
-rwxr-xr-x bin/tool.sh 
drwxr-xr-x include 
drwxr-xr-x include/all 
-rw-r--r-- include/all/core.h 
-rw-r--r-- include/core.h 
drwxr-xr-x lib 
drwxr-xr-x lib/inst 
-rw-r--r-- lib/inst/InstTargets-noconfig.plon 
-rw-r--r-- lib/inst/InstTargets.plon 
lrwxrwxrwx lib/libcore.so libcore.so.1
lrwxrwxrwx lib/libcore.so.1 libcore.so.1.2
-rwxr-xr-x lib/libcore.so.1.2 
-rwxr-xr-x lib/libplug.so 
drwxr-xr-x lib/static 
-rw-r--r-- lib/static/libst.a 
drwxr-xr-x share 
drwxr-xr-x share/inst 
-rw-r--r-- share/inst/b.txt 
drwxr-xr-x share/old 
-rw-r--r-- share/old/old.h 
-rwxr-xr-x share/old/tool.sh 
drwxr-xr-x share/perm 
-r--r----- share/perm/a.txt 
drwxr-xr-x share/tree 
drwxr-xr-x share/tree/include 
-rw-r--r-- share/tree/include/core.h 
drwxr-xr-x share/tree/include/sub 
-rw-r--r-- share/tree/include/sub/s.h 
" || fail "installed tree: $(content tree.txt)"
LC_ALL=C sort build/install_manifest.txt >manifest.txt
(cd "$prefix" && find . -mindepth 1 ! -type d -printf "$prefix/%P\n" | LC_ALL=C sort) >files.txt
cmp -s manifest.txt files.txt || fail "manifest: $(content manifest.txt)"

# The build tree's copy finds its library through the build rpath, the installed one through
# the install rpath, with the build tree gone.
check "build-tree run" 0 "42
" "" build/app
readelf -d "$prefix/bin/app" | grep -q 'RUNPATH.*\[\$ORIGIN/\.\./lib\]' ||
  fail "install rpath: $(readelf -d "$prefix/bin/app" | grep -i path)"
mv build build.gone
check "installed run" 0 "42
" "" "$prefix/bin/app"
mv build.gone build

# One component: only its rules run, into a manifest of its own.
run plon -DPLON_INSTALL_COMPONENT=dev -DPLON_INSTALL_PREFIX="$top/dev" -P build/plon_install.plon
status_is "component" 0
(cd dev && find . ! -type d -printf '%P\n' | LC_ALL=C sort) >dev.txt
is_text dev.txt "include/core.h
lib/libcore.so
lib/static/libst.a
" || fail "component files: $(content dev.txt)"
[ -f build/install_manifest_dev.txt ] || fail "component manifest missing"

# The Debug configuration installs the rule limited to it.
run plon -DBUILD_TYPE=Debug -DPLON_INSTALL_PREFIX="$top/debug" -P build/plon_install.plon
[ -f debug/share/debug/a.txt ] || fail "Debug rule not installed"
[ -f prefix/share/debug/a.txt ] && fail "Debug rule installed without Debug"

# Another project imports the installed targets and links to the library.
mkdir userbuild
(cd userbuild && plon -DPREFIX="$prefix" ../user && make) >user.log 2>&1 || fail "user: $(cat user.log)"
check "user run" 0 "user 41
" "" userbuild/user

finish
