# Helpers of the cache editor cases: cplon runs in a real terminal, a tmux session of its own
# (its own server socket), driven by keys and read back from the screen.
. "$TESTS/e2e/lib.sh"

# ncurses waits this long (ms) after Esc for the rest of a key sequence.
export ESCDELAY=25
# The server socket lives in the case directory, named relative to it: a socket's full name
# has room for about 100 bytes, which a long TMPDIR would exceed.
screen_home=$PWD
# Each program run gets a server of its own: a new server at the name of one still going down
# would lose its session.
tmux_runs=0
tmux_socket=cplon-test-0
screen_cmd()
{
  (cd "$screen_home" && exec tmux -S "$tmux_socket" -f /dev/null "$@")
}
trap 'screen_cmd kill-server 2>/dev/null' EXIT

# screen_start W H DIR CMD...: starts CMD in DIR on a terminal of W columns and H lines; its
# exit status lands in DIR/.status, its standard error in DIR/.stderr.  The pane stays open
# afterwards so that its last screen can be read.
screen_start()
{
  local width=$1 height=$2 dir=$3
  shift 3
  rm -f "$dir/.status" "$dir/.stderr"
  local cmd
  cmd=$(printf '%q ' "$@")
  screen_cmd kill-server 2>/dev/null
  tmux_runs=$((tmux_runs + 1))
  tmux_socket=cplon-test-$tmux_runs
  screen_cmd new-session -d -x "$width" -y "$height" \
    "cd $(printf '%q' "$dir") && $cmd 2>.stderr; echo \$? >.status; exec sleep 3600"
}

# screen_width_for TEXT WIDTH: WIDTH, or more when the value column (from column 35 on) would
# cut TEXT: a value longer than its field shows its end only, and a long TMPDIR makes the paths
# the cases type that long.
screen_width_for()
{
  local need=$((35 + ${#1} + 2))
  [ "$need" -gt "$2" ] && echo "$need" || echo "$2"
}

# keys KEY...: tmux key names (Enter, Escape, Down, C-e, ...) or literal text.
keys()
{
  screen_cmd send-keys "$@"
}

screen_text()
{
  screen_cmd capture-pane -p
}

# screen_line N: line N of the terminal, counted from 1.
screen_line()
{
  screen_text | sed -n "$1p"
}

# within TRIES CMD...: runs CMD every 0.1 s until it succeeds, at most TRIES times; whether it
# did.
within()
{
  local tries=$1
  shift
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# show_screen: the screen, indented, below a failure.
show_screen()
{
  screen_text | sed 's/^/  | /'
}

# wait_for LABEL TEXT [SECONDS]: waits until the screen shows TEXT; a failure shows the screen.
wait_for()
{
  within $((${3:-20} * 10)) screen_shows "$2" && return 0
  fail "$1: no [$2] on the screen:"
  show_screen
  return 1
}
# screen_shows TEXT: the screen holds TEXT, line ends and runs of blanks read as one blank on
# both sides (messages are wrapped at the terminal's width, so a longer path moves the line ends).
screen_shows()
{
  screen_text >"$screen_home/.screen.txt"
  has_text "$screen_home/.screen.txt" "$1"
}

# wait_for_line LABEL N TEXT: waits until line N is exactly TEXT (trailing blanks ignored).
wait_for_line()
{
  within 200 line_is "$2" "$3" && return 0
  fail "$1: line $2 is [$(screen_line "$2")], wanted [$3]"
  show_screen
  return 1
}
line_is()
{
  [ "$(screen_line "$1" | sed 's/ *$//')" = "$2" ]
}

# wait_exit LABEL DIR STATUS: waits until the program in DIR has ended with STATUS.
wait_exit()
{
  local label=$1 dir=$2 want=$3
  if ! within 300 test -s "$dir/.status"; then
    fail "$label: cplon did not end"
    show_screen
    return 1
  fi
  [ "$(cat "$dir/.status")" = "$want" ] ||
    fail "$label: exit status $(cat "$dir/.status"), wanted $want; stderr [$(content "$dir/.stderr")]"
}

# row_of NAME: the screen line that shows the entry NAME.
row_of()
{
  screen_text | grep -n "^ $1 " | head -n 1 | cut -d: -f1
}

# The value column of the entry NAME as shown (from column 34 on, trailing blanks dropped).
value_of()
{
  screen_text | grep "^ $1 " | head -n 1 | cut -c35- | sed 's/ *$//'
}

# The new-entry marker column (33) of the entry NAME.
marker_of()
{
  screen_text | grep "^ $1 " | head -n 1 | cut -c34
}

# wait_for_value LABEL NAME VALUE: waits until the entry NAME shows VALUE.
wait_for_value()
{
  within 200 value_is "$2" "$3" && return 0
  fail "$1: $2 shows [$(value_of "$2")], wanted [$3]"
  show_screen
  return 1
}
value_is()
{
  [ "$(value_of "$1")" = "$2" ]
}

# screen_settled: the screen once it has stopped changing (two reads 0.3 s apart agree).
screen_settled()
{
  local before after tries=50
  before=$(screen_text)
  while [ $tries -gt 0 ]; do
    sleep 0.3
    after=$(screen_text)
    [ "$after" = "$before" ] && break
    before=$after
    tries=$((tries - 1))
  done
  printf '%s\n' "$after"
}

# value_after_change NAME OLD: the value of the entry NAME once it is no longer OLD (OLD again
# after 20 s).
value_after_change()
{
  local tries=200 value
  value=$(value_of "$1")
  while [ "$value" = "$2" ] && [ $tries -gt 0 ]; do
    sleep 0.1
    value=$(value_of "$1")
    tries=$((tries - 1))
  done
  printf '%s\n' "$value"
}
