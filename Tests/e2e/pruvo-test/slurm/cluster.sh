#!/bin/sh
# A one-node Slurm cluster for the case, on 127.0.0.1 only: munge with its own key and socket,
# slurmctld and slurmd without cgroups on free ports, all under ./slurm and stopped on exit.
# Runs "sbatch --wait" with the arguments given and exits with its status.  A port is free when
# asked for but bound by its daemon only later, and another process may take it between: a
# daemon that finds its port in use ends, and both daemons start again on other ports.
set -u
# munged refuses a socket whose full name passes 108 bytes, and makes a relative name full: under
# a long TMPDIR the cluster runs in a mount namespace of its own that shows the case directory
# at /mnt as well, seen by the cluster's processes alone and gone with them.
if [ ${#PWD} -gt 70 ] && [ "$PWD" != /mnt ]; then
  exec unshare -m --propagation private sh -c 'mount --bind "$1" /mnt && cd /mnt && shift &&
    exec sh ./cluster.sh "$@"' sh "$PWD" "$@"
fi
d=$PWD/slurm
mkdir -p "$d/munge" "$d/state" "$d/spool" "$d/log"
chmod 755 "$d/munge"
# A daemon that ended may stay a zombie of init for a while: that is not running.
alive()
{
  [ -r /proc/$1/stat ] && ! grep -q ') Z' /proc/$1/stat
}
# stop PIDFILE...: ends the daemon each file names (NAME.pid for the program NAME) and waits for
# it; its id goes to pids.txt, for the case to check that it is gone.  A daemon that ended by
# itself may have left its file, and its id may be another's by now.
stop()
{
  for f in "$@"; do
    [ -s "$f" ] || continue
    pid=$(cat "$f")
    rm -f "$f"
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$(basename "$f" .pid)" ] || continue
    echo "$pid" >>"$d/pids.txt"
    kill "$pid" 2>/dev/null
    i=0
    while alive "$pid" && [ $i -lt 50 ]; do
      sleep 0.1
      i=$((i + 1))
    done
  done
}
trap 'stop "$d/slurmd.pid" "$d/slurmctld.pid" "$d/munge/munged.pid"' EXIT
trap "exit 1" INT TERM
# Two ports free now, one a line, never the same.
free_ports()
{
  python3 -c 'import socket
held = [socket.socket() for _ in range(2)]
for s in held:
    s.bind(("127.0.0.1", 0))
    print(s.getsockname()[1])'
}
# write_conf CTLD_PORT SLURMD_PORT ATTEMPT: the cluster's configuration, with logs of the
# attempt's own.
write_conf()
{
  cat >"$d/slurm.conf" <<X
ClusterName=pltest
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$1
SlurmdPort=$2
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$d/munge/socket
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$d/state
SlurmdSpoolDir=$d/spool
SlurmctldPidFile=$d/slurmctld.pid
SlurmdPidFile=$d/slurmd.pid
SlurmctldLogFile=$d/log/slurmctld.$3.log
SlurmdLogFile=$d/log/slurmd.$3.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
NodeName=localhost NodeAddr=127.0.0.1 NodeHostname=localhost CPUs=2 State=UNKNOWN
PartitionName=main Nodes=localhost Default=YES MaxTime=INFINITE State=UP
X
}
# up ATTEMPT: waits until the node is idle (0); 1 as soon as a daemon of the attempt found its
# port taken, 2 when the node did not come up in time.
up()
{
  i=0
  until [ "$(timeout 5 sinfo -h -o %T 2>/dev/null)" = idle ]; do
    grep -qs 'Address already in use' "$d/log/slurmctld.$1.log" "$d/log/slurmd.$1.log" && return 1
    i=$((i + 1))
    [ $i -gt 100 ] && return 2
    sleep 0.2
  done
  return 0
}
mungekey -c -k "$d/munge/munge.key" || exit 91
chmod 600 "$d/munge/munge.key"
munged -f -S "$d/munge/socket" --key-file="$d/munge/munge.key" --log-file="$d/munge/munged.log" \
  --pid-file="$d/munge/munged.pid" --seed-file="$d/munge/munged.seed" || exit 92
export SLURM_CONF=$d/slurm.conf
attempt=1
while :; do
  # shellcheck disable=SC2046
  write_conf $(free_ports) $attempt
  slurmctld -c -i || exit 93
  slurmd -N localhost || exit 94
  up $attempt
  case $?,$attempt in
    0,*) break ;;
    1,[1-4]) echo "attempt $attempt: a port was taken, the daemons start again on others" ;;
    *)
      echo "the node did not come up:"
      tail -n 20 "$d/log/slurmctld.$attempt.log" "$d/log/slurmd.$attempt.log"
      exit 95
      ;;
  esac
  stop "$d/slurmd.pid" "$d/slurmctld.pid"
  attempt=$((attempt + 1))
done
timeout 120 sbatch --wait "$@"
