# plon_parse_arguments over a table of argument lists, run by plon -P from inside a function as
# projects call it: options, one-value and multi-value keywords, repeated keywords, keywords
# without values and the arguments of no keyword.  The caller's variables of an earlier call
# hold stale values, which a keyword that is absent this time must not leave behind.
. "$TESTS/e2e/lib.sh"

# Rows: label | options | one-value keywords | multi-value keywords | arguments | the result,
# each variable as NAME=[value] or NAME- when unset (U is UNPARSED_ARGUMENTS).
while IFS='|' read -r label opts ones multis args want; do
  cat >probe.plon <<P
include(PlonParseArguments)
function(probe)
  foreach(key $opts $ones $multis UNPARSED_ARGUMENTS)
    set(P_\${key} stale)
  endforeach()
  plon_parse_arguments(P "$opts" "$ones" "$multis" \${ARGN})
  set(shown)
  foreach(key $opts $ones $multis UNPARSED_ARGUMENTS)
    if(DEFINED P_\${key})
      set(shown "\${shown} \${key}=[\${P_\${key}}]")
    else()
      set(shown "\${shown} \${key}-")
    endif()
  endforeach()
  message("\${shown}")
endfunction()
probe($args)
P
  run plon -P probe.plon
  status_is "$label" 0
  got=$(sed 's/^ //; s/UNPARSED_ARGUMENTS/U/' .err.txt)
  [ "$got" = "$want" ] || fail "$label: [$got], wanted [$want]"
done <<'T'
nothing|OPT;FAST|ONE;DEST|MULTI;LIBS||OPT=[FALSE] FAST=[FALSE] ONE- DEST- MULTI- LIBS- U-
options|OPT;FAST|ONE|MULTI|FAST OPT|OPT=[TRUE] FAST=[TRUE] ONE- MULTI- U-
option twice|OPT|ONE|MULTI|OPT OPT|OPT=[TRUE] ONE- MULTI- U-
one value|OPT|ONE;DEST|MULTI|ONE x|OPT=[FALSE] ONE=[x] DEST- MULTI- U-
one value takes one|OPT|ONE|MULTI|ONE x y z|OPT=[FALSE] ONE=[x] MULTI- U=[y;z]
last one wins|OPT|ONE|MULTI|ONE x ONE y|OPT=[FALSE] ONE=[y] MULTI- U-
repeated without value|OPT|ONE|MULTI|ONE x ONE|OPT=[FALSE] ONE- MULTI- U-
one without value|OPT|ONE;DEST|MULTI|ONE DEST d|OPT=[FALSE] ONE- DEST=[d] MULTI- U-
one empty value|OPT|ONE|MULTI|ONE "" x|OPT=[FALSE] ONE=[x] MULTI- U-
multi values|OPT|ONE|MULTI;LIBS|MULTI a b c LIBS m|OPT=[FALSE] ONE- MULTI=[a;b;c] LIBS=[m] U-
multi replaced|OPT|ONE|MULTI|MULTI a b MULTI c|OPT=[FALSE] ONE- MULTI=[c] U-
multi ended by option|OPT|ONE|MULTI|MULTI a OPT b|OPT=[TRUE] ONE- MULTI=[a] U=[b]
multi of a list|OPT|ONE|MULTI|MULTI "a;b" c|OPT=[FALSE] ONE- MULTI=[a;b;c] U-
multi empty values|OPT|ONE|MULTI|MULTI "" a ""|OPT=[FALSE] ONE- MULTI=[a] U-
multi without value|OPT|ONE|MULTI|MULTI|OPT=[FALSE] ONE- MULTI- U-
unparsed first|OPT|ONE|MULTI|x y OPT ONE o|OPT=[TRUE] ONE=[o] MULTI- U=[x;y]
keywords match case|OPT|ONE|MULTI|opt one x|OPT=[FALSE] ONE- MULTI- U=[opt;one;x]
values named like keywords of set|OPT|ONE|MULTI|MULTI CACHE PARENT_SCOPE|OPT=[FALSE] ONE- MULTI=[CACHE;PARENT_SCOPE] U-
no keywords||||a "b c" d|U=[a;b c;d]
T

# A library's own call, as a project's function makes it with its ARGN.
cat >lib.plon <<'P'
include(PlonParseArguments)
function(add_tool name)
  plon_parse_arguments(TOOL "STATIC;SHARED" "DESTINATION" "SOURCES;LIBRARIES" ${ARGN})
  message("${name} static=${TOOL_STATIC} shared=${TOOL_SHARED} to=${TOOL_DESTINATION} sources=${TOOL_SOURCES} rest=${TOOL_UNPARSED_ARGUMENTS}")
endfunction()
add_tool(cat STATIC SOURCES cat.c util.c DESTINATION bin extra)
P
check "library call" 0 "" "cat static=TRUE shared=FALSE to=bin sources=cat.c;util.c rest=extra
" plon -P lib.plon

# Too few arguments name the call.
printf 'include(PlonParseArguments)\nplon_parse_arguments(P "" "")\n' >few.plon
run plon -P few.plon
status_is "too few" 1
grep -q 'plon_parse_arguments' .err.txt || fail "too few: [$(content .err.txt)]"

# The module's help.
run plon --help-module-list
out_has "help list" PlonParseArguments
run plon --help-module PlonParseArguments
status_is "help" 0
tr -s ' \n' ' ' <.out.txt |
  grep -qF 'Defines plon_parse_arguments(), which sorts the arguments of a function or macro by keyword.' ||
  fail "help: [$(content .out.txt)]"
finish
