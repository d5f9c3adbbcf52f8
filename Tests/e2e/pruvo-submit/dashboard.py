#!/usr/bin/python3
# A dashboard stand-in for the submission cases, on 127.0.0.1 and a port the system chooses.
#   dashboard.py STATE [CERT KEY]
# STATE is a directory: the server writes "port" when it listens, appends one line per request
# to "requests" (method, path, arrival time, MD5 of the body, Authorization header, protocol
# version, tab separated), stores each PUT body under uploads/ by its FileName parameter (a "/" as "%2F"),
# and answers every PUT with the text of the file "reply" ("500" there: a server error) and
# the version query with the text of "version".  A file "reply.<name>" answers the uploads of
# the file <name> alone (the remote name after its last "___").  Given a certificate and key it speaks HTTPS.
import hashlib
import http.server
import os
import ssl
import sys
import time
import urllib.parse

state = sys.argv[1]


def read(name, default):
    try:
        with open(os.path.join(state, name), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return default


class Dashboard(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body):
        line = "\t".join([self.command, self.path, "%.3f" % time.time(),
                          hashlib.md5(body).hexdigest(), self.headers.get("Authorization", ""),
                          self.request_version])
        with open(os.path.join(state, "requests"), "a", encoding="utf-8") as f:
            f.write(line + "\n")

    def answer(self, code, text):
        data = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_PUT(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        self.record(body)
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        name = query.get("FileName", ["unnamed"])[0].replace("/", "%2F")
        with open(os.path.join(state, "uploads", name), "wb") as f:
            f.write(body)
        default = read("reply", "<panlo version=\"1.8\"><status>OK</status><message>fine</message></panlo>\n")
        reply = read("reply." + name.rsplit("___", 1)[-1], default)
        if reply.strip() == "500":
            self.answer(500, "broken\n")
        else:
            self.answer(200, reply)

    def do_GET(self):
        self.record(b"")
        if "/api/getversion.php" in self.path:
            self.answer(200, read("version", "1.8"))
        else:
            self.answer(200, "triggered\n")


os.makedirs(os.path.join(state, "uploads"), exist_ok=True)
# Threads: a client may keep one connection open while it opens another.
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Dashboard)
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(state, "port.tmp"), "w", encoding="utf-8") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(state, "port.tmp"), os.path.join(state, "port"))
server.serve_forever()
