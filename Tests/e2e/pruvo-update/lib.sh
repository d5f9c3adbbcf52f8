# Helpers of the update-step cases: fixed identities for every tool, a build tree whose
# configuration names the source tree, and readers of what the step wrote.
. "$TESTS/e2e/lib.sh"

export GIT_AUTHOR_NAME='Dev One' GIT_AUTHOR_EMAIL=dev1@example.com
export GIT_COMMITTER_NAME='Dev Two' GIT_COMMITTER_EMAIL=dev2@example.com
export GIT_CONFIG_NOSYSTEM=1
printf '[user]\n\tname = Dev One\n\temail = dev1@example.com\n[init]\n\tdefaultBranch = main\n' \
  >"$HOME/.gitconfig"
printf '[ui]\nusername = Dev One <dev1@example.com>\n' >"$HOME/.hgrc"
mkdir -p "$HOME/.config/breezy"
printf '[DEFAULT]\nemail = Dev One <dev1@example.com>\n' >"$HOME/.config/breezy/breezy.conf"

# at DATE: the author and committer date of the next git commits.
at()
{
  export GIT_AUTHOR_DATE=$1 GIT_COMMITTER_DATE=$1
}

# configure DIR KEY=VALUE...: a fresh build tree DIR whose configuration holds the keys.
configure()
{
  local dir=$1 kv
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  : >"$dir/PruvoConfiguration.ini"
  for kv in "$@"; do
    printf '%s: %s\n' "${kv%%=*}" "${kv#*=}" >>"$dir/PruvoConfiguration.ini"
  done
}

# update DIR ARGS...: runs the update step in the build tree DIR (output as run() keeps it).
update()
{
  local dir=$1
  shift
  (cd "$dir" && pruvo -T update "$@" </dev/null) >.out.txt 2>.err.txt
  status=$?
}

# update_xml DIR: the path of the Update.xml the last run wrote there.
update_xml()
{
  echo "$1/Testing/$(head -n 1 "$1/Testing/TAG")/Update.xml"
}

# update_log DIR: the path of the update log of the last run.
update_log()
{
  echo "$1/Testing/Temporary/LastUpdate_$(head -n 1 "$1/Testing/TAG").log"
}

# stable_xml DIR: Update.xml with the clock values masked.
stable_xml()
{
  sed -E 's#<(StartDateTime|StartTime|EndDateTime|EndTime|ElapsedMinutes)>[^<]*<#<\1>X<#
          s#<BuildStamp>[0-9]{8}-[0-9]{4}-#<BuildStamp>TAG-#' "$(update_xml "$1")"
}

# xml_ok LABEL DIR: the Update.xml of the last run is well-formed.
xml_ok()
{
  xmllint --noout "$(update_xml "$2")" 2>.xmllint.txt ||
    fail "$1: Update.xml not well-formed: $(content .xmllint.txt)"
}

# whole_lines LABEL FILE WHAT LINE...: each LINE (tabs as \t) is a whole line of FILE, which the
# failure calls WHAT.
whole_lines()
{
  local label=$1 file=$2 what=$3 line
  shift 3
  for line in "$@"; do
    grep -qxF -- "$(printf '%b' "$line")" "$file" || fail "$label: no line [$line] in $what"
  done
}

# xml_has LABEL DIR LINE...: each LINE is a whole line of Update.xml (tabs as \t).
xml_has()
{
  local label=$1 dir=$2
  shift 2
  whole_lines "$label" "$(update_xml "$dir")" "Update.xml" "$@"
}

# xml_lacks LABEL DIR TEXT...: no line of Update.xml holds TEXT.
xml_lacks()
{
  local label=$1 dir=$2 text
  shift 2
  for text in "$@"; do
    ! grep -qF -- "$text" "$(update_xml "$dir")" || fail "$label: [$text] in Update.xml"
  done
}

# log_has LABEL DIR LINE...: each LINE is a whole line of the update log.
log_has()
{
  local label=$1 dir=$2
  shift 2
  whole_lines "$label" "$(update_log "$dir")" "the update log" "$@"
}

# entries DIR: one line per file entry of Update.xml: status, full name, revision, prior
# revision, author, in file order.
entries()
{
  awk '
    /^\t\t<(Updated|Modified|Conflicting)>$/ { s = $1; gsub(/[<>\t]/, "", s) }
    /^\t\t\t<FullName>/ { f = $0; sub(/.*<FullName>/, "", f); sub(/<\/FullName>/, "", f) }
    /^\t\t\t<Author>/ { a = $0; sub(/.*<Author>/, "", a); sub(/<\/Author>/, "", a) }
    /^\t\t\t<Revision>/ { r = $0; sub(/.*<Revision>/, "", r); sub(/<\/Revision>/, "", r) }
    /^\t\t\t<PriorRevision>/ { p = $0; sub(/.*<PriorRevision>/, "", p); sub(/<\/PriorRevision>/, "", p) }
    /^\t\t<\/(Updated|Modified|Conflicting)>$/ { print s "|" f "|" r "|" p "|" a }
  ' "$(update_xml "$1")"
}

# entries_are LABEL DIR TEXT: the entries of the last Update.xml are exactly TEXT.
entries_are()
{
  entries "$2" >.entries.txt
  is_text .entries.txt "$3" || fail "$1: entries [$(content .entries.txt)], wanted [$3]"
}
