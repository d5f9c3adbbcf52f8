// Tests of the dependency record check behind a rescan decision: which recorded dependencies
// stay valid, which objects are deleted so that they are rebuilt, the clearing of
// "depend.make", and the reading of odd record files.
#include "plDepends.h"

#include "plFileTimeComparison.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DependsTest : public plTesting::CoreScratchDirTest
{
protected:
  DependsTest()
    : CoreScratchDirTest("depends")
  {
  }

  std::string P(const std::string& name) const { return this->Work + "/" + name; }

  // Writes the record and checks it; the result of the check.
  bool Check(const std::string& record, plDepends::DependencyMap& valid)
  {
    EXPECT_TRUE(plTesting::WriteFile(this->P("depend.internal"), record));
    EXPECT_TRUE(plTesting::WriteFile(this->P("depend.make"), "old rules\n"));
    plDepends checker;
    checker.SetFileComparison(&this->Times);
    return checker.Check(this->P("depend.make").c_str(), this->P("depend.internal").c_str(), valid);
  }

  const std::string Cleared = "# Empty dependencies file\n"
                              "# This may be replaced when dependencies are built.\n";
  plFileTimeComparison Times;
};

TEST_F(DependsTest, UpToDateRecordFillsTheValidDependencies)
{
  for (const char* f : { "a.o", "a.c", "a.h", "b.c" }) {
    ASSERT_TRUE(plTesting::WriteFile(this->P(f), ""));
  }
  plTesting::SetTimes(this->P("a.c"), 100, 0, 100, 0);
  plTesting::SetTimes(this->P("a.h"), 200, 0, 200, 0);
  // An equal time is up to date.
  plTesting::SetTimes(this->P("a.o"), 200, 0, 200, 0);
  plDepends::DependencyMap valid;
  // Comments, empty lines and carriage returns are skipped; a missing object only needs its
  // dependees to exist.
  std::string record = "# header\r\n\n" + this->P("a.o") + "\r\n " + this->P("a.c") + "\n " +
    this->P("a.h") + "\n" + this->P("missing.o") + "\n " + this->P("b.c") + "\n" +
    this->P("lonely.o") + "\n";
  EXPECT_TRUE(this->Check(record, valid));
  ASSERT_EQ(valid.size(), 3u);
  EXPECT_EQ(valid[this->P("a.o")], plDepends::DependencyVector({ this->P("a.c"), this->P("a.h") }));
  EXPECT_EQ(valid[this->P("missing.o")], plDepends::DependencyVector({ this->P("b.c") }));
  EXPECT_TRUE(valid[this->P("lonely.o")].empty());
  EXPECT_EQ(plTesting::ReadFile(this->P("depend.make")), "old rules\n");
}

TEST_F(DependsTest, StaleRecordDeletesTheObjectAndClears)
{
  struct Case
  {
    const char* Label;
    long DependeeTime; // 0: the dependee does not exist
  } const cases[] = {
    { "newer dependee", 300 },
    { "missing dependee", 0 },
  };
  for (Case const& c : cases) {
    ASSERT_TRUE(plTesting::WriteFile(this->P("x.o"), ""));
    ASSERT_TRUE(plTesting::WriteFile(this->P("y.o"), ""));
    plTesting::SetTimes(this->P("x.o"), 200, 0, 200, 0);
    plTesting::SetTimes(this->P("y.o"), 200, 0, 200, 0);
    std::string dependee = this->P(std::string("dep-") + std::to_string(c.DependeeTime) + ".h");
    if (c.DependeeTime) {
      ASSERT_TRUE(plTesting::WriteFile(dependee, ""));
      plTesting::SetTimes(dependee, c.DependeeTime, 0, c.DependeeTime, 0);
    }
    plDepends::DependencyMap valid;
    std::string record = this->P("x.o") + "\n " + dependee + "\n" + this->P("y.o") + "\n";
    EXPECT_FALSE(this->Check(record, valid)) << c.Label;
    EXPECT_FALSE(plTesting::Exists(this->P("x.o"))) << c.Label;
    EXPECT_TRUE(plTesting::Exists(this->P("y.o"))) << c.Label;
    EXPECT_EQ(valid.count(this->P("x.o")), 0u) << c.Label;
    EXPECT_EQ(valid.count(this->P("y.o")), 1u) << c.Label;
    EXPECT_EQ(plTesting::ReadFile(this->P("depend.make")), this->Cleared) << c.Label;
    EXPECT_FALSE(plTesting::Exists(this->P("depend.internal"))) << c.Label;
  }
}

TEST_F(DependsTest, MissingOrOverlongRecord)
{
  plDepends checker;
  checker.SetFileComparison(&this->Times);
  plDepends::DependencyMap valid;
  ASSERT_TRUE(plTesting::WriteFile(this->P("depend.make"), "old\n"));
  EXPECT_FALSE(
    checker.Check(this->P("depend.make").c_str(), this->P("no-such.internal").c_str(), valid));
  EXPECT_EQ(plTesting::ReadFile(this->P("depend.make")), this->Cleared);
  EXPECT_TRUE(valid.empty());

  // A line too long for the reader ends the reading and fails the check: what follows it is
  // not vouched for, so the target is scanned again (reusing what was read before it).
  std::string record = this->P("a.o") + "\n" + std::string(20000, 'x') + "\n" + this->P("b.o") +
    "\n " + this->P("missing.h") + "\n";
  EXPECT_FALSE(this->Check(record, valid));
  EXPECT_EQ(valid.count(this->P("a.o")), 1u);
  EXPECT_EQ(valid.count(this->P("b.o")), 0u);
  EXPECT_EQ(plTesting::ReadFile(this->P("depend.make")), this->Cleared);
  EXPECT_FALSE(plTesting::Exists(this->P("depend.internal")));
}

} // namespace
