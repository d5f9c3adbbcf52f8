# FindCygwin searches nothing on Linux: an installation given as CYGWIN_INSTALL_PATH is found
# there, none given is quietly not found, and REQUIRED without one stops the configure.
. "$TESTS/e2e/lib.sh"
mkdir src
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Cyg NONE)
find_package(Cygwin ${WANT})
message(STATUS "CYGWIN_FOUND=${CYGWIN_FOUND} Cygwin_FOUND=${Cygwin_FOUND} PATH=${CYGWIN_INSTALL_PATH}")
P
# label | plon arguments | status | lines of stdout ("~" between lines)
while IFS='|' read -r label args code lines; do
  rm -rf b && mkdir b
  # shellcheck disable=SC2086
  run sh -c "cd b && plon $args ../src"
  status_is "$label" "$code"
  while read -r line; do
    out_has "$label" "$line"
  done <<L
$(printf '%s\n' "$lines" | tr '~' '\n')
L
  case $label in
    "not given") grep -qE "(Found|find) Cygwin" .out.txt .err.txt && fail "$label: told [$(content .out.txt)]" ;;
    "required, not given")
      grep -q "Could NOT find Cygwin (missing: CYGWIN_INSTALL_PATH)" .err.txt ||
        fail "$label: stderr [$(content .err.txt)]"
      ;;
  esac
done <<'T'
given|-DCYGWIN_INSTALL_PATH=/opt/cyg|0|-- Found Cygwin: /opt/cyg~-- CYGWIN_FOUND=TRUE Cygwin_FOUND=TRUE PATH=/opt/cyg
not given||0|-- CYGWIN_FOUND=FALSE Cygwin_FOUND=FALSE PATH=
required and given|-DWANT=REQUIRED -DCYGWIN_INSTALL_PATH=/opt/cyg|0|-- Found Cygwin: /opt/cyg~-- CYGWIN_FOUND=TRUE Cygwin_FOUND=TRUE PATH=/opt/cyg
required, not given|-DWANT=REQUIRED|1|-- Configuring incomplete, errors occurred!
T
finish
