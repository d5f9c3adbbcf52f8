# Helpers of the packager cases: a source tree to package and the options that package it
# without a configuration script.
. "$TESTS/e2e/lib.sh"

# tree: src/ with a/b.txt, a CVS directory and an editor back-up.
make_tree()
{
  mkdir -p src/a src/CVS
  echo hello >src/a/b.txt
  echo entry >src/CVS/Entries
  echo old >src/a/x~
}

# The options naming the project proj 1.0, its package file and its description.
proj_options="-P proj -R 1.0 -D BUNDO_PACKAGE_FILE_NAME=proj-1.0-Linux -D BUNDO_PACKAGE_DESCRIPTION=d"

# hello_project DIR: a C program installed as component runtime and a text as component docs,
# packaged by include(Bundo).
hello_project()
{
  mkdir -p "$1"
  cat >"$1/PlonLists.txt" <<'X'
plon_minimum_required(VERSION 2.8)
project(hello C)
add_executable(hello hello.c)
install(TARGETS hello DESTINATION bin COMPONENT runtime)
install(FILES README.txt DESTINATION share/doc COMPONENT docs)
set(BUNDO_PACKAGE_VERSION "1.2.3")
set(BUNDO_GENERATOR "TGZ")
include(Bundo)
X
  printf '#include <stdio.h>\nint main(void){puts("hello from package");return 0;}\n' >"$1/hello.c"
  echo readme >"$1/README.txt"
}

# configure SRC BUILD: configures the project quietly, failing the case when plon fails.
configure()
{
  mkdir -p "$2"
  (cd "$2" && plon "$1" >configure.log 2>&1) || fail "configure: [$(content "$2/configure.log")]"
}

# package_members FILE: the members of a package of any generator as tar tv lists them (type
# first, the name last).
package_members()
{
  case $1 in
  *.deb) dpkg-deb -c "$1" ;;
  *.zip) unzip -Z "$1" | grep '^[-ld]' ;;
  *.sh) tail -n +"$(grep -a -m1 -o 'tail -n +[0-9]*' "$1" | sed 's/.*+//')" "$1" | tar tvzf - ;;
  *.rpm) rpm -qlvp "$1" 2>/dev/null ;;
  *) tar tvaf "$1" ;;
  esac
}
