// The manifest reader's test properties: what each SET_TESTS_PROPERTIES key makes of its value,
// and which tests a call reaches.
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoTestHandler.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Props = plPruvoTestHandler::plPruvoTestProperties;

std::string Joined(const std::vector<std::string>& items)
{
  std::string out;
  for (const std::string& i : items) {
    out += (out.empty() ? "" : ",") + i;
  }
  return out;
}

struct PropertyCase
{
  const char* Key;
  const char* Value;
  std::function<std::string(const Props&)> Show;
  const char* Expected;
};

class plPruvoTestManifestTest : public plTesting::CoreScratchDirTest
{
protected:
  plPruvoTestManifestTest()
    : plTesting::CoreScratchDirTest("manifesttest")
  {
  }
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(plTesting::CoreScratchDirTest::SetUp());
    this->Handler.SetTestDriver(&this->Driver);
    for (const char* name : { "a", "b", "a" }) {
      this->Handler.AddTest({ name, "run" });
    }
  }
  plPruvo Driver;
  plPruvoTestHandler Handler;
};

TEST_F(plPruvoTestManifestTest, EachKeyReadsItsValue)
{
  auto number = [](double d) {
    std::ostringstream s;
    s << d;
    return s.str();
  };
  PropertyCase cases[] = {
    { "WILL_FAIL", "yes", [](const Props& p) { return std::to_string(p.WillFail); }, "1" },
    { "RESOURCE_LOCK",
      "db;net;db",
      [](const Props& p) {
        return Joined({ p.ResourceLocks.begin(), p.ResourceLocks.end() });
      },
      "db,net" },
    { "TIMEOUT",
      "2.5",
      [number](const Props& p) { return number(p.Timeout) + " " + std::to_string(p.TimeoutSet); },
      "2.5 1" },
    // A timeout of 0 given on purpose still counts as set.
    { "TIMEOUT",
      "0",
      [number](const Props& p) { return number(p.Timeout) + " " + std::to_string(p.TimeoutSet); },
      "0 1" },
    { "COST", "3.5s", [number](const Props& p) { return number(p.Cost); }, "3.5" },
    { "COST", "slow", [number](const Props& p) { return number(p.Cost); }, "0" },
    { "RUN_SERIAL", "ON", [](const Props& p) { return std::to_string(p.RunSerial); }, "1" },
    { "RUN_SERIAL", "OFF", [](const Props& p) { return std::to_string(p.RunSerial); }, "0" },
    { "PROCESSORS", "4", [](const Props& p) { return std::to_string(p.Processors); }, "4" },
    { "PROCESSORS", "0", [](const Props& p) { return std::to_string(p.Processors); }, "1" },
    { "PROCESSORS", "-2", [](const Props& p) { return std::to_string(p.Processors); }, "1" },
    { "DEPENDS", "x;y", [](const Props& p) { return Joined(p.Depends); }, "x,y" },
    { "LABELS", "fast;net", [](const Props& p) { return Joined(p.Labels); }, "fast,net" },
    { "ENVIRONMENT", "A=1;B=2", [](const Props& p) { return Joined(p.Environment); }, "A=1,B=2" },
    { "REQUIRED_FILES", "f1;f2", [](const Props& p) { return Joined(p.RequiredFiles); }, "f1,f2" },
    { "ATTACHED_FILES", "log", [](const Props& p) { return Joined(p.AttachedFiles); }, "log" },
    { "ATTACHED_FILES_ON_FAIL",
      "core",
      [](const Props& p) { return Joined(p.AttachedFilesOnFail); },
      "core" },
    { "MEASUREMENT",
      "speed=3",
      [](const Props& p) {
        return p.Measurements.count("speed") ? p.Measurements.at("speed") : "";
      },
      "3" },
    { "MEASUREMENT",
      "flag",
      [](const Props& p) { return p.Measurements.count("flag") ? p.Measurements.at("flag") : ""; },
      "1" },
    { "WORKING_DIRECTORY", "/w", [](const Props& p) { return p.WorkingDirectory; }, "/w" },
    { "FAIL_REGULAR_EXPRESSION",
      "err;^fatal",
      [](const Props& p) {
        std::vector<std::string> items;
        for (const auto& r : p.FailRegularExpressions) {
          plsys::RegularExpression compiled = r.first;
          items.push_back(r.second + (compiled.find("fatal: disk") ? "+" : "-"));
        }
        return Joined(items);
      },
      "err-,^fatal+" },
    { "PASS_REGULAR_EXPRESSION",
      "ok",
      [](const Props& p) { return std::to_string(p.PassRegularExpressions.size()); },
      "1" },
  };
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + " " + c.Value);
    plPruvoTestHandler handler;
    handler.SetTestDriver(&this->Driver);
    handler.AddTest({ "t", "run" });
    ASSERT_TRUE(handler.SetTestsProperties({ "t", "PROPERTIES", c.Key, c.Value }));
    EXPECT_EQ(c.Expected, c.Show(handler.TestRecords[0]));
  }
}

TEST_F(plPruvoTestManifestTest, ACallReachesEveryTestOfItsNames)
{
  // Every test of a name, the two of "a" too; pairs in order; a key without value is left.
  ASSERT_TRUE(this->Handler.SetTestsProperties(
    { "a", "missing", "PROPERTIES", "COST", "2", "LABELS", "x", "PROCESSORS" }));
  const auto& r = this->Handler.TestRecords;
  ASSERT_EQ(3u, r.size());
  for (size_t i : { 0u, 2u }) {
    EXPECT_EQ(2.0f, r[i].Cost);
    EXPECT_EQ("x", Joined(r[i].Labels));
    EXPECT_EQ(1, r[i].Processors);
  }
  EXPECT_EQ(0.0f, r[1].Cost);
  EXPECT_TRUE(r[1].Labels.empty());
  // Without the PROPERTIES word the call is refused and nothing changes.
  EXPECT_FALSE(this->Handler.SetTestsProperties({ "b", "COST", "5" }));
  EXPECT_EQ(0.0f, r[1].Cost);
  // An unknown key changes nothing.
  ASSERT_TRUE(this->Handler.SetTestsProperties({ "b", "PROPERTIES", "NO_SUCH_KEY", "5" }));
  EXPECT_EQ(0.0f, r[1].Cost);
}

} // namespace
