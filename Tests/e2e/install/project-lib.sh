# The project of the install cases that put something in the way of an installed file: a
# target, a file and a program, and the further lines given, installed below $prefix and
# built in build/ (proj/ may already hold further files).
build_install_project()
{
  mkdir -p proj build
  {
    printf 'plon_minimum_required(VERSION 2.8)\nproject(inway C)\n'
    printf 'add_executable(app main.c)\ninstall(TARGETS app DESTINATION bin)\n'
    printf 'install(FILES b.txt DESTINATION share)\ninstall(PROGRAMS tool.sh DESTINATION bin)\n'
    printf '%s\n' "$@"
  } >proj/PlonLists.txt
  printf 'int main(void) { return 0; }\n' >proj/main.c
  printf 'b\n' >proj/b.txt
  printf '#!/bin/sh\n' >proj/tool.sh
  (cd build && plon -DPLON_INSTALL_PREFIX="$prefix" ../proj && make) >build.log 2>&1 ||
    fail "build: $(content build.log)"
}
