# Helpers of the submission cases: servers on 127.0.0.1 (a dashboard stand-in, an FTP server,
# a SOCKS proxy, an sshd of the case's own) that the case starts and the exit trap stops, and
# a build tree with a tag directory of result files.
. "$TESTS/e2e/lib.sh"
here=$TESTS/e2e/pruvo-submit
py=/usr/bin/python3
server_pids=""

stop_servers()
{
  local pid
  for pid in $server_pids; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  server_pids=""
}
trap stop_servers EXIT

# wait_port STATE: waits for the server of STATE to write its port, and prints it.
wait_port()
{
  local i=0
  while [ ! -s "$1/port" ] && [ $i -lt 100 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  cat "$1/port"
}

# serve SCRIPT LABEL STATE [ARG...]: starts the stand-in SCRIPT.py with STATE and the arguments;
# sets $served_port.
serve()
{
  local script=$1 label=$2
  shift 2
  mkdir -p "$1"
  "$py" "$here/$script.py" "$@" 2>"$1/stderr" &
  server_pids="$server_pids $!"
  served_port=$(wait_port "$1")
  [ -n "$served_port" ] || fail "$label did not start: $(content "$1/stderr")"
}

# start_dashboard STATE [CERT KEY]: the dashboard stand-in; sets $dash_port.
start_dashboard()
{
  serve dashboard dashboard "$@"
  dash_port=$served_port
}

# start_ftpd STATE USER PASSWORD HOME: sets $ftp_port.
start_ftpd()
{
  mkdir -p "$4"
  serve ftpd "ftp server" "$@"
  ftp_port=$served_port
}

# start_socks STATE: a SOCKS4 and SOCKS5 proxy that logs what it relays; sets $socks_port.
start_socks()
{
  serve socks proxy "$1"
  socks_port=$served_port
}

# free_port: a port nobody listens on right now.
free_port()
{
  "$py" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# requests STATE: the requests the dashboard saw, method and path, one a line.
requests()
{
  cut -f1,2 "$1/requests" 2>/dev/null
}

# tree KEYS...: a build tree in the current directory whose key file holds the keys (one
# "Key: value" argument each) and a tag directory with Build.xml, Notes.xml and Test.xml;
# sets $tag.
tree()
{
  local key
  {
    printf 'BuildDirectory: %s\n' "$PWD"
    for key in "$@"; do printf '%s\n' "$key"; done
  } >PruvoConfiguration.ini
  tag=$(date -u +%Y%m%d-%H%M)
  mkdir -p "Testing/$tag"
  printf '%s\nExperimental\n' "$tag" >Testing/TAG
  for f in Build Notes Test; do
    printf '<?xml version="1.0"?>\n<Site Name="%s"/>\n' "$f" >"Testing/$tag/$f.xml"
  done
}

# start_sshd DIR: an sshd of this case on 127.0.0.1 with its own host key, the case's key as
# the only authorized one and no PAM; sets $ssh_port and writes DIR/scp, a wrapper that runs
# the real scp with the case's ssh configuration.  sshd wants its privilege separation
# directory under /run: it runs in a mount namespace of its own whose /run is a fresh tmpfs.
start_sshd()
{
  local dir=$1
  mkdir -p "$dir"
  ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key" || fail "ssh-keygen host key"
  ssh-keygen -q -t ed25519 -N '' -f "$dir/client_key" || fail "ssh-keygen client key"
  cp "$dir/client_key.pub" "$dir/authorized_keys"
  ssh_port=$(free_port)
  cat >"$dir/sshd_config" <<X
ListenAddress 127.0.0.1
Port $ssh_port
HostKey $dir/host_key
AuthorizedKeysFile $dir/authorized_keys
PidFile $dir/sshd.pid
UsePAM no
StrictModes no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
Subsystem sftp internal-sftp
X
  cat >"$dir/ssh_config" <<X
Host 127.0.0.1
  Port $ssh_port
  IdentityFile $dir/client_key
  IdentitiesOnly yes
  UserKnownHostsFile /dev/null
  StrictHostKeyChecking no
  BatchMode yes
  LogLevel ERROR
X
  printf '#!/bin/sh\nexec scp -F "%s/ssh_config" "$@"\n' "$dir" >"$dir/scp"
  chmod +x "$dir/scp"
  unshare -m --propagation private sh -c \
    "mount -t tmpfs none /run && mkdir -m 755 /run/sshd && exec /usr/sbin/sshd -D -e -f '$dir/sshd_config'" \
    2>"$dir/stderr" &
  server_pids="$server_pids $!"
  local i=0
  while ! grep -q "Server listening" "$dir/stderr" && [ $i -lt 100 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  grep -q "Server listening" "$dir/stderr" || fail "sshd did not start: $(content "$dir/stderr")"
}
