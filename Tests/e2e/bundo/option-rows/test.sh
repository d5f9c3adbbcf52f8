# One row per packager option that only shows in what it makes: the command-line options
# --vendor and --patch, BUNDO_MONOLITHIC_INSTALL, BUNDO_DOWNLOAD_ALL and the optional Debian
# control fields, each read back by the tool that reads such packages.
. "$TESTS/e2e/bundo/lib.sh"
hello_project "$PWD/src"
configure "$PWD/src" "$PWD/build"
cd build
p=hello-1.2.3-Linux
listed()
{
  tar tzf "$1" | sort
}
uploads()
{
  if [ -d BundoUploads ]; then ls BundoUploads; else echo none; fi
}
# columns: bundo arguments | exit status ("-": the installer compiler decides) | command that
# reads the result | what it prints.  Debian's makensis lacks the plug-in that a downloaded
# component's section calls, so only the uploaded archives count there.
while IFS='|' read -r args want_status reader want; do
  rm -rf ./*.deb ./*.tar.gz ./*.exe BundoUploads
  eval "run bundo --config BundoConfig.plon $args"
  [ "$want_status" = - ] || status_is "[$args]" "$want_status"
  got=$(eval "$reader" 2>&1 | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "[$args]: [$reader] printed [$got], wanted [$want] [$(content .err.txt)]"
done <<X
-G DEB --vendor 'Acme Tools'|0|dpkg-deb -f $p.deb Maintainer|Acme Tools 
-G DEB --patch 9|0|dpkg-deb -f $p.deb Version|1.2.3 
-G DEB -D 'BUNDO_DEBIAN_PACKAGE_PREDEPENDS=dpkg (>= 1.15)'|0|dpkg-deb -f $p.deb Pre-Depends|dpkg (>= 1.15) 
-G DEB -D 'BUNDO_DEBIAN_PACKAGE_RECOMMENDS=less, gzip'|0|dpkg-deb -f $p.deb Recommends|less, gzip 
-G DEB -D BUNDO_DEBIAN_PACKAGE_ENHANCES=bash|0|dpkg-deb -f $p.deb Enhances|bash 
-G DEB -D 'BUNDO_DEBIAN_PACKAGE_BREAKS=oldhello (<< 1)'|0|dpkg-deb -f $p.deb Breaks|oldhello (<< 1) 
-G DEB -D BUNDO_DEBIAN_PACKAGE_CONFLICTS=hello-ng|0|dpkg-deb -f $p.deb Conflicts|hello-ng 
-G DEB -D BUNDO_DEBIAN_PACKAGE_PROVIDES=greeter|0|dpkg-deb -f $p.deb Provides|greeter 
-G DEB -D 'BUNDO_DEBIAN_PACKAGE_REPLACES=hello-old (<= 0.9)'|0|dpkg-deb -f $p.deb Replaces|hello-old (<= 0.9) 
-G DEB -D BUNDO_DEBIAN_PACKAGE_HOMEPAGE=https://example.org/hello|0|dpkg-deb -f $p.deb Homepage|https://example.org/hello 
-G DEB -D BUNDO_DEBIAN_PACKAGE_SECTION=utils|0|dpkg-deb -f $p.deb Section|utils 
-G DEB -D BUNDO_DEBIAN_PACKAGE_PRIORITY=extra|0|dpkg-deb -f $p.deb Priority|extra 
-G DEB|0|dpkg-deb -f $p.deb Section Priority Homepage Pre-Depends|Section: devel Priority: optional 
-G TGZ -D BUNDO_ARCHIVE_COMPONENT_INSTALL=ON -D 'BUNDO_COMPONENTS_ALL=runtime;docs'|0|ls ./*.tar.gz|./$p-docs.tar.gz ./$p-runtime.tar.gz 
-G TGZ -D BUNDO_ARCHIVE_COMPONENT_INSTALL=ON -D 'BUNDO_COMPONENTS_ALL=runtime;docs' -D BUNDO_MONOLITHIC_INSTALL=1|0|listed $p.tar.gz|$p/bin/hello $p/share/doc/README.txt 
-G NSIS -D 'BUNDO_COMPONENTS_ALL=runtime;docs'|0|uploads|none 
-G NSIS -D 'BUNDO_COMPONENTS_ALL=runtime;docs' -D BUNDO_DOWNLOAD_ALL=ON|-|uploads|$p-docs.zip $p-runtime.zip 
X
finish
