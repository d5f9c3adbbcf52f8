# Debian packages: make package with DEB builds a .deb that dpkg-deb, ar, md5sum and lintian
# accept and whose program runs after extraction; control values in Debian's syntax; both
# archives owned by root whoever packs; the errors of a missing field and of failing tools.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD

# The three installer generators are known by name.
run bundo --help
[ "$(grep -E '^  (DEB|NSIS|RPM) ' .out.txt | tr -s ' ' | tr '\n' '|')" = \
  " DEB = Debian packages| NSIS = Null Soft Installer| RPM = RPM packages|" ] ||
  fail "--help generators: [$(content .out.txt)]"

mkdir -p src
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(MyHello C)
add_executable(hello hello.c)
install(TARGETS hello DESTINATION bin)
install(FILES "it's a doc.txt" DESTINATION share/doc/myhello)
set(BUNDO_PACKAGE_VERSION "1.2.3")
set(BUNDO_PACKAGE_CONTACT "Jo Packer <jo@example.org>")
set(BUNDO_PACKAGE_DESCRIPTION_SUMMARY "greets the world")
set(BUNDO_PACKAGE_DESCRIPTION "Prints a greeting.\n\nNothing more.")
set(BUNDO_DEBIAN_PACKAGE_DEPENDS "libc6")
set(BUNDO_DEBIAN_PACKAGE_SUGGESTS "")
set(BUNDO_DEBIAN_PACKAGE_ARCHITECTURE "amd64")
set(BUNDO_GENERATOR "DEB")
include(Bundo)
X
printf '#include <stdio.h>\nint main(void){puts("hello from package");return 0;}\n' >src/hello.c
echo doc >"src/it's a doc.txt"
configure "$top/src" "$top/build"
cd build
deb=MyHello-1.2.3-Linux.deb

run make package
status_is "make package" 0
file_has "make package" .out.txt "Bundo: - package: $PWD/$deb generated."
[ "$(ar t $deb | tr '\n' ' ')" = "debian-binary control.tar.gz data.tar.gz " ] ||
  fail "ar t: [$(ar t $deb)]"
[ "$(ar p $deb debian-binary)" = "2.0" ] || fail "debian-binary [$(ar p $deb debian-binary)]"

# The control file byte for byte: lower-case name, the empty optional field left out, the size
# in kibibytes rounded up, the description folded, an empty line at the end.
size=$(($(stat -c %s _Bundo_Packages/Linux/DEB/MyHello-1.2.3-Linux/usr/bin/hello) + 4))
mkdir control && ar p $deb control.tar.gz | tar xzf - -C control
printf 'Package: myhello\nVersion: 1.2.3\nSection: devel\nPriority: optional\nArchitecture: amd64\nDepends: libc6\nInstalled-Size: %s\nMaintainer: Jo Packer <jo@example.org>\nDescription: greets the world\n Prints a greeting.\n .\n Nothing more.\n\n' \
  $(((size + 1023) / 1024)) >want-control
cmp -s want-control control/control || fail "control: [$(cat -A control/control)]"
[ "$(tar tzf <(ar p $deb control.tar.gz) | tr '\n' ' ')" = "./control ./md5sums " ] ||
  fail "control members [$(ar p $deb control.tar.gz | tar tzf -)]"

run dpkg-deb -I $deb
status_is "dpkg-deb -I" 0
out_has "dpkg-deb -I" " Package: myhello" " Depends: libc6" "  ." "  Nothing more."
run dpkg-deb -c $deb
status_is "dpkg-deb -c" 0
grep -q "root/root .* ./usr/bin/hello$" .out.txt || fail "dpkg-deb -c: [$(content .out.txt)]"
grep -qF "./usr/share/doc/myhello/it's a doc.txt" .out.txt || fail "doc in [$(content .out.txt)]"

# The checksums name each file relative to the root, a blank and a quote included.
mkdir x && dpkg-deb -x $deb x
(cd x && md5sum -c ../control/md5sums) >md5.out 2>&1 || fail "md5sum -c: [$(cat md5.out)]"
[ "$(wc -l <control/md5sums)" = 2 ] || fail "md5sums: [$(cat control/md5sums)]"
[ "$(x/usr/bin/hello)" = "hello from package" ] || fail "extracted program"

# lintian finds nothing the packager causes: only the project's own content is criticised.
lintian "$deb" >lintian.out 2>/dev/null
grep '^E: ' lintian.out | grep -vE ': (no-changelog|no-copyright-file|unstripped-binary-or-object)( |$)' \
  >lintian.errors
[ -s lintian.errors ] && fail "lintian errors: [$(cat lintian.errors)]"
grep -E 'control-file|md5sum|wrong-file-owner|syntax|malformed|empty-field' lintian.out &&
  fail "lintian packaging tags: [$(cat lintian.out)]"

