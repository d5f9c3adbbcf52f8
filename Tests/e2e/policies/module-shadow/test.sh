# A module of the installation that includes a sibling by name (the compiler file of a
# language) takes the installation's own under PLP0017 NEW, the project's copy on
# PLON_MODULE_PATH under OLD, and warns when unset; also with PLON_ROOT given with ".." or a
# trailing "/" (as this suite's own PLON_ROOT is given).
. "$TESTS/e2e/lib.sh"

mkdir -p mine/Compiler src
echo 'message(STATUS "the project'"'"'s own GNU-C")' >mine/Compiler/GNU-C.plon
# label | PLON_ROOT | policy | marker expected | warning expected
while IFS='|' read -r label root policy marker warning; do
  cat >src/PlonLists.txt <<P
plon_minimum_required(VERSION 2.6)
${policy:+plon_policy(SET PLP0017 $policy)}
set(PLON_MODULE_PATH \${PLON_SOURCE_DIR}/../mine)
project(P C)
P
  rm -rf b && mkdir b
  (cd b && PLON_ROOT=$root plon ../src >../.out.txt 2>../.err.txt)
  if [ "$marker" = yes ]; then
    grep -qF "the project's own GNU-C" .out.txt || fail "$label: the project's copy not taken"
  else
    grep -qF "the project's own GNU-C" .out.txt && fail "$label: the project's copy taken"
  fi
  if [ "$warning" = yes ]; then
    grep -qF "which shadows" .err.txt || fail "$label: no warning [$(content .err.txt)]"
  else
    grep -qF "which shadows" .err.txt && fail "$label: warned [$(content .err.txt)]"
  fi
done <<X
NEW, root as given|$PLON_ROOT|NEW|no|no
NEW, root with ..|$TESTS/../Modules/..|NEW|no|no
NEW, root with a trailing /|$(cd "$TESTS/.." && pwd)/|NEW|no|no
OLD, root with ..|$TESTS/../Modules/..|OLD|yes|no
unset, root with ..|$TESTS/../Modules/..||yes|yes
X
finish
