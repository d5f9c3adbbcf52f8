# Helpers of the find-module cases: the variables a fixture project src/ shows, checked in a
# configure that finds the system's packages and in one whose search is re-rooted into nothing.
. "$TESTS/e2e/lib.sh"

# find_both TABLE [ARGS...]: configures src/ in found/ and, with HIDE naming the empty directory
# empty/, in hidden/ (plon's output in found.log and hidden.log), both with ARGS and with SHOW
# listing the variables of TABLE; each line of TABLE is "variable|value when found|value when
# hidden", and the fixture prints "-- variable=value" for each.
find_both()
{
  local table=$1 show var yes no
  shift
  show=$(printf '%s\n' "$table" | cut -d'|' -f1 | paste -sd';')
  mkdir -p empty found hidden
  (cd found && plon -DSHOW="$show" "$@" ../src) >found.log 2>&1 || fail "found: $(content found.log)"
  (cd hidden && plon -DSHOW="$show" -DHIDE="$PWD/../empty" "$@" ../src) >hidden.log 2>&1 ||
    fail "hidden: $(content hidden.log)"
  while IFS='|' read -r var yes no; do
    grep -qxF -- "-- $var=$yes" found.log || fail "found: $var: $(grep -- "-- $var=" found.log)"
    grep -qxF -- "-- $var=$no" hidden.log || fail "hidden: $var: $(grep -- "-- $var=" hidden.log)"
  done <<<"$table"
}
