# wait-for.sh MARKER COMMAND...: runs the command once MARKER exists; fails after 30 seconds.
marker=$1
shift
i=0
while [ ! -e "$marker" ]; do
  i=$((i + 1))
  if [ $i -gt 300 ]; then
    echo "waited in vain for $marker" >&2
    exit 1
  fi
  sleep 0.1
done
exec "$@"
