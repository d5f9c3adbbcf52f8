// The step sequence of the test driver with test-double handlers: order, the Continuous
// stop, the 120-second rule and the error bits; a result-file header from a double step,
// checked against what the machine itself reports; the tag under APPEND; the next-day stop
// in a zone with a half-hour offset.
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoGenericHandler.h"
#include "Pruvo/plPruvoScriptHandler.h"
#include "plGeneratedFileStream.h"
#include "plSystemTools.h"
#include "plTestSupport.h"
#include "plXMLParser.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>

namespace {

// A step that records its name and answers a given result.
class RecordingHandler : public plPruvoGenericHandler
{
public:
  // The journal is held by reference and shared by all step handlers of one driver, so the names
  // in it stand in the order in which the steps ran. It must outlive every call of ProcessHandler.
  RecordingHandler(std::string name, std::string& journal, int result)
    : Name(std::move(name))
    , Journal(journal)
    , Result(result)
  {
  }
  const char* GetNameOfClass() override { return "RecordingHandler"; }
  int ProcessHandler() override
  {
    // The trailing space separates the names; the expected strings in the table therefore end with
    // a space too.
    this->Journal += this->Name + " ";
    return this->Result;
  }

private:
  std::string Name;
  std::string& Journal;
  int Result;
};

// A script handler whose time budget the test sets.
class BudgetScriptHandler : public plPruvoScriptHandler
{
public:
  explicit BudgetScriptHandler(double left)
    : Left(left)
  {
  }
  // Replaces the computed time with a fixed one, so the time rule can be tested right at its limit
  // without waiting.
  double GetRemainingTimeAllowed() override { return this->Left; }

private:
  double Left;
};

// One run of the driver: the parts asked for, the model, the time left and the handler results go
// in; the steps run and the error bits come out.
struct StepCase
{
  const char* Label;
  const char* Parts; // ";"-list given to SetTest
  // Passed to SetTestModel; the rows labelled continuous use 2.
  int Model;
  double TimeLeft;
  std::map<std::string, int> Results; // handler results other than 0
  const char* Ran;
  // The expected return value of ProcessTests, with one bit for each failed step. The bits do not
  // follow the running order: coverage runs before memcheck but has 0x20, while build and memcheck
  // together make 0x14.
  int Bits;
};

// All seven steps are replaced by recording handlers, so no real update, build or submission takes
// place and only the sequencing of the driver is tested.
TEST(plPruvoSteps, OrderTimeRuleAndErrorBits)
{
  const char* steps[] = {
    "update", "configure", "build", "test", "coverage", "memcheck", "submit"
  };
  // In the continuous rows the update result decides. 0 means nothing changed and ends the run, 3
  // means there were updates and the tests follow, and -1 sets bit 0x01 but lets the build go on.
  // The time limit is strict, so 120 seconds are too few and 121 are enough. The submission is
  // exempt and still runs with 100 seconds left.
  StepCase cases[] = {
    { "no part: only the tests", "", 0, 1e7, {}, "test ", 0 },
    { "all parts in order",
      "all",
      0,
      1e7,
      {},
      "update configure build test coverage memcheck submit ",
      0 },
    { "build and memcheck fail",
      "all",
      0,
      1e7,
      { { "build", -1 }, { "memcheck", -2 } },
      "update configure build test coverage memcheck submit ",
      0x14 },
    { "coverage alone fails", "Coverage", 0, 1e7, { { "coverage", -1 } }, "coverage ", 0x20 },
    { "every bit",
      "all",
      0,
      1e7,
      { { "update", -1 },
        { "configure", -1 },
        { "build", -1 },
        { "test", -1 },
        { "coverage", -1 },
        { "memcheck", -1 },
        { "submit", -1 } },
      "update configure build test coverage memcheck submit ",
      0x7F },
    { "continuous without updates stops", "all", 2, 1e7, {}, "update ", 0 },
    { "continuous without the update part", "Test;Submit", 2, 1e7, {}, "", 0 },
    { "continuous with a failed update goes on",
      "Update;Build",
      2,
      1e7,
      { { "update", -1 } },
      "update build ",
      0x01 },
    { "continuous with updates", "Update;Test", 2, 1e7, { { "update", 3 } }, "update test ", 0 },
    { "100 s left: only the submission", "all", 0, 100, {}, "submit ", 0 },
    { "120 s left is not enough", "Test", 0, 120, {}, "", 0 },
    { "121 s left is enough", "Test", 0, 121, {}, "test ", 0 },
  };
  for (const StepCase& c : cases) {
    plPruvo pruvo;
    std::string journal;
    for (const char* s : steps) {
      // Steps missing from Results answer 0, so a row lists only the results that matter to it.
      auto it = c.Results.find(s);
      pruvo.ReplaceHandler(s,
                           std::unique_ptr<plPruvoGenericHandler>(new RecordingHandler(
                             s, journal, it == c.Results.end() ? 0 : it->second)));
    }
    // The time left comes from the script handler, so this one has to be in place before
    // ProcessTests runs.
    pruvo.ReplaceHandler(
      "script", std::unique_ptr<plPruvoGenericHandler>(new BudgetScriptHandler(c.TimeLeft)));
    std::vector<std::string> parts;
    // An empty list gives no parts, so SetTest is not called and the driver falls back on its
    // default, the tests alone.
    plSystemTools::ExpandListArgument(c.Parts, parts);
    for (const std::string& p : parts) {
      ASSERT_TRUE(pruvo.SetTest(p.c_str())) << p;
    }
    pruvo.SetTestModel(c.Model);
    std::ostringstream out, err;
    pruvo.SetStreams(&out, &err);
    EXPECT_EQ(c.Bits, pruvo.ProcessTests()) << c.Label;
    EXPECT_EQ(c.Ran, journal) << c.Label;
    // The message appears once however many steps failed, and a run without error bits leaves the
    // error stream empty.
    EXPECT_EQ(c.Bits ? "Errors while running Pruvo\n" : "", err.str()) << c.Label;
  }
}

// A build step that writes the header and the end of a result file.
class HeaderHandler : public plPruvoGenericHandler
{
public:
  const char* GetNameOfClass() override { return "HeaderHandler"; }
  int ProcessHandler() override
  {
    plGeneratedFileStream xml;
    // Opens the result file of the build part; if that fails there is no stream to write to, and
    // the step reports an error.
    if (!this->StartResultingXML(plPruvo::PartBuild, "Build", xml)) {
      return -1;
    }
    // StartXML writes the declaration and opens the Site element, and EndXML closes it. With
    // nothing in between, the file is just the header under test.
    this->TestDriver->StartXML(xml, this->AppendMode);
    this->TestDriver->EndXML(xml);
    return 0;
  }
};

// Collects the attributes of the Site element.
class SiteReader : public plXMLParser
{
public:
  std::map<std::string, std::string> Attributes;

protected:
  void StartElement(const char* name, const char** atts) override
  {
    if (std::string(name) == "Site") {
      // The parser passes names and values in turn, ended by a null pointer, so the loop moves on
      // by two. The values arrive with their entities already resolved.
      for (const char** a = atts; *a; a += 2) {
        this->Attributes[a[0]] = a[1];
      }
    }
  }
  // The base class requires this method, but the attributes are complete once the element starts.
  void EndElement(const char*) override {}
};

// Runs a shell command and strips the white space around its output, so that the final line feed
// does not spoil a comparison.
std::string Trimmed(const std::string& command)
{
  return plPruvo::CleanString(plTesting::Capture(command));
}

// Writes a real result file through the build step, then checks it twice: the fixed start as exact
// text, and the facts about the machine as parsed attributes against what system commands report.
TEST(plPruvoSteps, HeaderFactsAreTheMachines)
{
  std::string dir = plTesting::Cwd();
  // A kstat on the PATH would leave its mark: the facts must come from /proc and sysconf.
  ASSERT_EQ(0, system(("mkdir -p " + dir + "/bin").c_str()));
  ASSERT_TRUE(plTesting::WriteFile(dir + "/bin/kstat", "#!/bin/sh\ntouch " + dir + "/kstat-ran\n"));
  ASSERT_EQ(0, system(("chmod +x " + dir + "/bin/kstat").c_str()));
  std::string path = dir + "/bin:" + std::getenv("PATH");
  // The new directory comes first, so this kstat would win over one installed on the system, while
  // the commands used below are still found through the old entries.
  setenv("PATH", path.c_str(), 1);
  // The site and build names hold characters that XML must escape, so the header check covers that
  // as well.
  ASSERT_TRUE(plTesting::WriteFile(dir + "/PruvoConfiguration.ini",
                                   "Site: s<1>\nBuildName: b&\"2\"\nCompiler: /usr/bin/c++\n"));
  plPruvo pruvo;
  std::ostringstream out, err;
  pruvo.SetStreams(&out, &err);
  // The handler has to be replaced before ExecuteHandler looks it up by name.
  pruvo.ReplaceHandler("build", std::unique_ptr<plPruvoGenericHandler>(new HeaderHandler));
  pruvo.SetProduceXML(true);
  ASSERT_EQ(1, pruvo.Initialize(dir.c_str(), nullptr));
  ASSERT_EQ(0, pruvo.ExecuteHandler("build"));
  // Starting the result file also registers it for submission, exactly once.
  ASSERT_EQ(1u, pruvo.GetPart(plPruvo::PartBuild).SubmitFiles.size());
  // The directory is named after the tag, which exists only after Initialize.
  std::string file = dir + "/Testing/" + pruvo.GetCurrentTag() + "/Build.xml";
  std::string text = plTesting::ReadFile(file);
  // A position of 0 means that the file begins with this text. It stops at the opening quote of
  // OSName, since the values from there on differ between machines.
  EXPECT_EQ(0u,
            text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Site BuildName=\"b&amp;&quot;2&quot;\"\n"
                      "\tBuildStamp=\"" +
                      pruvo.GetCurrentTag() +
                      "-Experimental\"\n"
                      "\tName=\"s&lt;1&gt;\"\n"
                      "\tGenerator=\"pruvo-2.8.4\"\n"
                      "\tCompilerName=\"/usr/bin/c++\"\n"
                      "\tOSName=\""))
    << text;
  EXPECT_NE(std::string::npos, text.find("\"\n>\n</Site>\n")) << text;
  SiteReader reader;
  ASSERT_EQ(1, reader.ParseFile(file.c_str())) << text;
  std::map<std::string, std::string>& a = reader.Attributes;
  const char* cpu = "/proc/cpuinfo";
  // Returns the value of the first matching line in /proc/cpuinfo. The key must fill the whole
  // field up to the padding, so "model" does not match "model name". A key that the machine lacks
  // gives an empty string, which becomes 0 where a number is wanted.
  auto cpuKey = [&](const char* key) {
    return Trimmed(std::string("awk -F': *' '$1 ~ /^") + key + "[ \\t]*$/ {print $2; exit}' " +
                   cpu);
  };
  long long pages = std::atoll(Trimmed("getconf _PHYS_PAGES").c_str());
  long long pageSize = std::atoll(Trimmed("getconf PAGE_SIZE").c_str());
  // The memory size in MiB, computed in long long because the byte count does not fit in 32 bits.
  // For example, 4194304 pages of 4096 bytes give 16384.
  long long physical = pages * pageSize / (1024 * 1024);
  long long swapKB = std::atoll(Trimmed("awk '/^SwapTotal:/ {print $2}' /proc/meminfo").c_str());
  unsigned logical = static_cast<unsigned>(std::atoi(Trimmed("getconf _NPROCESSORS_ONLN").c_str()));
  // paste joins each pair of id lines into one, and sort -u keeps one line for each distinct pair.
  // Two threads of the same core share both ids and so count once.
  unsigned cores = static_cast<unsigned>(std::atoi(
    Trimmed("grep -E '^(physical id|core id)' /proc/cpuinfo | paste - - | sort -u | wc -l")
      .c_str()));
  // Some machines list no such ids. Each logical processor then counts as a core, which also keeps
  // the division below from dividing by zero.
  if (cores == 0) {
    cores = logical;
  }
  std::string vendor = cpuKey("vendor_id");
  // For any vendor other than the two named, the reported VendorID is compared with itself and so
  // accepted as it stands. The cache size is read up to its unit, so "512 KB" becomes 512. The
  // virtual memory is the physical memory plus the swap space, which is converted from KiB to MiB
  // first.
  std::map<std::string, std::string> want = {
    { "OSName", Trimmed("uname -s") },
    { "Hostname", Trimmed("uname -n") },
    { "OSRelease", Trimmed("uname -r") },
    { "OSVersion", Trimmed("uname -v") },
    { "OSPlatform", Trimmed("uname -m") },
    { "Is64Bits", sizeof(void*) == 8 ? "1" : "0" },
    { "VendorString", vendor },
    { "VendorID",
      vendor == "GenuineIntel"     ? "Intel Corporation"
        : vendor == "AuthenticAMD" ? "Advanced Micro Devices"
                                   : a["VendorID"] },
    { "FamilyID", std::to_string(std::atoi(cpuKey("cpu family").c_str())) },
    { "ModelID", std::to_string(std::atoi(cpuKey("model").c_str())) },
    { "ProcessorCacheSize", std::to_string(std::atoi(cpuKey("cache size").c_str())) },
    { "NumberOfLogicalCPU", std::to_string(logical) },
    { "NumberOfPhysicalCPU", std::to_string(cores) },
    { "LogicalProcessorsPerPhysical", std::to_string(logical / cores) },
    { "TotalPhysicalMemory", std::to_string(physical) },
    { "TotalVirtualMemory", std::to_string(physical + swapKB / 1024) },
  };
  for (const auto& w : want) {
    EXPECT_EQ(w.second, a[w.first]) << w.first;
  }
  double mhz = std::atof(cpuKey("cpu MHz").c_str());
  // The attribute is text with a limited number of digits, so a small relative error is allowed:
  // at 2400 MHz about 0.024. The constant keeps the tolerance above zero on machines that report
  // no clock.
  EXPECT_NEAR(mhz, std::atof(a["ProcessorClockFrequency"].c_str()), mhz * 1e-5 + 1e-6);
  EXPECT_FALSE(plTesting::Exists(dir + "/kstat-ran"));
}

