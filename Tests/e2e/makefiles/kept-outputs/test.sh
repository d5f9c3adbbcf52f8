# A rule that edits its output and then fails: make deletes the output when it lies in the
# build tree, so that the next make runs the rule again, and keeps it when it may be one of
# the user's files: in the source tree (also in an in-source build, and when named through
# ".." or a link in the build tree) or outside both trees.  A program written outside the
# build tree whose last step fails is kept too; one in the tree of an in-source build is not.
. "$TESTS/e2e/makefiles/lib.sh"
rm -rf build
mkdir -p elsewhere

# Each row: the layout of the build tree (apart from the source tree, nested inside it, or the
# source tree itself), the output as the project names it ("prog" for the program), the file
# it lands in, and what a failed make leaves of it.  Paths are relative to this directory.
rows='
apart src/version.txt src/version.txt kept
apart build/gen.txt build/gen.txt gone
apart elsewhere/out.txt elsewhere/out.txt kept
apart build/../src/dotdot.txt src/dotdot.txt kept
apart build/srclink/linked.txt src/linked.txt kept
apart prog src/bin/prog kept
nested src/version.txt src/version.txt kept
nested src/build/gen.txt src/build/gen.txt gone
nested prog src/bin/prog kept
in-source src/version.txt src/version.txt kept
in-source prog src/bin/prog gone
'

for layout in apart nested in-source; do
  case $layout in
    apart) build=$top/build ;;
    nested) build=$top/src/build ;;
    in-source) build=$top/src ;;
  esac
  mkdir -p "$build"
  [ "$layout" = apart ] && ln -s ../src build/srclink
  outputs=$(printf '%s\n' "$rows" | awk -v l="$layout" -v t="$top" \
    '$1 == l && $2 != "prog" { printf "%s%s/%s", s, t, $2; s = ";" }')
  (cd "$build" && plon "-DOUTPUTS=$outputs" "-DPROG_DIR=$top/src/bin" "$top/src") \
    >.out.txt 2>.err.txt
  status=$?
  ok "$layout: configure"
  while read -r l named file want; do
    [ "$l" = "$layout" ] || continue
    label="$layout $named"
    goal=prog
    if [ "$named" != prog ]; then
      goal=$(basename "$named" .txt)
      # The user's file, older than the tool that edits it.
      echo mine >"$file"
      touch -d '1 hour ago' "$file"
    fi
    (cd "$build" && make --no-print-directory "$goal") >.out.txt 2>.err.txt
    status=$?
    status_is "$label" 2
    case $want in
      gone) [ ! -e "$file" ] || fail "$label: $file is left after the failure" ;;
      kept)
        [ -e "$file" ] || fail "$label: $file was deleted: [$(content .err.txt)]"
        [ "$named" = prog ] || is_text "$file" "mine
edited
" || fail "$label: $file holds [$(content "$file")]"
        ;;
    esac
  done <<<"$rows"
  rm -rf "$top/src/build" "$top/src/bin"
done

finish
