# Helpers of the project and directory command cases beyond the script-command ones; each case
# sources this file, writes src/PlonLists.txt (and more) and ends with "finish".
. "$TESTS/e2e/commands/flow-lib.sh"
mkdir -p src build

# lists LINE...: src/PlonLists.txt becomes a policy line, project(P NONE) and the given lines.
lists()
{
  printf '%s\n' 'plon_minimum_required(VERSION 2.8)' 'project(P NONE)' "$@" >src/PlonLists.txt
}

# entry NAME: the entry's help line(s) and value line from build/PlonCache.txt.
entry()
{
  awk -v n="$1" '/^\/\//{h=h $0 "\n"; next} index($0, n ":")==1 {printf "%s%s\n", h, $0} {h=""}' \
    build/PlonCache.txt
}

# want_entry LABEL NAME TEXT: the help and value lines of NAME are exactly TEXT.
want_entry()
{
  local got
  got=$(entry "$2")
  [ "$got" = "$3" ] || fail "$1: entry $2 is [$got], wanted [$3]"
}

# configured LABEL [ARGS...]: configures; the run must succeed without any diagnostic.
configured()
{
  local label=$1
  shift
  configure "$@"
  [ "$status" = 0 ] || fail "$label: status $status [$(content .err.txt)]"
  is_text .err.txt "" || fail "$label: stderr [$(content .err.txt)]"
}

# failed_with LABEL TEXT: the last run failed (status 1) and its stderr holds TEXT.
failed_with()
{
  [ "$status" = 1 ] || fail "$1: status $status, wanted 1 [$(content .err.txt)]"
  has_text .err.txt "$2" || fail "$1: stderr [$(content .err.txt)] lacks [$2]"
}