// The tag becomes the name of a directory under Testing, so a first line that is not exactly a
// date, a dash and a time has to be refused.
TEST(plPruvoSteps, AppendNeedsARealTag)
{
  std::string dir = plTesting::Cwd();
  ASSERT_TRUE(plTesting::WriteFile(dir + "/PruvoConfiguration.ini", "Site: s\n"));
  // The start command is opaque to the driver: only its presence and new-tag flag count.
  int startCommand = 0;
  plPruvoStartCommand* command = reinterpret_cast<plPruvoStartCommand*>(&startCommand);
  struct
  {
    // The first line of the TAG file. "2024010-11200" has the right length and characters but the
    // dash is one place early, and "20240101-1200/.." starts with a valid tag, so neither a length
    // check nor a prefix check would be enough.
    const char* FirstLine;
    int Result;
  } cases[] = { { "", 0 },
                { "../../../tmp/x", 0 },
                { "20240101-1200/..", 0 },
                { "2024010-11200", 0 },
                { "20240101-1200", 1 } };
  for (const auto& c : cases) {
    plTesting::WriteFile(dir + "/Testing/TAG", std::string(c.FirstLine) + "\nExperimental\n");
    plPruvo pruvo;
    std::ostringstream out, err;
    pruvo.SetStreams(&out, &err);
    pruvo.SetProduceXML(true);
    // With a command and a false flag the driver has to take up the existing tag and may not make
    // a new one, so an unusable file makes Initialize return 0.
    EXPECT_EQ(c.Result, pruvo.Initialize(dir.c_str(), command, false)) << c.FirstLine;
    EXPECT_EQ(c.Result ? "" : "Cannot read existing TAG file in " + dir + "/Testing\n", err.str())
      << c.FirstLine;
    // A refused line must not remain behind as the current tag.
    EXPECT_EQ(c.Result ? c.FirstLine : "", pruvo.GetCurrentTag());
  }
}

