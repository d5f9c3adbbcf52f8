// The build-log scanner run for several builds in a row on one build handler, as the fuzz
// target and a driver that builds more than once do: each scan starts from nothing, so the
// errors of a later build carry only that build's lines as their context.
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoBuildHandler.h"
#include "plTestSupport.h"

#include <sstream>
#include <string>

namespace {

class plPruvoBuildLogScannerTest : public plTesting::CoreScratchDirTest
{
protected:
  plPruvoBuildLogScannerTest()
    : plTesting::CoreScratchDirTest("scantest")
  {
  }

  // One real build step (a command that prints nothing) compiles the built-in patterns that
  // the scans below use.
  plPruvoBuildHandler* PreparedHandler()
  {
    EXPECT_TRUE(plTesting::WriteFile(this->Work + "/PruvoConfiguration.ini",
                                     "SourceDirectory: " + this->Work +
                                       "/src\nBuildDirectory: " + this->Work +
                                       "\nMakeCommand: true\nSite: s\nBuildName: b\n"));
    this->Pruvo.SetStreams(&this->Sink, &this->Sink);
    this->Pruvo.SetProduceXML(true);
    EXPECT_EQ(1, this->Pruvo.Initialize(this->Work.c_str(), nullptr));
    auto* handler = static_cast<plPruvoBuildHandler*>(this->Pruvo.GetHandler("build"));
    EXPECT_EQ(0, handler->ProcessHandler());
    return handler;
  }

  // Scans the output as one build and answers the entries as Build.xml holds them.
  std::string Scan(plPruvoBuildHandler* handler, std::string output)
  {
    handler->StartScan();
    handler->ScanOutput(&output[0], output.size(), false, this->Sink);
    handler->EndScan(this->Sink);
    std::ostringstream xml;
    handler->WriteScannedEntries(xml);
    return xml.str();
  }

  std::ostringstream Sink;
  plPruvo Pruvo;
};

TEST_F(plPruvoBuildLogScannerTest, EachScanStartsWithoutTheEarlierBuild)
{
  struct
  {
    const char* Label;
    const char* FirstBuild;
  } const cases[] = {
    { "lines without an error wait as context", "first build line 1\nfirst build line 2\n" },
    { "a last line without a line end", "first build line 1\nfirst build line 2" },
    { "an error still taking its post-context", "x.c:1: error: first\nfirst build line 1\n" },
    { "a full post-context, then context",
      "x.c:1: error: first\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n"
      "first build line 1\n" },
  };
  plPruvoBuildHandler* handler = this->PreparedHandler();
  ASSERT_NE(handler, nullptr);
  // The file named by the error is not below the source directory, so it stays a full path.
  std::string const want = "\t<Error>\n"
                           "\t\t<BuildLogLine>2</BuildLogLine>\n"
                           "\t\t<Text>foo.c:3: error: bad\n</Text>\n"
                           "\t\t<SourceFile>" +
    this->Work +
    "/foo.c</SourceFile>\n"
    "\t\t<SourceLineNumber>3</SourceLineNumber>\n"
    "\t\t<PreContext>second build line\n</PreContext>\n"
    "\t\t<PostContext></PostContext>\n"
    "\t\t<RepeatCount>0</RepeatCount>\n"
    "</Error>\n\n\n";
  for (const auto& c : cases) {
    this->Scan(handler, c.FirstBuild);
    EXPECT_EQ(this->Scan(handler, "second build line\nfoo.c:3: error: bad\n"), want) << c.Label;
    EXPECT_EQ(handler->GetTotalErrors(), 1) << c.Label;
    EXPECT_EQ(handler->GetTotalWarnings(), 0) << c.Label;
  }
}

} // namespace
