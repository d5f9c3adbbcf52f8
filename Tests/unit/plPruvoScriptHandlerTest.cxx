// What the script handler's helpers do where no script can reach them: the refusals of
// EmptyBinaryDirectory (a null or one-character name), the time left without an interpreter,
// and a nested script run that leaves the caller's error flags as they were.
#include "Pruvo/plPruvoScriptHandler.h"
#include "Pruvo/plPruvo.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <sys/stat.h>

using plTesting::Exists;
using plTesting::WriteFile;

TEST(plPruvoScriptHandler, EmptyBinaryDirectory)
{
  ASSERT_EQ(0, mkdir("nocache", 0755));
  ASSERT_TRUE(WriteFile("nocache/f", "x"));
  ASSERT_EQ(0, mkdir("cache", 0755));
  ASSERT_TRUE(WriteFile("cache/PlonCache.txt", ""));
  ASSERT_TRUE(WriteFile("c", ""));
  struct
  {
    const char* Directory;
    bool Result;
    const char* Kept;
    const char* Gone;
  } const cases[] = {
    { nullptr, false, nullptr, nullptr },
    { "", false, nullptr, nullptr },
    { "/", false, "/", nullptr },
    { "c", false, "c", nullptr },
    { "nocache", true, "nocache/f", nullptr },
    { "cache", true, nullptr, "cache" },
  };
  for (auto const& c : cases) {
    std::string name = c.Directory ? c.Directory : "(null)";
    EXPECT_EQ(c.Result, plPruvoScriptHandler::EmptyBinaryDirectory(c.Directory)) << name;
    if (c.Kept) {
      EXPECT_TRUE(Exists(c.Kept)) << name;
    }
    if (c.Gone) {
      EXPECT_FALSE(Exists(c.Gone)) << name;
    }
  }
}

TEST(plPruvoScriptHandler, NoTimeLimitWithoutInterpreter)
{
  plPruvo pruvo;
  plPruvoScriptHandler handler;
  handler.SetTestDriver(&pruvo);
  EXPECT_EQ(10000000, handler.GetRemainingTimeAllowed());
  EXPECT_EQ(10000000, pruvo.GetRemainingTimeAllowed());
}

TEST(plPruvoScriptHandler, NestedRunKeepsTheCallersErrorFlags)
{
  plPruvo pruvo;
  for (bool before : { false, true }) {
    plSystemTools::ResetErrorOccuredFlag();
    if (before) {
      plSystemTools::SetErrorOccured();
    }
    int result = 0;
    EXPECT_TRUE(plPruvoScriptHandler::RunScript(&pruvo, "missing.plon", true, &result));
    EXPECT_EQ(-1, result);
    EXPECT_EQ(before, plSystemTools::GetErrorOccuredFlag()) << "flag set before: " << before;
    EXPECT_TRUE(plPruvoScriptHandler::RunScript(&pruvo, "missing.plon", true, nullptr));
  }
  plSystemTools::ResetErrorOccuredFlag();
}
