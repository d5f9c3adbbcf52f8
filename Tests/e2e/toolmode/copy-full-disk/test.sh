# copy and copy_if_different that cannot write the copy whole (a file-size limit, a full disk, a
# source that cannot be read) fail naming the reason and leave the destination as it was, a
# file, a link or one name of a file of several, with no temporary beside it.  A copy that
# succeeds replaces the destination's name with a file of the source's mode.  The full disk is a
# small tmpfs mount in a mount namespace of this case alone; where none can be made, those cases
# are skipped.
. "$TESTS/e2e/toolmode/lib.sh"
private_mounts
# More than the disk and the limit hold.
head -c 100000 /dev/zero | tr '\0' a >big.txt
printf 'new\n' >small.txt
chmod 751 small.txt
mkdir unreadable

# command | the message before the reason, ${src} and ${out} standing for the files
commands='copy|Error copying file "${src}" to "${out}":
copy_if_different|Error copying file (if different) from "${src}" to "${out}":'

# What the destination DIR/w.txt is: a file, a link to DIR/keep.txt, or one of two names of a
# file (the other DIR/other.txt).  Every file there holds "old" with mode 640.
kinds='file
link
hard link'

# prepare DIR KIND: DIR holds the destination of KIND and nothing else.
prepare()
{
  local dir=$1 kind=$2
  rm -rf "${dir:?}"/* "$dir"/.[!.]* 2>/dev/null
  case "$kind" in
    file) printf 'old\n' >"$dir/w.txt" && chmod 640 "$dir/w.txt" ;;
    link) printf 'old\n' >"$dir/keep.txt" && chmod 640 "$dir/keep.txt" && ln -s keep.txt "$dir/w.txt" ;;
    'hard link') printf 'old\n' >"$dir/other.txt" && chmod 640 "$dir/other.txt" && ln "$dir/other.txt" "$dir/w.txt" ;;
  esac
}

# old_file LABEL FILE: FILE holds "old" with mode 640.
old_file()
{
  is_text "$2" 'old
' || fail "$1: $2 holds [$(head -c 20 "$2")...]"
  [ "$(stat -c %a "$2")" = 640 ] || fail "$1: $2 has mode $(stat -c %a "$2")"
}

# entries_are LABEL DIR NAMES: DIR holds exactly NAMES (ls -A order).
entries_are()
{
  [ "$(ls -A "$2" | tr '\n' ' ')" = "$3 " ] || fail "$1: $2 holds [$(ls -A "$2" | tr '\n' ' ')]"
}

# left_as LABEL DIR KIND: the destination of KIND is as prepare made it, and nothing was added.
left_as()
{
  local label=$1 dir=$2 kind=$3
  case "$kind" in
    file)
      old_file "$label" "$dir/w.txt"
      entries_are "$label" "$dir" "w.txt"
      ;;
    link)
      [ "$(readlink "$dir/w.txt")" = keep.txt ] || fail "$label: w.txt is no longer the link"
      old_file "$label" "$dir/keep.txt"
      entries_are "$label" "$dir" "keep.txt w.txt"
      ;;
    'hard link')
      [ "$dir/w.txt" -ef "$dir/other.txt" ] || fail "$label: w.txt is no longer other.txt"
      old_file "$label" "$dir/w.txt"
      entries_are "$label" "$dir" "other.txt w.txt"
      ;;
  esac
}

# attempt DIR SOURCE REASON [ulimit -f value]: every command copying SOURCE onto every kind of
# destination in DIR fails with REASON and leaves it as it was.
attempt()
{
  local dir=$1 src=$2 reason=$3 limit=${4:-unlimited} command message kind label out=$1/w.txt
  while IFS='|' read -r command message; do
    while read -r kind; do
      label="$command onto a $kind, $reason"
      prepare "$dir" "$kind"
      (ulimit -f "$limit" && plon -E "$command" "$src" "$out") >.out.txt 2>.err.txt
      status=$?
      status_is "$label" 1
      message=${message//'${src}'/$src}
      stderr_is "$label" "${message//'${out}'/$out} $reason
"
      left_as "$label" "$dir" "$kind"
    done <<<"$kinds"
  done <<<"$commands"
}

# A copy that can be written replaces the destination's name, whatever it was, with a file of the
# source's contents and mode; a link's target and the other name of a file keep the old one.
mkdir roomy
while IFS='|' read -r command message; do
  while read -r kind; do
    label="$command onto a $kind"
    prepare roomy "$kind"
    check "$label" 0 "" "" plon -E "$command" small.txt roomy/w.txt
    [ -L roomy/w.txt ] && fail "$label: w.txt is still a link"
    is_text roomy/w.txt 'new
' || fail "$label: w.txt holds [$(content roomy/w.txt)]"
    [ "$(stat -c %a roomy/w.txt)" = 751 ] || fail "$label: mode $(stat -c %a roomy/w.txt)"
    case "$kind" in
      file) entries_are "$label" roomy "w.txt" ;;
      link) old_file "$label" roomy/keep.txt && entries_are "$label" roomy "keep.txt w.txt" ;;
      'hard link') old_file "$label" roomy/other.txt && entries_are "$label" roomy "other.txt w.txt" ;;
    esac
  done <<<"$kinds"
done <<<"$commands"

# A source that opens but cannot be read.
attempt "$PWD/roomy" unreadable "Is a directory"

mkdir limited
attempt "$PWD/limited" big.txt "File too large" 50

mkdir full
tmpfs_mountable || finish
mount -t tmpfs -o size=64k tmpfs full || fail "mount full"
attempt "$PWD/full" big.txt "No space left on device"
umount full
finish
