#!/bin/sh
# A one-node Slurm cluster for the case, on 127.0.0.1 only: munge with its own key and socket,
# slurmctld and slurmd without cgroups on free ports, all under ./slurm and stopped on exit.
# Runs "sbatch --wait" with the arguments given and exits with its status.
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
stop()
{
  for f in "$d/slurmd.pid" "$d/slurmctld.pid" "$d/munge/munged.pid"; do
    [ -s "$f" ] || continue
    pid=$(cat "$f")
    echo "$pid" >>"$d/pids.txt"
    kill "$pid" 2>/dev/null
    i=0
    while alive "$pid" && [ $i -lt 50 ]; do
      sleep 0.1
      i=$((i + 1))
    done
  done
}
trap stop EXIT
trap "exit 1" INT TERM
free_port()
{
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
mungekey -c -k "$d/munge/munge.key" || exit 91
chmod 600 "$d/munge/munge.key"
munged -f -S "$d/munge/socket" --key-file="$d/munge/munge.key" --log-file="$d/munge/munged.log" \
  --pid-file="$d/munge/munged.pid" --seed-file="$d/munge/munged.seed" || exit 92
cat >"$d/slurm.conf" <<X
ClusterName=pltest
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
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
SlurmctldLogFile=$d/log/slurmctld.log
SlurmdLogFile=$d/log/slurmd.log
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
export SLURM_CONF=$d/slurm.conf
slurmctld -c -i || exit 93
slurmd -N localhost || exit 94
i=0
until [ "$(timeout 5 sinfo -h -o %T 2>/dev/null)" = idle ]; do
  i=$((i + 1))
  if [ $i -gt 100 ]; then
    echo "the node did not come up:"
    tail -n 20 "$d/log/slurmctld.log" "$d/log/slurmd.log"
    exit 95
  fi
  sleep 0.2
done
timeout 120 sbatch --wait "$@"
