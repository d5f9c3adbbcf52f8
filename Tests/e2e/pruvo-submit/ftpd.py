#!/usr/bin/python3
# An FTP server for the submission cases, on 127.0.0.1 and a port the system chooses.
#   ftpd.py STATE USER PASSWORD HOME
# One user, who may write in HOME; the server writes the port into STATE/port when it listens.
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

state, user, password, home = sys.argv[1:5]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, home, perm="elradfmw")
handler = FTPHandler
handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), handler)
with open(os.path.join(state, "port.tmp"), "w", encoding="utf-8") as f:
    f.write(str(server.socket.getsockname()[1]))
os.rename(os.path.join(state, "port.tmp"), os.path.join(state, "port"))
server.serve_forever()