# Packed by nobody, every member of both archives still belongs to root.
cd "$top"
mkdir -p nob/tree/share/t && echo x >nob/tree/share/t/f
mkdir -p .nob && cp "$(command -v plon)" "$(command -v bundo)" .nob/ && cp -R "$TESTS/../Modules" .nob/
chmod -R a+rwX nob .nob
mkdir -p nob/tmp && chmod 777 nob/tmp
(cd nob && TMPDIR=$top/nob/tmp PLON_ROOT=$top/.nob as_nobody "$top/.nob/bundo" -G DEB $proj_options \
  -D PLON_COMMAND="$top/.nob/plon" -D BUNDO_PACKAGE_CONTACT=me -D "BUNDO_INSTALLED_DIRECTORIES=$top/nob/tree;.") \
  >nob.out 2>&1 || fail "bundo as nobody: [$(cat nob.out)]"
[ "$(stat -c %U nob/proj-1.0-Linux.deb)" = nobody ] || fail "package not made by nobody"
owners=$( (ar p nob/proj-1.0-Linux.deb data.tar.gz | tar tvzf - --numeric-owner
  ar p nob/proj-1.0-Linux.deb control.tar.gz | tar tvzf - --numeric-owner) | awk '{print $2}' | sort -u)
[ "$owners" = "0/0" ] || fail "owners [$owners]"

# A description file is taken as written, not XML-escaped; extra control files join the control
# archive, a missing one is left out.
mkdir -p raw/tree/etc raw/tree/usr && echo c >raw/tree/etc/conf && echo u >raw/tree/usr/u && echo r >raw/tree/README
printf 'Uses <tags> & "quotes".\n' >raw/desc.txt
printf '#!/bin/sh\nexit 0\n' >raw/postinst
cd raw
run bundo -G DEB -P raw -R 1.0 -D BUNDO_PACKAGE_FILE_NAME=raw -D BUNDO_PACKAGE_DESCRIPTION_SUMMARY=sum \
  -D "BUNDO_PACKAGE_DESCRIPTION_FILE=$PWD/desc.txt" -D BUNDO_PACKAGE_CONTACT=me \
  -D "BUNDO_DEBIAN_PACKAGE_CONTROL_EXTRA=$PWD/postinst;$PWD/absent" -D "BUNDO_INSTALLED_DIRECTORIES=$PWD/tree;."
status_is "raw description" 0
[ "$(dpkg-deb -f raw.deb Description)" = 'sum
 Uses <tags> & "quotes".' ] || fail "description [$(dpkg-deb -f raw.deb Description)]"
[ "$(ar p raw.deb control.tar.gz | tar tzf - | tr '\n' ' ')" = "./control ./md5sums ./postinst " ] ||
  fail "control extra [$(ar p raw.deb control.tar.gz | tar tzf -)]"
# Each top entry of the staging tree once, a file at the top included.
[ "$(ar p raw.deb data.tar.gz | tar tzf - | grep -c '^\./[^/]*/\{0,1\}$')" = 3 ] ||
  fail "data tops [$(ar p raw.deb data.tar.gz | tar tzf -)]"

# A required field nothing gives a value fails the package, named.
run bundo -G DEB -P raw -R 1.0 -D BUNDO_PACKAGE_FILE_NAME=bad -D BUNDO_PACKAGE_DESCRIPTION=d \
  -D "BUNDO_INSTALLED_DIRECTORIES=$PWD/tree;."
status_is "no maintainer" 1
grep -qF "Bundo Error: The Debian package needs BUNDO_DEBIAN_PACKAGE_MAINTAINER, which is not defined" .err.txt ||
  fail "no maintainer: [$(content .err.txt)] [$(content .out.txt)]"
[ -e bad.deb ] && fail "package made without a maintainer"

# A failing tool run fails the package with Deb.log: the checksum run, then the tar run.
for tool in md5sum tar; do
  cat >fake-plon <<X
#!/bin/sh
if [ "\$2" = $tool ]; then echo "$tool broke"; exit 3; fi
exec "$(command -v plon)" "\$@"
X
  chmod +x fake-plon
  run bundo -G DEB -P raw -R 1.0 -D BUNDO_PACKAGE_FILE_NAME=f$tool -D BUNDO_PACKAGE_DESCRIPTION=d \
    -D BUNDO_PACKAGE_CONTACT=me -D PLON_COMMAND=$PWD/fake-plon -D "BUNDO_INSTALLED_DIRECTORIES=$PWD/tree;."
  status_is "failing $tool" 1
  log=$PWD/_Bundo_Packages/DEB/Deb.log
  grep -qF "Bundo Error: Problem running $tool command: \"$PWD/fake-plon\" -E $tool" .err.txt &&
    grep -qF "Please check $log for errors" .err.txt || fail "failing $tool: [$(content .err.txt)]"
  grep -qx "$tool broke" "$log" && grep -qx "# Working directory: $PWD/_Bundo_Packages/DEB/f$tool" "$log" ||
    fail "Deb.log of $tool: [$(content "$log")]"
  [ -e f$tool.deb ] && fail "package made despite failing $tool"
done
finish
