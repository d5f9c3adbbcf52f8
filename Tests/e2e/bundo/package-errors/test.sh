# Where a package run stages and writes: a tag level in the staging area, an output directory
# of its own, an earlier run's top-level directory removed or kept.  How it fails: no package
# file name, a package that cannot be copied out, a top-level directory that cannot be removed,
# a description file that cannot be read, build trees listed without a generator or not in
# fours (the complete four before the odd item are installed).  Root may remove and read everything, so those two cases run bundo as nobody, with
# copies of the programs and modules it needs.
. "$TESTS/e2e/bundo/lib.sh"
make_tree
mkdir -p .nb out .tmp
cp "$(command -v bundo)" "$(command -v plon)" .nb/
cp -R "$TESTS/../Modules" .nb/
chmod -R a+rX .nb
chmod 777 out .tmp
hello_project "$PWD/proj"
configure "$PWD/proj" "$PWD/build"
dirs="BUNDO_INSTALLED_DIRECTORIES=$PWD/src;."
build=$PWD/build
top=$PWD
cd out
pkgs=_Bundo_Packages

# bundo_as USER ARGS...: bundo on the source tree as root, or as nobody.
bundo_as()
{
  local who=$1
  shift
  if [ "$who" = nobody ]; then
    run as_nobody env PLON_ROOT="$top/.nb" TMPDIR="$top/.tmp" "$top/.nb/bundo" -G TGZ "$@"
  else
    run bundo -G TGZ "$@"
  fi
}

# An earlier run's package of another name, in the staging area of TGZ.
earlier_run()
{
  bundo_as "${1:-root}" -P proj -R 1.0 -D BUNDO_PACKAGE_FILE_NAME=old -D BUNDO_PACKAGE_DESCRIPTION=d -D "$dirs"
  [ -f $pkgs/TGZ/old.tar.gz ] || fail "earlier run: no old package [$(content .err.txt)]"
}

# options | the paths that must exist afterwards | the paths that must not ("-": no earlier run
# in the first column means none is made)
while IFS='|' read -r before options present absent; do
  rm -rf ./* ./.[!.]*
  [ "$before" = - ] || earlier_run
  eval "bundo_as root $proj_options -D \"\$dirs\" $options"
  status_is "[$options]" 0
  for p in $present; do
    [ -e "$p" ] || fail "[$options]: no $p in [$(find . | sort | paste -sd' ')]"
  done
  for p in $absent; do
    [ -e "$p" ] && fail "[$options]: $p is there"
  done
done <<X
-||proj-1.0-Linux.tar.gz $pkgs/TGZ/proj-1.0-Linux/a/b.txt $pkgs/TGZ/proj-1.0-Linux.tar.gz|$pkgs/Linux
-|-D BUNDO_TOPLEVEL_TAG=Linux|proj-1.0-Linux.tar.gz $pkgs/Linux/TGZ/proj-1.0-Linux/a/b.txt $pkgs/Linux/TGZ/proj-1.0-Linux.tar.gz|$pkgs/TGZ
-|-D BUNDO_OUTPUT_FILE_PREFIX=\$PWD/pkg|pkg/proj-1.0-Linux.tar.gz $pkgs/TGZ/proj-1.0-Linux.tar.gz|proj-1.0-Linux.tar.gz
earlier||proj-1.0-Linux.tar.gz $pkgs/TGZ/proj-1.0-Linux.tar.gz|$pkgs/TGZ/old.tar.gz $pkgs/TGZ/old
earlier|-D BUNDO_REMOVE_TOPLEVEL_DIRECTORY=OFF|proj-1.0-Linux.tar.gz $pkgs/TGZ/proj-1.0-Linux.tar.gz $pkgs/TGZ/old.tar.gz $pkgs/TGZ/old/a/b.txt|
X

# The failures, each named on standard error and failing the run: setup command | user |
# options | the error line (@PWD@: the output directory).  A description file its user may not
# read counts as missing, as every file does.
while IFS='|' read -r setup who options message; do
  rm -rf ./* ./.[!.]*
  eval "$setup"
  eval "bundo_as $who -P proj -R 1.0 $options"
  message=${message//@PWD@/$PWD}
  status_is "[$options]" 1
  file_has "[$options]" .err.txt "Bundo Error: $message" "Bundo Error: Error when generating package: proj"
  grep -q 'generated\.$' .out.txt && fail "[$options] reported: [$(content .out.txt)]"
done <<X
:|root|-D BUNDO_PACKAGE_DESCRIPTION=d -D "\$dirs"|BUNDO_PACKAGE_FILE_NAME not specified
: >file|root|$proj_options -D "\$dirs" -D BUNDO_OUTPUT_FILE_PREFIX=\$PWD/file/sub|Problem copying the package: @PWD@/$pkgs/TGZ/proj-1.0-Linux.tar.gz to @PWD@/file/sub/proj-1.0-Linux.tar.gz: Not a directory
earlier_run nobody; mkdir $pkgs/TGZ/root; : >$pkgs/TGZ/root/f|nobody|$proj_options -D "\$dirs"|Problem removing toplevel directory: @PWD@/$pkgs/TGZ
echo text >desc.txt; chmod 0 desc.txt|nobody|-D BUNDO_PACKAGE_FILE_NAME=p -D BUNDO_PACKAGE_DESCRIPTION_FILE=\$PWD/desc.txt -D "\$dirs"|Cannot find description file name: [@PWD@/desc.txt]
:|root|$proj_options -D "BUNDO_INSTALL_PLON_PROJECTS=$build;hello;ALL;/"|BUNDO_INSTALL_PLON_PROJECTS is specified, but BUNDO_PLON_GENERATOR is not. BUNDO_PLON_GENERATOR is required to install the project.
:|root|$proj_options -D "BUNDO_PLON_GENERATOR=Unix Makefiles" -D "BUNDO_INSTALL_PLON_PROJECTS=$build;hello;ALL;/;$build"|Not enough items on list: BUNDO_INSTALL_PLON_PROJECTS. BUNDO_INSTALL_PLON_PROJECTS should hold quadruplet of install directory, install project name, install component, and install subdirectory.
X
# The complete four before the odd item were installed.
[ -x $pkgs/TGZ/proj-1.0-Linux/bin/hello ] ||
  fail "not in fours: the first project was not installed [$(find $pkgs | sort | paste -sd' ')]"
finish
