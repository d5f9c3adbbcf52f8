# slow-header.sh FILE NAME VALUE: after a second, writes FILE defining NAME as VALUE.
sleep 1
printf '#define %s %s\n' "$2" "$3" >"$1.tmp" && mv "$1.tmp" "$1"
