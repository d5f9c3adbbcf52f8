# RPM packages through rpmbuild: the files below the prefix /usr and the fields; one package per
# component with component install and a group; values that cannot expand rpm macros; the
# errors of a module script that finds no rpmbuild and of one that fails.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD
hello_project "$PWD/src"
configure "$PWD/src" "$PWD/build"
cd build
p=hello-1.2.3-Linux

run bundo -G RPM --config BundoConfig.plon -D BUNDO_RPM_PACKAGE_GROUP=Applications/Text \
  -D "BUNDO_PACKAGE_DESCRIPTION_SUMMARY=100% safe %(touch $top/pwned) %{_bindir}"
status_is "rpm" 0
file_has "rpm" .out.txt "Bundo: - package: $PWD/$p.rpm generated."
[ "$(rpm -qpl $p.rpm | tr '\n' ' ')" = "/usr/bin/hello /usr/share/doc/README.txt " ] ||
  fail "rpm -qpl: [$(rpm -qpl $p.rpm)]"
rpm -qpi $p.rpm >info.txt 2>&1
file_has "rpm -qpi" info.txt "Name        : hello" "Version     : 1.2.3" "Release     : 1" \
  "Group       : Applications/Text" "Vendor      : Humanity" \
  "Summary     : 100% safe %(touch $top/pwned) %{_bindir}"
[ -e "$top/pwned" ] && fail "a summary ran a shell command"
# rpmbuild is handed a file named as its users and tools expect.
spec=$(find _Bundo_Packages -path '*/rpmbuild/hello/*' -name '*.spec*')
[ "${spec##*/}" = hello.spec ] && grep -qx "Name: hello" "$spec" ||
  fail "spec file: [$(find _Bundo_Packages -path '*/rpmbuild/hello/*' -maxdepth 6)]"
mkdir x && rpm2archive - <$p.rpm | tar xzf - -C x &&
  [ "$(x/usr/bin/hello)" = "hello from package" ] || fail "packaged program"

# One package per component once a component names a group; the script runs per component in
# name order.
rm -f ./*.rpm
run bundo -G RPM --config BundoConfig.plon -D BUNDO_RPM_COMPONENT_INSTALL=ON \
  -D "BUNDO_COMPONENTS_ALL=runtime;docs" -D BUNDO_COMPONENT_RUNTIME_GROUP=base
status_is "components" 0
[ "$(ls ./*.rpm | tr '\n' ' ')" = "./$p-docs.rpm ./$p-runtime.rpm " ] || fail "components: [$(ls ./*.rpm)]"
[ "$(rpm -qpl $p-runtime.rpm)" = /usr/bin/hello ] && [ "$(rpm -qp --qf '%{NAME}' $p-docs.rpm)" = hello-docs ] ||
  fail "component packages: [$(rpm -qpl $p-runtime.rpm)] [$(rpm -qp --qf '%{NAME}' $p-docs.rpm)]"
# Without a group, one package for everything.
rm -f ./*.rpm
run bundo -G RPM --config BundoConfig.plon -D BUNDO_RPM_COMPONENT_INSTALL=ON -D "BUNDO_COMPONENTS_ALL=runtime;docs"
status_is "no group" 0
[ "$(ls ./*.rpm)" = "./$p.rpm" ] || fail "no group: [$(ls ./*.rpm)]"

# Staged names with list separators, blanks, quotes, globs, macros and lone brackets, in file
# and directory names, are packed as themselves, each once.
cd "$top"
mkdir -p odd/tree
while IFS= read -r name; do
  mkdir -p "odd/tree/$(dirname "$name")" && echo o >"odd/tree/$name"
done <<'X'
share/a b%{name}'q.txt
share/semi;colon.txt
share/two;;semis;
share/d;ir/in.txt
share/dollar$HOME ${X}.txt
share/lone[bracket.txt
share/lone]bracket.txt
share/pair[1].txt
share/star*.txt
share/question?.txt
share/double"quote.txt
share/back\slash\;.txt
share/100%%.txt
share/-dash.txt
X
(cd odd/tree && find . -type f | sed 's|^\.||' | LC_ALL=C sort) >odd/want.txt
cd odd
run bundo -G RPM $proj_options -D "BUNDO_INSTALLED_DIRECTORIES=$PWD/tree;."
status_is "odd names" 0
rpm -qpl proj-1.0-Linux.rpm | LC_ALL=C sort >got.txt
cmp -s want.txt got.txt || fail "odd names: [$(content got.txt)], wanted [$(content want.txt)] [$(content .err.txt)]"

# A module script that finds nothing, and one that fails.
mkdir empty failing && : >empty/BundoRPM.plon && echo 'message(FATAL_ERROR "no")' >failing/BundoRPM.plon
# columns: module directory | whether the script run is reported as failing
while IFS='|' read -r dir failed; do
  run bundo -G RPM $proj_options -D "BUNDO_INSTALLED_DIRECTORIES=$PWD/tree;." -D "BUNDO_MODULE_PATH=$PWD/$dir"
  status_is "$dir script" 1
  file_has "$dir script" .err.txt "Bundo Error: Cannot find rpmbuild"
  if grep -qxF "Bundo Error: Error while execution BundoRPM.plon" .err.txt; then got=yes; else got=no; fi
  [ "$got" = "$failed" ] || fail "$dir script: failure reported $got: [$(content .err.txt)]"
done <<X
empty|no
failing|yes
X
finish
