# Helpers of the cases that leave test processes behind on purpose.
. "$TESTS/e2e/lib.sh"

# stop_all: ends, by process id, whatever the case started and a failed check left, so that
# the runner is not held up.
stop_all()
{
  local pids
  pids=$(marked_processes)
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null
}
