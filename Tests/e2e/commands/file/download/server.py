# A small HTTP server on 127.0.0.1 for the download cases; writes its port to the file named
# by the first argument and serves until killed.
import http.server
import sys
import time

BODY = b"downloaded body\n"


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_body(self, body):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, where):
        self.send_response(302)
        self.send_header("Location", where)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        if self.path == "/file":
            self.send_body(BODY)
        elif self.path == "/redirect":
            self.redirect("/file")
        elif self.path == "/to-file-url":
            self.redirect("file:///etc/hostname")
        elif self.path.startswith("/loop"):
            self.redirect("/loop" + str(len(self.path)))
        elif self.path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"partial")
            self.wfile.flush()
            # Far beyond the client's time-out; other requests are served meanwhile.
            time.sleep(60)
        else:
            self.send_error(404)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1], "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
