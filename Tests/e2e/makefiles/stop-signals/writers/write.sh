# write.sh KIND CMD...: writes the file CMD makes (the word after -o) as KIND says, in a shell of
# its own, and then lets CMD write it whole.  While trap.stops lies beside this script, the
# trap kind writes the file in two parts ignoring SIGTERM and says it made it, as a tool that
# writes its output itself would.
here=$(dirname "$0")
kind=$1
shift
out=
prev=
for word in "$@"; do
  [ "$prev" = -o ] && out=$word
  prev=$word
done
case $kind in
  loop) sh -c 'i=0; while [ $i -lt 400000 ]; do echo line$i >>"$1"; i=$((i+1)); done' sh "$out" ;;
  halves) sh -c 'echo half >"$1"; sleep 2; echo full >>"$1"' sh "$out" ;;
  trap)
    if [ -e "$here/trap.stops" ]; then
      sh -c "trap '' TERM; echo half >\"\$1\"; sleep 6.1; echo full >>\"\$1\"" sh "$out"
      exit
    fi
    ;;
esac
exec "$@"
