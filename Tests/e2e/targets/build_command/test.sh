# build_command in a configured tree: the make command line of the keyword form (a variable),
# the older two-argument form (a cache entry made once), the argument errors, and the error
# when no build tool is known.
. "$TESTS/e2e/targets/lib.sh"

# The keyword form: the line for each call, printed as "<variable>=[<value>]".
project_with 'set(PLON_MAKE_PROGRAM /usr/bin/make)
build_command(all)
build_command(foo TARGET foo)
build_command(none CONFIGURATION Debug TARGET)
build_command(last TARGET a CONFIGURATION Debug PROJECT_NAME X TARGET b)
build_command(switch TARGET CONFIGURATION Debug)
build_command(blank TARGET "my target")
set(PLON_MAKE_PROGRAM "/opt/my tools//make")
build_command(spaced TARGET t)
foreach(v all foo none last switch blank spaced)
  message(STATUS "${v}=[${${v}}]")
endforeach()'
quiet "keyword form"
out_has "keyword form" "-- all=[/usr/bin/make -i]" '-- foo=[/usr/bin/make -i "foo"]' \
  "-- none=[/usr/bin/make -i]" '-- last=[/usr/bin/make -i "b"]' "-- switch=[/usr/bin/make -i]" \
  '-- blank=[/usr/bin/make -i "my\ target"]' '-- spaced=[/opt/my\ tools/make -i "t"]'
# Plain variables, not cache entries.
grep -q '^all:' build/PlonCache.txt && fail "keyword form: a cache entry was made"

# The build tool may come from the cache.
project_with 'build_command(cmd)
message(STATUS "cmd=[${cmd}]")' -DPLON_MAKE_PROGRAM:FILEPATH=/bin/gmake
quiet "cached tool"
out_has "cached tool" "-- cmd=[/bin/gmake -i]"

# The older form: exactly two arguments, even when the second is a keyword of the other form;
# the entry is made only when the variable has no value.
project_with 'build_command(MAKECOMMAND /usr/bin/gmake)
build_command(CMD CONFIGURATION)
set(PLAIN set)
build_command(PLAIN /usr/bin/make)
message(STATUS "MAKECOMMAND=[${MAKECOMMAND}] CMD=[${CMD}] PLAIN=[${PLAIN}]")'
quiet "two arguments"
out_has "two arguments" "-- MAKECOMMAND=[/usr/bin/gmake -i] CMD=[CONFIGURATION -i] PLAIN=[set]"
want='//Command used to build entire project from the command line.
MAKECOMMAND:STRING=/usr/bin/gmake -i'
got=$(grep -B1 '^MAKECOMMAND:' build/PlonCache.txt)
[ "$got" = "$want" ] || fail "two arguments: entry [$got]"
grep -q '^PLAIN:' build/PlonCache.txt && fail "two arguments: PLAIN entered the cache"
# Run again with another tool: the entry stays.
printf '%s\n' 'plon_minimum_required(VERSION 2.8)' 'project(P NONE)' \
  'build_command(MAKECOMMAND /opt/other/make)' >src/PlonLists.txt
configure
quiet "again"
[ "$(cache_value MAKECOMMAND)" = "/usr/bin/gmake -i" ] || fail "again: [$(cache_value MAKECOMMAND)]"

# Errors; nothing is stored then.
while IFS='|' read -r script text; do
  project_with "set(PLON_MAKE_PROGRAM /usr/bin/make)
$script
message(STATUS \"CMD=[\${CMD}]\")"
  error_is "$script" 4 build_command "$text"
  out_has "$script" "-- CMD=[]"
done <<'X'
build_command()|build_command requires at least one argument naming a Plon variable
build_command(CMD CONFIGURATION Debug extra)|build_command unknown argument "extra"
build_command(CMD extra TARGET t)|build_command unknown argument "extra"
X
for tool in 'set(PLON_MAKE_PROGRAM "")' 'unset(PLON_MAKE_PROGRAM CACHE)'; do
  project_with "$tool
build_command(CMD)"
  error_is "$tool" 4 build_command "build_command cannot compose the build command: PLON_MAKE_PROGRAM names no build tool.  Enabling a language finds one; -DPLON_MAKE_PROGRAM=<path> sets it."
done

finish
