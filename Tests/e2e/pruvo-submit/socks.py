#!/usr/bin/python3
# A SOCKS4 and SOCKS5 proxy on 127.0.0.1 for the submission cases: relays each connection to
# the address asked for (no authentication), and appends "<version> <host>:<port>" for each to
# STATE/connections.  Writes its port to STATE/port.  Usage: socks.py STATE
import os
import socket
import struct
import sys
import threading

state = sys.argv[1]
lock = threading.Lock()


def read(conn, n):
    data = b""
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def pump(src, dst):
    try:
        while True:
            data = src.recv(65536)
            if not data:
                break
            dst.sendall(data)
    except OSError:
        pass
    for s in (src, dst):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def handle(conn):
    try:
        version = read(conn, 1)[0]
        if version == 5:
            methods = read(conn, read(conn, 1)[0])
            conn.sendall(b"\x05\x00" if 0 in methods else b"\x05\xff")
            _, cmd, _, atyp = read(conn, 4)
            if atyp == 1:
                host = socket.inet_ntoa(read(conn, 4))
            elif atyp == 3:
                host = read(conn, read(conn, 1)[0]).decode()
            else:
                return
            port = struct.unpack(">H", read(conn, 2))[0]
        elif version == 4:
            cmd = read(conn, 1)[0]
            port = struct.unpack(">H", read(conn, 2))[0]
            host = socket.inet_ntoa(read(conn, 4))
            while read(conn, 1) != b"\x00":
                pass
        else:
            return
        # Only local addresses are relayed.
        if cmd != 1 or host not in ("127.0.0.1", "localhost"):
            conn.sendall(b"\x05\x02\x00\x01" + bytes(6) if version == 5 else b"\x00\x5b" + bytes(6))
            return
        with lock, open(os.path.join(state, "connections"), "a") as log:
            log.write("%d %s:%d\n" % (version, host, port))
        target = socket.create_connection((host, port))
        if version == 5:
            conn.sendall(b"\x05\x00\x00\x01" + socket.inet_aton("127.0.0.1") + struct.pack(">H", 0))
        else:
            conn.sendall(b"\x00\x5a" + bytes(6))
        t = threading.Thread(target=pump, args=(target, conn), daemon=True)
        t.start()
        pump(conn, target)
        t.join()
    except (EOFError, OSError):
        pass
    finally:
        conn.close()


server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", 0))
server.listen(16)
with open(os.path.join(state, "port.tmp"), "w") as f:
    f.write(str(server.getsockname()[1]))
os.rename(os.path.join(state, "port.tmp"), os.path.join(state, "port"))
while True:
    c, _ = server.accept()
    threading.Thread(target=handle, args=(c,), daemon=True).start()
