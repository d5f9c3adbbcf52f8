# mark.sh MARKER COMMAND...: runs the command, then creates MARKER.
marker=$1
shift
"$@" && touch "$marker"
