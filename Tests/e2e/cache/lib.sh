# Helpers of the cache-file cases beyond the common ones; each case sources this file and ends
# with "finish".  The project is an empty script in the case directory (or, after
# "configurable", one whose configure succeeds), configured with the bare modules tree.
. "$TESTS/e2e/lib.sh"
bare_modules
: >PlonLists.txt

# has_lines FILE LABEL TEXT: the lines of TEXT (trailing line feeds dropped) follow one another
# somewhere in FILE.
has_lines()
{
  local file=$1 label=$2 text
  text=$(printf '%s' "$3")
  local n
  n=$(printf '%s\n' "$text" | wc -l)
  local i total
  total=$(wc -l <"$file")
  for ((i = 1; i + n - 1 <= total; i++)); do
    if [ "$(sed -n "${i},$((i + n - 1))p" "$file")" = "$text" ]; then
      return 0
    fi
  done
  fail "$label: lines not found in $file: [$text]"
}

# configurable [LINE...]: the project's PlonLists.txt becomes one whose configure runs to its end
# (a project without languages), followed by the given lines; a run's exit status then tells
# its own faults.
configurable()
{
  printf '%s\n' 'plon_minimum_required(VERSION 2.8)' 'project(Case NONE)' "$@" >PlonLists.txt
}
