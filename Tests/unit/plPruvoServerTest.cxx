// The dashboard server's version query against a real HTTP server on 127.0.0.1 (a python3
// server started by the test): the version URL, the answers 1.6, 1.5.9 and 404, redirects
// (followed within http, at most ten, never to file:), the size cap of the reply, and TLS
// verification for https.
#include "Pruvo/plPruvo.h"
#include "plTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// The script takes the port file and, for TLS, a certificate and a key. It binds port 0 so that
// the system picks a free port, then writes the number under a temporary name and renames it, so a
// waiting test never reads a half-written file. /loop redirects to itself, and /big answers with
// 5000 bytes, more than the 4096 allowed.
const char* const ServerScript = R"PY(
import http.server, os, ssl, sys
class H(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a): pass
    def reply(self, code, body=b"", location=None):
        self.send_response(code)
        if location: self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def do_GET(self):
        p = self.path
        if p == "/v16/api/getversion.php": self.reply(200, b"1.6")
        elif p == "/v159/api/getversion.php": self.reply(200, b"1.5.9")
        elif p == "/big/api/getversion.php": self.reply(200, b"9" * 5000)
        elif p == "/hop/api/getversion.php": self.reply(302, location="/v16/api/getversion.php")
        elif p == "/file/api/getversion.php": self.reply(302, location="file:///etc/hostname")
        elif p == "/loop/api/getversion.php": self.reply(302, location=p)
        else: self.reply(404, b"no")
s = http.server.HTTPServer(("127.0.0.1", 0), H)
if len(sys.argv) > 2:
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(sys.argv[2], sys.argv[3])
    s.socket = ctx.wrap_socket(s.socket, server_side=True)
open(sys.argv[1] + ".tmp", "w").write(str(s.server_address[1]))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
s.serve_forever()
)PY";

