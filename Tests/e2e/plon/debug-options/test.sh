# The diagnostic options of plon, a row each: --debug-output (banner, the directories entered
# and left, the call stack under a message), --warn-unused-vars (banner, a value replaced
# unread), unused -D variables reported unless --no-warn-unused-cli, and a path translation
# file that cannot be read (an error; configure goes on), named in this case's directory where
# nothing else can make it.
. "$TESTS/e2e/lib.sh"

mkdir -p src/sub
src=$(cd src && pwd)
absent=$PWD/absent
printf 'plon_minimum_required(VERSION 2.8)\nproject(D NONE)\nadd_subdirectory(sub)\n' \
  >src/PlonLists.txt
printf 'set(V 1)\nset(V 2)\nmessage(WARNING "sub says")\n' >src/sub/PlonLists.txt

# label | options | exit status | file (out or err) | a line it must hold ("-" for none) | a
# text it must lack
while IFS='|' read -r label options want where line lacks; do
  rm -rf b && mkdir b
  # shellcheck disable=SC2086
  (cd b && timeout 60 plon $options ../src) >.out.txt 2>.err.txt
  status=$?
  status_is "$label" "$want"
  file=.$where.txt
  [ "$line" = - ] || grep -qxF -- "$line" "$file" || fail "$label: no [$line] in [$(content "$file")]"
  [ -z "$lacks" ] || ! grep -qF -- "$lacks" .out.txt .err.txt || fail "$label: [$lacks] printed"
done <<TABLE
debug banner|--debug-output|0|out|Running with debug output on.|
debug entering|--debug-output|0|err|   Entering             $src/sub|
debug returning|--debug-output|0|err|   Returning to         $src|
debug call stack|--debug-output|0|err|   Called from: [1]	$src/sub/PlonLists.txt|
no debug|-Wno-dev|0|out|-|Called from
unused banner|--warn-unused-vars|0|out|Finding unused variables.|
unused replaced|--warn-unused-vars|0|err|  unused variable (changing definition) 'V'|
unused only when asked|-DX=1 --no-warn-unused-cli|0|out|Not searching for unused variables given on the command line.|was not used
unused cli|-DUNUSED=1|0|err|Plon Warning: The variable, 'UNUSED', specified manually, was not used during the generation.|
translation file|-DPLON_PATH_TRANSLATION_FILE=$absent|1|err|Plon Error: PLON_PATH_TRANSLATION_FILE set to $absent. Plon can not open file.|
translation file reason|-DPLON_PATH_TRANSLATION_FILE=$absent|1|err|Plon Error: $absent: System Error: No such file or directory|
TABLE
finish
