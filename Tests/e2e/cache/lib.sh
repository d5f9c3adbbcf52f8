# Helpers shared by the cache-file cases; each case sources this file and ends with "finish".
# The program finds its modules through PLON_ROOT; a tree with only the marker file is enough
# to configure a project that uses no language.
set -u
failures=0
mkdir -p "$PWD/.root/Modules"
: >"$PWD/.root/Modules/Plon.plon"
export PLON_ROOT=$PWD/.root
: >PlonLists.txt

fail()
{
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

# run CMD...: stdout in .out.txt, stderr in .err.txt, exit status in $status.
run()
{
  "$@" >.out.txt 2>.err.txt
  status=$?
}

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

finish()
{
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo ok
}
