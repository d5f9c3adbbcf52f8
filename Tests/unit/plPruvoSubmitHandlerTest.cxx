// The text rules of the submission step, one table each: how a dashboard reply is judged, how
// remote names are escaped for a query, an FTP path and a file name, and how the drop-site
// secrets are scrubbed from every logged text; and the copy that stays in its drop directory.
#include "Pruvo/plPruvoSubmitHandler.h"
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoSubmitSecrets.h"
#include "hosys/SystemTools.h"
#include "plTestSupport.h"

#include <sstream>

namespace {

struct ReplyCase
{
  const char* Reply;
  int Result;
  const char* Shown; // a line the step prints for it, or "" for none
};

TEST(plPruvoSubmitHandler, ParseResponse)
{
  const ReplyCase cases[] = {
    { "<panlo version=\"1.8\"><status>OK</status><message>fine</message></panlo>", 0, "" },
    { "<panlo><status>success</status></panlo>", 0, "" },
    // An OK status is believed, whatever the message says.
    { "<panlo><status>OK</status><message>0 errors, no warning</message></panlo>", 0, "" },
    { "<panlo><status>warning</status><message>late</message></panlo>",
      2,
      "   Submission failed: late" },
    { "<panlo><status>ERROR</status><message>Checksum failed for file.</message></panlo>",
      2,
      "   Submission failed: Checksum failed for file." },
    { "<panlo><status>odd</status></panlo>", 2, "   Submission failed: " },
    // Malformed after an OK status: read as plain text.
    { "<panlo><status>OK</status><message>an error", 2, "   Server Response:" },
    { "File uploaded", 0, "" },
    { "Warning: the disk is nearly full", 1, "   Server Response:" },
    { "<html>Internal Error</html>", 2, "   Server Response:" },
  };
  for (const ReplyCase& c : cases) {
    plPruvo driver;
    std::ostringstream out;
    std::ostringstream err;
    driver.SetStreams(&out, &err);
    std::string logName = plTesting::Cwd() + "/reply.log";
    driver.SetOutputLogFileName(logName.c_str());
    plPruvoSubmitHandler handler;
    handler.SetTestDriver(&driver);
    EXPECT_EQ(c.Result, handler.ParseResponse(c.Reply)) << c.Reply;
    driver.SetOutputLogFileName(nullptr);
    std::string log = plTesting::ReadFile(logName);
    if (*c.Shown) {
      EXPECT_NE(std::string::npos, log.find(c.Shown)) << c.Reply << "\n" << log;
    } else {
      EXPECT_EQ(std::string::npos, log.find("   Submission failed: ")) << c.Reply;
      EXPECT_EQ(std::string::npos, log.find("   Server Response:")) << c.Reply;
    }
  }
}

TEST(plPruvoSubmitHandler, Escaping)
{
  struct Case
  {
    const char* Name;
    const char* Query;
    const char* Path;
    const char* File;
  };
  const Case cases[] = {
    { "s___b___20260101-1200-Nightly___XML___Test.xml",
      "s___b___20260101-1200-Nightly___XML___Test.xml",
      "s___b___20260101-1200-Nightly___XML___Test.xml",
      "s___b___20260101-1200-Nightly___XML___Test.xml" },
    { "my site", "my%20site", "my%20site", "my_site" },
    { "x/../y", "x%2F..%2Fy", "x_.._y", "x_.._y" },
    { "a+b=c&d?e%f\\g", "a%2Bb%3Dc%26d%3Fe%25f%5Cg", "a%2Bb%3Dc%26d%3Fe%25f%5Cg", "a+b_c_d_e_f_g" },
    { "q#r;s:t@u", "q#r;s:t@u", "q%23r%3Bs%3At%40u", "q_r_s_t_u" },
    { "$(rm -rf) `x`", "$(rm%20-rf)%20`x`", "%24%28rm%20-rf%29%20%60x%60", "__rm_-rf___x_" },
    { "\xc3\xa9\n", "\xc3\xa9\n", "%C3%A9%0A", "___" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Query, plPruvoSubmitHandler::EscapeForQuery(c.Name)) << c.Name;
    EXPECT_EQ(c.Path, plPruvoSubmitHandler::EscapeForFtpPath(c.Name)) << c.Name;
    EXPECT_EQ(c.File, plPruvoSubmitHandler::FileNameSafe(c.Name)) << c.Name;
  }
}

TEST(plPruvoSubmitHandler, ScrubsSecrets)
{
  plPruvoSubmitSecrets secrets;
  secrets.AddLogin("user", "p@ss/w#rd");
  secrets.AddCredentials("proxy:pw9");
  secrets.AddURL("http://tu:tp77@trigger.example/cgi?x=1");
  struct Case
  {
    const char* Text;
    const char* Scrubbed;
  };
  const Case cases[] = {
    { "nothing secret here\n", "nothing secret here\n" },
    { "> PASS p@ss/w#rd\r\n< 230 ok\r\n", "> PASS ******\r\n< 230 ok\r\n" },
    { "> USER someone\r\n", "> USER ******\r\n" },
    // Base64 of "user:p@ss/w#rd" in a header, and the header line itself.
    { "Authorization: Basic dXNlcjpwQHNzL3cjcmQ=\r\nHost: h\r\n",
      "Authorization: ******\r\nHost: h\r\n" },
    { "Proxy-Authorization: Basic cHJveHk6cHc5\r\n", "Proxy-Authorization: ******\r\n" },
    { "echoed dXNlcjpwQHNzL3cjcmQ= back", "echoed ****** back" },
    { "the password p@ss/w#rd twice p@ss/w#rd", "the password ****** twice ******" },
    { "proxy said pw9 and tp77", "proxy said ****** and ******" },
    { "Trigger url: http://tu:tp77@trigger.example/cgi?x=1&xmlfile=a",
      "Trigger url: http://******@trigger.example/cgi?x=1&xmlfile=a" },
    { "ftp://anyone:else@host/x and https://me@host:8443/y",
      "ftp://******@host/x and https://******@host:8443/y" },
    // An at sign in the path or the query is no login.
    { "http://host/a@b?c=d@e", "http://host/a@b?c=d@e" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Scrubbed, secrets.Scrub(c.Text)) << c.Text;
  }
}

// A set entry holding ".." cannot lead a copy out of the drop directory: that file is refused,
// the others are copied, and no DONE marker claims the set complete.
TEST(plPruvoSubmitHandler, CopyStaysInTheDropDirectory)
{
  std::string home = plTesting::Cwd();
  std::string tree = home + "/copy/tree";
  ASSERT_TRUE(plsys::SystemTools::MakeDirectory((tree + "/Testing/T").c_str()));
  ASSERT_TRUE(plTesting::WriteFile(tree + "/Testing/T/Test.xml", "<t/>"));
  // The local name of "../../../out.xml" is the file beside the tree; its remote name leads
  // from the drop directory into the tree.
  ASSERT_TRUE(plTesting::WriteFile(home + "/copy/out.xml", "<escape/>"));
  ASSERT_EQ(0, plsys::SystemTools::ChangeDirectory(tree.c_str()));
  plPruvo driver;
  std::ostringstream out;
  std::ostringstream err;
  driver.SetStreams(&out, &err);
  plPruvoSubmitHandler handler;
  handler.SetTestDriver(&driver);
  EXPECT_FALSE(
    handler.SubmitUsingCP("Testing/T", { "../../../out.xml", "Test.xml" }, "p___", "drop"));
  plsys::SystemTools::ChangeDirectory(home.c_str());
  EXPECT_TRUE(plTesting::Exists(tree + "/drop/p___Test.xml"));
  EXPECT_FALSE(plTesting::Exists(tree + "/out.xml"));
  EXPECT_FALSE(plTesting::Exists(tree + "/drop/p___DONE"));
  EXPECT_NE(std::string::npos, err.str().find("outside the drop location")) << err.str();
}

} // namespace
