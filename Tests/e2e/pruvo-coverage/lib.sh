# Helpers of the coverage cases: the key file of a build tree and readers of the result files.
. "$TESTS/e2e/lib.sh"
# Messages of the tools in their untranslated form, and no locale of the caller leaking in.
unset LC_ALL

# write_ini BUILD SOURCE [KEY: VALUE lines...]: the configuration keys of a build tree.
write_ini()
{
  local build=$1 source=$2
  shift 2
  mkdir -p "$build"
  {
    printf 'Site: s\nBuildName: b\nSourceDirectory: %s\nBuildDirectory: %s\n' "$source" "$build"
    printf '%s\n' "$@"
  } >"$build/PruvoConfiguration.ini"
}

# result FILE: the path of a result file of the only tag of the tree in the current directory.
result()
{
  ls Testing/*/"$1" 2>/dev/null | head -n 1
}

# file_field XML FULLPATH ELEMENT: an element of the File entry with that FullPath.
file_field()
{
  xmllint --xpath "string(//File[@FullPath='$2']/$3)" "$1" 2>/dev/null
}

# file_attr XML FULLPATH ATTRIBUTE: an attribute of the File entry with that FullPath.
file_attr()
{
  xmllint --xpath "string(//File[@FullPath='$2']/@$3)" "$1" 2>/dev/null
}

# line_count LOG FULLPATH NUMBER: the Count of one Line of a file in a CoverageLog.
line_count()
{
  xmllint --xpath "string(//File[@FullPath='$2']/Report/Line[@Number='$3']/@Count)" "$1" \
    2>/dev/null
}

# well_formed FILE...: each file is XML that xmllint accepts.
well_formed()
{
  local f
  for f in "$@"; do
    xmllint --noout "$f" 2>.xmllint.txt || fail "$f is not well-formed: $(content .xmllint.txt)"
  done
}

# fake_gcov PATH: writes a stand-in for gcov that, for the data file of a target directory,
# reports every source listed in the directory's "sources.txt" in today's output style and
# writes its listing: a line holding "NEVER" never ran, one holding "NOCODE" has no code, every
# other line ran once.
fake_gcov()
{
  cat >"$1" <<'E'
#!/bin/sh
while read -r source; do
  listing=$(printf '%s' "$source" | tr / '#').gcov
  awk '{ c = "        1"; if ($0 ~ /NEVER/) c = "    #####"; if ($0 ~ /NOCODE/) c = "        -"
         printf "%s:%5d:%s\n", c, NR, $0 }' "$source" >"$listing"
  printf "File '%s'\nLines executed:50.00%% of 2\nCreating '%s'\n\n" "$source" "$listing"
done <"$3/sources.txt"
E
  chmod +x "$1"
}

# gcov_tree BUILD SOURCE FILE...: a build tree with one target directory whose data file
# reports the given sources to a fake_gcov CoverageCommand.
gcov_tree()
{
  local bld=$1 src=$2 f
  shift 2
  mkdir -p "$bld/PlonFiles" "$bld/t.dir"
  printf '%s\n' "$bld/t.dir" >"$bld/PlonFiles/TargetDirectories.txt"
  : >"$bld/t.dir/d.gcda"
  : >"$bld/t.dir/sources.txt"
  for f in "$@"; do
    printf '%s\n' "$f" >>"$bld/t.dir/sources.txt"
  done
  fake_gcov "$bld/fake-gcov"
  write_ini "$bld" "$src" "CoverageCommand: $bld/fake-gcov"
}
