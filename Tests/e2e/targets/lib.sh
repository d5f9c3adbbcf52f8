# Helpers of the target command cases beyond the script-command ones: each case writes the
# body of src/PlonLists.txt (after a policy line and project(P C)), configures and generates it
# in a fresh build/ and compares what plon printed and stored; it ends with "finish".
. "$TESTS/e2e/commands/flow-lib.sh"
mkdir -p src build

# touch_sources: every C source that src/PlonLists.txt names exists (empty), so that the
# generate step finds the sources of the targets.
touch_sources()
{
  grep -o '[A-Za-z0-9_./-]*\.c\b' src/PlonLists.txt | sort -u | (cd src && xargs -r touch)
}

# project_with TEXT: configures a fresh build tree for the project whose script is the policy
# line, project(P C) and TEXT, so TEXT starts at line 3.
project_with()
{
  printf 'plon_minimum_required(VERSION 2.8)\nproject(P C)\n%s\n' "$1" >src/PlonLists.txt
  touch_sources
  rm -rf build
  mkdir build
  configure "${@:2}"
}

# folded FILE: the file's text with every run of blanks and line ends as one blank and none
# at either end (diagnostics are wrapped for display).
folded()
{
  tr -s ' \n' '  ' <"$1" | sed 's/^ //; s/ $//'
}

# diagnostics_are LABEL STATUS TEXT: the last run ended with STATUS and its stderr, folded,
# is exactly TEXT folded (several diagnostics one after another).
diagnostics_are()
{
  local want got
  status_is "$1" "$2"
  printf '%s' "$3" >.want.txt
  want=$(folded .want.txt)
  got=$(folded .err.txt)
  [ "$got" = "$want" ] || fail "$1: stderr [$(content .err.txt)], wanted [$3]"
}

# error_is LABEL LINE COMMAND TEXT: the run failed with exactly one error, the one COMMAND on
# script line LINE reports with TEXT.
error_is()
{
  diagnostics_are "$1" 1 "Plon Error at PlonLists.txt:$2 ($3): $4"
}

# quiet LABEL: the run succeeded and printed no diagnostic.
quiet()
{
  diagnostics_are "$1" 0 ""
}

# cache_value NAME: the value of the cache entry NAME in build/PlonCache.txt.
cache_value()
{
  sed -n "s/^$1:[A-Z]*=//p" build/PlonCache.txt
}

# show_properties: script text that defines show(NAME PROPERTY...), which prints
# "NAME PROPERTY=value" for each property of the target NAME.
show_properties='function(show name)
  foreach(p ${ARGN})
    get_target_property(v ${name} ${p})
    message(STATUS "${name} ${p}=${v}")
  endforeach()
endfunction()'
