// Child processes of the test driver: the progress dots and size lines of a build command,
// NUL bytes in its output, the exit value rules of a plain command, its time-out, and the
// time-out a test command gets.
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoScriptHandler.h"
#include "hosys/Process.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <cstdlib>

namespace {

// A driver that shows the handlers' output and counts what its build commands print.
struct Driver
{
  plPruvo Pruvo;
  std::ostringstream Out, Err;
  Driver()
  {
    Pruvo.SetStreams(&Out, &Err);
    // The refused --build-and-test ends the run right after the options set the verbosity.
    std::vector<std::string> args = { "pruvo", "-VV", "--build-and-test" };
    Pruvo.Run(args);
    Out.str("");
    Err.str("");
  }
};

TEST(plPruvoProcess, BuildCommandProgress)
{
  if (const char* bin = std::getenv("PL_BIN")) {
    plSystemTools::FindExecutableDirectory((std::string(bin) + "/pruvo").c_str());
  }
  struct
  {
    int Bytes;
    const char* Dots;
    const char* SizeLines;
    const char* Closing;
  } cases[] = { { 1025, "..", "", " Size of output: 1K\n" },
                { 51200,
                  "..................................................",
                  "  Size: 51K\n",
                  " Size of output: 50K\n" } };
  for (const auto& c : cases) {
    Driver d;
    std::string output;
    int ret = -1;
    std::ostringstream log;
    std::string cmd = "head -c " + std::to_string(c.Bytes) + " /dev/zero";
    EXPECT_EQ(plsysProcessState::Exited,
              d.Pruvo.RunMakeCommand(cmd.c_str(), &output, &ret, nullptr, 0, &log));
    EXPECT_EQ(0, ret);
    EXPECT_EQ(std::string(c.Bytes, '\n'), output) << "NUL bytes arrive as line feeds";
    EXPECT_EQ(std::string(c.Bytes, '\n'), log.str());
    std::string out = d.Out.str();
    std::string dots;
    for (char ch : out) {
      if (ch == '.') {
        dots += ch;
      }
    }
    EXPECT_EQ(std::string(c.Dots) + ".", dots) << "(one more in the header line)";
    EXPECT_NE(std::string::npos, out.find(c.SizeLines)) << out.substr(0, 200);
    EXPECT_NE(std::string::npos, out.find(c.Closing));
  }
  Driver d;
  std::string untouched = "kept";
  int ret = 7;
  EXPECT_EQ(0, d.Pruvo.RunMakeCommand("   ", &untouched, &ret, nullptr, 0, nullptr));
  EXPECT_EQ("kept", untouched);
}

TEST(plPruvoProcess, PlainCommand)
{
  plPruvo pruvo;
  std::ostringstream out, err;
  pruvo.SetStreams(&out, &err);
  std::string o = "x", e = "y";
  EXPECT_FALSE(pruvo.RunCommand(" ", &o, &e));
  EXPECT_EQ("x", o);
  int ret = 0;
  EXPECT_TRUE(pruvo.RunCommand("sh -c 'echo out; echo err >&2; exit 3'", &o, &e, &ret));
  EXPECT_EQ(3, ret);
  EXPECT_EQ("out\n", o);
  EXPECT_EQ("err\n", e);
  EXPECT_FALSE(pruvo.RunCommand("sh -c 'exit 3'", &o, &e));
  EXPECT_FALSE(pruvo.RunCommand("sleep 30", &o, &e, nullptr, nullptr, 0.2));
  EXPECT_EQ("Process terminated due to timeout\n", e);
  EXPECT_EQ("Process terminated due to timeout\n\n", err.str());
}

// A script handler with a set time budget.
class Budget : public plPruvoScriptHandler
{
public:
  explicit Budget(double left)
    : Left(left)
  {
  }
  double GetRemainingTimeAllowed() override { return this->Left; }
  double Left;
};

TEST(plPruvoProcess, TestTimeOut)
{
  struct
  {
    double Left;
    double KeyTimeOut;
    double TestTimeOut;
    const char* Logged;
  } cases[] = { { 1e7, 0, 0, "9.99988e+06" },
                { 100, 0, 0, "1" },
                { 1e7, 30, 0, "30" },
                { 1e7, 30, 5, "5" },
                { 200, 0, 500, "80" } };
  for (const auto& c : cases) {
    Driver d;
    d.Pruvo.ReplaceHandler("script", std::unique_ptr<plPruvoGenericHandler>(new Budget(c.Left)));
    d.Pruvo.SetTimeOut(c.KeyTimeOut);
    std::string output;
    int ret = -1;
    EXPECT_EQ(
      plsysProcessState::Exited,
      d.Pruvo.RunTest(
        { "/bin/sh", "-c", "exit 4", nullptr }, &output, &ret, nullptr, c.TestTimeOut, nullptr));
    EXPECT_EQ(4, ret);
    EXPECT_NE(std::string::npos,
              d.Out.str().find(std::string("Test timeout computed to be: ") + c.Logged + "\n"))
      << d.Out.str();
  }
}

} // namespace
