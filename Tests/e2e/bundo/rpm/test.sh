# RPM packages through rpmbuild: the files below the prefix /usr and the fields; component
# install, one package per component with a group, one for all without; values that cannot
# expand rpm macros; the errors of a module script that finds no rpmbuild and of one that fails.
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

# Component install: one package per component once a component names a group, else one
# package for everything; each holds its files below the prefix (or at their absolute
# destination), never below a component's name, whether the staging goes through DESTDIR by
# default or by the user's choice.
cd "$top"
mkdir -p px/src
cat >px/src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(px NONE)
install(FILES libx.so.1 DESTINATION lib COMPONENT libs)
install(FILES h.h DESTINATION include COMPONENT dev)
install(FILES abs.conf DESTINATION /etc/px COMPONENT libs)
set(BUNDO_RPM_COMPONENT_INSTALL ON)
set(BUNDO_COMPONENTS_ALL libs dev)
include(Bundo)
X
for f in libx.so.1 h.h abs.conf; do echo "$f" >"px/src/$f"; done
configure "$top/px/src" "$top/px/build"
cd px/build
q=px-0.1.1-Linux
# columns: options | each package as file(name):its files
while IFS='|' read -r extra want; do
  for destdir in "" "-D BUNDO_SET_DESTDIR=ON"; do
    rm -rf ./*.rpm x
    # shellcheck disable=SC2086
    run bundo -G RPM $extra $destdir
    status_is "[$extra $destdir]" 0
    got=""
    for f in ./*.rpm; do
      got="$got ${f#./}($(rpm -qp --qf '%{NAME}' "$f")):$(rpm -qpl "$f" | tr '\n' ',')"
    done
    [ "$got" = " $want" ] || fail "[$extra $destdir]: [$got], wanted [ $want]"
    mkdir x && for f in ./*.rpm; do rpm2archive - <"$f" | tar xzf - -C x; done
    [ "$(cat x/usr/lib/libx.so.1 x/usr/include/h.h x/etc/px/abs.conf 2>/dev/null | tr '\n' ' ')" = "libx.so.1 h.h abs.conf " ] ||
      fail "[$extra $destdir]: packed files: [$(find x | sort | tr '\n' ' ')]"
  done
done <<X
|$q.rpm(px):/etc/px/abs.conf,/usr/include/h.h,/usr/lib/libx.so.1,
-D BUNDO_COMPONENTS_GROUPING=ALL_COMPONENT_IN_ONE|$q.rpm(px):/etc/px/abs.conf,/usr/include/h.h,/usr/lib/libx.so.1,
-D BUNDO_COMPONENT_LIBS_GROUP=base|$q-dev.rpm(px-dev):/usr/include/h.h, $q-libs.rpm(px-libs):/etc/px/abs.conf,/usr/lib/libx.so.1,
-D BUNDO_COMPONENT_LIBS_GROUP=base -D BUNDO_COMPONENT_DEV_GROUP=base|$q-dev.rpm(px-dev):/usr/include/h.h, $q-libs.rpm(px-libs):/etc/px/abs.conf,/usr/lib/libx.so.1,
-D BUNDO_RPM_COMPONENT_INSTALL=OFF -D BUNDO_COMPONENT_LIBS_GROUP=base|$q.rpm(px):/etc/px/abs.conf,/usr/include/h.h,/usr/lib/libx.so.1,
X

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
