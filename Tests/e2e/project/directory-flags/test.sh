# include_directories, link_directories, add_definitions, remove_definitions and
# include_regular_expression, read back through the directory properties: placement and
# cleaning of include directories, relative link directories under policy PLP0015, definition
# flags under PLP0005, what a child directory starts from, and the argument errors.
. "$TESTS/e2e/project/lib.sh"

s=$PWD/src
mkdir -p src/child
# show NAME: prints the directory property as "NAME=[value]".
show='macro(show p)
  get_property(v DIRECTORY PROPERTY ${p})
  message(STATUS "${p}=[${v}]")
endmacro()'

lists "$show" 'include_directories()' 'include_directories(a "  /opt/a\n/opt/b  \r" "   ")' \
  'include_directories(BEFORE x)' 'include_directories(BEFORE a)' 'include_directories(AFTER x)' \
  'include_directories(SYSTEM BEFORE y)' 'include_directories(FOO_DIR-NOTFOUND /opt/a "c\\d")' \
  'show(INCLUDE_DIRECTORIES)' \
  'set(PLON_INCLUDE_DIRECTORIES_BEFORE ON)' 'include_directories(z)' 'include_directories(AFTER w)' \
  'show(INCLUDE_DIRECTORIES)' \
  'link_directories(/opt/lib/ /opt/lib /opt/other//)' 'show(LINK_DIRECTORIES)' \
  'add_definitions(-DFOO -DBAR=1 /DBAZ -Wall -D1BAD "-DMSG=hello world" "-DLINE=a\nb")' \
  'show(COMPILE_DEFINITIONS)' 'show(DEFINITIONS)' \
  'add_definitions(-DFOO=1 -Wall-extra -Wextra)' \
  'remove_definitions(-DFOO -Wall "")' 'show(COMPILE_DEFINITIONS)' 'show(DEFINITIONS)' \
  'include_regular_expression("^.*\\.h$")' 'show(INCLUDE_REGULAR_EXPRESSION)' \
  'add_subdirectory(child)'
printf '%s\n' "$show" 'show(INCLUDE_DIRECTORIES)' 'show(COMPILE_DEFINITIONS)' \
  'show(INCLUDE_REGULAR_EXPRESSION)' >src/child/PlonLists.txt
# The include directory left at NOTFOUND is kept as given and reported once the configure has
# read every directory, with each directory that uses it.
configure
status_is "flags" 1
stderr_is "flags" "Plon Error: The following variables are used in this project, but they are set to NOTFOUND.
Please set them or make sure they are set and tested correctly in the Plon files:
FOO_DIR
   used as include directory in directory $s
   used as include directory in directory $s/child

"
out_has "flags" \
  "-- INCLUDE_DIRECTORIES=[$s/a;$s/x;/opt/a;/opt/b;$s/BEFORE;$s/y;FOO_DIR-NOTFOUND;$s/c/d]" \
  "-- INCLUDE_DIRECTORIES=[$s/z;$s/a;$s/x;/opt/a;/opt/b;$s/BEFORE;$s/y;FOO_DIR-NOTFOUND;$s/c/d;$s/w]" \
  "-- LINK_DIRECTORIES=[/opt/lib;/opt/other]" \
  "-- COMPILE_DEFINITIONS=[FOO;BAR=1;BAZ;MSG=hello world;LINE=a" "b]" \
  "-- DEFINITIONS=[ -DFOO -DBAR=1 /DBAZ -Wall -D1BAD -DMSG=hello world -DLINE=a b]" \
  "-- COMPILE_DEFINITIONS=[BAR=1;BAZ;MSG=hello world;LINE=a" "b;FOO=1]" \
  "-- DEFINITIONS=[  -DBAR=1 /DBAZ  -D1BAD -DMSG=hello world -DLINE=a b -DFOO=1 -Wall-extra -Wextra]" \
  "-- INCLUDE_REGULAR_EXPRESSION=[^.*\\.h\$]"
# The child starts from the parent's settings at the time it is added.
[ "$(grep -c "INCLUDE_DIRECTORIES=\[$s/z;" .out.txt)" = 2 ] || fail "child includes: [$(content .out.txt)]"
[ "$(grep -c 'INCLUDE_REGULAR_EXPRESSION=\[^.\*\\.h\$\]' .out.txt)" = 2 ] ||
  fail "child expression: [$(content .out.txt)]"

# Definitions with values that need escaping: plain flags under OLD, with a warning when the
# policy is not set, definitions under NEW.
for case in "OLD:[]:" "NEW:[MSG=say \"hi\"]:" "unset:[]:Policy PLP0005 is not set"; do
  policy=${case%%:*} rest=${case#*:}
  want=${rest%%:*} warning=${rest#*:}
  rm -rf build && mkdir build
  if [ "$policy" = unset ]; then
    printf '%s\n' 'plon_minimum_required(VERSION 2.4)' 'project(P NONE)' "$show" >src/PlonLists.txt
  else
    lists "$show" "plon_policy(SET PLP0005 $policy)"
  fi
  printf '%s\n' 'add_definitions("-DMSG=say \"hi\"")' 'show(COMPILE_DEFINITIONS)' >>src/PlonLists.txt
  configure
  [ "$status" = 0 ] || fail "PLP0005 $policy: status $status [$(content .err.txt)]"
  out_has "PLP0005 $policy" "-- COMPILE_DEFINITIONS=$want"
  if [ -n "$warning" ]; then
    has_text .err.txt "$warning" || fail "PLP0005 $policy: [$(content .err.txt)]"
  else
    is_text .err.txt "" || fail "PLP0005 $policy: stderr [$(content .err.txt)]"
  fi
done

# Relative link directories: from the source directory under NEW, unchanged under OLD, and
# unchanged with the warning when the policy is not set.
for case in "NEW:$s/lib:" "OLD:lib:" "unset:lib:This command specifies the relative path
  lib
as a link directory."; do
  policy=${case%%:*} rest=${case#*:}
  want=${rest%%:*} warning=${rest#*:}
  rm -rf build && mkdir build
  if [ "$policy" = unset ]; then
    printf '%s\n' 'plon_minimum_required(VERSION 2.6)' 'project(P NONE)' "$show" >src/PlonLists.txt
  else
    lists "$show" "plon_policy(SET PLP0015 $policy)"
  fi
  printf '%s\n' 'link_directories(lib/)' 'show(LINK_DIRECTORIES)' >>src/PlonLists.txt
  configure
  [ "$status" = 0 ] || fail "PLP0015 $policy: status $status [$(content .err.txt)]"
  out_has "PLP0015 $policy" "-- LINK_DIRECTORIES=[$want]"
  if [ -n "$warning" ]; then
    grep -q "^Plon Warning (dev)" .err.txt && has_text .err.txt "$warning" ||
      fail "PLP0015 $policy: [$(content .err.txt)]"
  else
    is_text .err.txt "" || fail "PLP0015 $policy: stderr [$(content .err.txt)]"
  fi
done

# The errors; include_directories keeps what came before the empty argument.
rm -rf build && mkdir build
lists "$show" 'include_directories(a "" b)'
configure
failed_with "empty include" "include_directories given empty-string as include directory."
for call in 'include_regular_expression()' 'include_regular_expression(a b c)'; do
  rm -rf build && mkdir build
  lists "$call"
  configure
  failed_with "$call" "include_regular_expression called with incorrect number of arguments"
done

finish