// One server process for the suite, stopped at its end.
class plPruvoServer : public ::testing::Test
{
protected:
  // Starts a server in the background and returns its port as text. The name selects the port and
  // pid files, and TearDownTestSuite looks for exactly "http" and "https", so a server started
  // under another name would keep running.
  static std::string Start(const std::string& name, const std::string& tlsArgs)
  {
    std::string dir = plTesting::Cwd();
    plTesting::WriteFile(dir + "/server.py", ServerScript);
    std::string portFile = dir + "/" + name + ".port";
    // The ampersand lets the shell return at once, and $! is the process id of the server just
    // started, saved for the teardown.
    std::string cmd = "python3 " + dir + "/server.py " + portFile + " " + tlsArgs + " & echo $! >" +
      dir + "/" + name + ".pid";
    EXPECT_EQ(0, system(cmd.c_str()));
    // Waits at most 1200 times 25 ms, which is 30 seconds, for the port file. Its appearance also
    // means that the socket is already bound and listening.
    for (int i = 0; i < 1200 && !plTesting::Exists(portFile); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return plPruvo::CleanString(plTesting::ReadFile(portFile));
  }
  // Runs once after the last test of the suite. The results are ignored because a test that was
  // skipped or filtered out leaves no pid file behind.
  static void TearDownTestSuite()
  {
    std::string dir = plTesting::Cwd();
    system(("kill $(cat " + dir + "/http.pid) 2>/dev/null").c_str());
    system(("kill $(cat " + dir + "/https.pid) 2>/dev/null").c_str());
  }
};

// Needs no server, as only the URL is built. A last path part such as submit.php is dropped
// together with its query, while "/dash" is kept whole as a directory. An empty method and ftp
// both end up as http; https is kept.
TEST_F(plPruvoServer, VersionURL)
{
  struct
  {
    const char* Method;
    const char* Location;
    const char* URL;
  } cases[] = { { "http", "/dash/submit.php?project=X", "http://srv/dash/api/getversion.php" },
                { "", "/dash", "http://srv/dash/api/getversion.php" },
                { "https", "/dash/submit.php", "https://srv/dash/api/getversion.php" },
                { "ftp", "/d/submit.php", "http://srv/d/api/getversion.php" } };
  for (const auto& c : cases) {
    plPruvo pruvo;
    pruvo.SetPruvoConfiguration("DropSite", "srv");
    pruvo.SetPruvoConfiguration("DropMethod", c.Method);
    pruvo.SetPruvoConfiguration("DropLocation", c.Location);
    EXPECT_EQ(c.URL, pruvo.GetPanloVersionURL()) << c.Method << " " << c.Location;
  }
}

// Each row asks the server through a new driver, so no configured value or earlier answer carries
// over to the next row.
TEST_F(plPruvoServer, VersionQuery)
{
  std::string port = Start("http", "");
  ASSERT_FALSE(port.empty());
  struct
  {
    const char* Location;
    // The configured PanloVersion, expected back whenever the query yields no usable version.
    const char* Fallback;
    const char* Version;
    // Whether test output may be compressed, which depends on the version found: the rows expect
    // it for 1.6 and 1.7, but not for 1.5.9, an empty version or the text "fb".
    bool Compress;
  } cases[] = {
    { "/v16/submit.php?project=X", "", "1.6", true },
    { "/v159/submit.php", "", "1.5.9", false },
    { "/none/submit.php", "1.7", "1.7", true }, // a 404 takes the configured version
    { "/none/submit.php", "", "", false },
    { "/hop", "", "1.6", true },    // a redirect within http is followed
    { "/file", "", "", false },     // but never to a local file
    { "/loop", "fb", "fb", false }, // nor without end
    { "/big", "1.6", "1.6", true }, // a reply past 4 KiB is no version
  };
  for (const auto& c : cases) {
    plPruvo pruvo;
    // The port is part of the site. No DropMethod is set, so the query goes over http.
    pruvo.SetPruvoConfiguration("DropSite", ("127.0.0.1:" + port).c_str());
    pruvo.SetPruvoConfiguration("DropLocation", c.Location);
    pruvo.SetPruvoConfiguration("PanloVersion", c.Fallback);
    EXPECT_EQ(c.Version, pruvo.GetPanloVersion()) << c.Location;
    EXPECT_EQ(c.Compress, pruvo.ShouldCompressTestOutput()) << c.Location;
  }
}

TEST_F(plPruvoServer, HttpsVerifiesTheServer)
{
  std::string dir = plTesting::Cwd();
  // Makes a self-signed certificate for the address the test connects to, valid for one day, with
  // an unencrypted key so that the server can load it without a prompt.
  std::string gen =
    "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + dir +
    "/key.pem -out " + dir + "/cert.pem >/dev/null 2>&1";
  // Without a working openssl there is no TLS server to test against, so the test is skipped and
  // not failed.
  if (system(gen.c_str()) != 0) {
    GTEST_SKIP() << "openssl cannot make a certificate";
  }
  // The two extra arguments make the script wrap its socket in TLS.
  std::string port = Start("https", dir + "/cert.pem " + dir + "/key.pem");
  ASSERT_FALSE(port.empty());
  plPruvo pruvo;
  pruvo.SetPruvoConfiguration("DropMethod", "https");
  pruvo.SetPruvoConfiguration("DropSite", ("127.0.0.1:" + port).c_str());
  pruvo.SetPruvoConfiguration("DropLocation", "/v16/submit.php");
  // The server would answer 1.6 at this location, so a fallback with a different text shows
  // whether the reply was used.
  pruvo.SetPruvoConfiguration("PanloVersion", "untrusted");
  // The self-signed certificate is not trusted, so the answer is never read.
  EXPECT_EQ("untrusted", pruvo.GetPanloVersion());
  std::string response;
  // Plain http sent to the TLS port gets no valid HTTP answer, and HTTPRequest must report that
  // with a nonzero result.
  EXPECT_NE(0,
            plPruvo::HTTPRequest("http://127.0.0.1:" + port + "/v16/api/getversion.php",
                                 plPruvo::HTTP_GET,
                                 response,
                                 "",
                                 "",
                                 3));
}

} // namespace