TEST(plPruvoSteps, NextDayStopUsesTheHalfHourOffset)
{
  setenv("TZ", "Asia/Kolkata", 1);
  // Makes the C library read the changed TZ, so that localtime_r below works in the new zone.
  tzset();
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  // The stop time carries no date, so fifteen minutes either way must stay within the same local
  // day. Times before 00:20 or after 23:30 are therefore skipped.
  if (local.tm_hour * 60 + local.tm_min < 20 || local.tm_hour * 60 + local.tm_min > 23 * 60 + 30) {
    GTEST_SKIP() << "too close to midnight in Asia/Kolkata";
  }
  // Fifteen minutes ago in local time has passed; read with +0500 it would lie ahead.
  struct
  {
    int MinutesFromNow;
    bool NextDay;
  } cases[] = { { -15, true }, { 15, false }, { -1, true } };
  // Take 12:00 local time, which is 06:30 UTC. The stop time 11:45 has passed and means the next
  // day, but with an offset of +0500 it would be 06:45 UTC and seem to lie ahead. The row of one
  // minute ago checks the same close to the present.
  for (const auto& c : cases) {
    time_t t = now + c.MinutesFromNow * 60;
    struct tm lt;
    localtime_r(&t, &lt);
    char stop[16];
    // Gives a bare local time such as 11:45:00, without a zone, so the driver has to supply the
    // offset itself.
    strftime(stop, sizeof(stop), "%H:%M:%S", &lt);
    plPruvo pruvo;
    pruvo.SetStopTime(stop);
    EXPECT_EQ(c.NextDay, pruvo.GetNextDayStopTime()) << stop;
  }
  // The zone belongs to the whole process, so it is dropped again and reread for the tests that
  // follow.
  unsetenv("TZ");
  tzset();
}

} // namespace
