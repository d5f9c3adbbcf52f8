// What the script handler's helpers do where no script can reach them: the refusals of
// EmptyBinaryDirectory (a null or one-character name), the time left without an interpreter,
// a nested script run that leaves the caller's error flags as they were, and the kinds and
// links of the pruvo_ commands it adds to its interpreter.
#include "Pruvo/plPruvoScriptHandler.h"
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoCommand.h"
#include "plSystemTools.h"
#include "plTestSupport.h"
#include "plon.h"

#include <memory>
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

// A clone runs each call, so it must know the driver and the handler that its prototype was
// given, and answer IsA for its class and every base as the prototype does.
TEST(plPruvoScriptHandler, CommandsCloneWithTheirKindAndLinks)
{
  plPruvo pruvo;
  plPruvoScriptHandler handler;
  handler.SetTestDriver(&pruvo);
  // No plon lies beside the test program; the error it reports does not touch the commands.
  handler.CreatePlon();
  plSystemTools::ResetErrorOccuredFlag();
  struct
  {
    const char* Keyword;
    const char* ClassName;
    bool RunsAStep;
    bool IsTestCommand;
  } const cases[] = {
    { "pruvo_build", "plPruvoBuildCommand", true, false },
    { "pruvo_configure", "plPruvoConfigureCommand", true, false },
    { "pruvo_coverage", "plPruvoCoverageCommand", true, false },
    { "pruvo_empty_binary_directory", "plPruvoEmptyBinaryDirectoryCommand", false, false },
    { "pruvo_memcheck", "plPruvoMemCheckCommand", true, true },
    { "pruvo_read_custom_files", "plPruvoReadCustomFilesCommand", false, false },
    { "pruvo_run_script", "plPruvoRunScriptCommand", false, false },
    { "pruvo_sleep", "plPruvoSleepCommand", false, false },
    { "pruvo_start", "plPruvoStartCommand", false, false },
    { "pruvo_submit", "plPruvoSubmitCommand", true, false },
    { "pruvo_test", "plPruvoTestCommand", true, true },
    { "pruvo_update", "plPruvoUpdateCommand", true, false },
  };
  for (auto const& c : cases) {
    auto* prototype = static_cast<plPruvoCommand*>(handler.GetPlon()->GetCommand(c.Keyword));
    ASSERT_NE(prototype, nullptr) << c.Keyword;
    std::unique_ptr<plCommand> made(prototype->Clone());
    auto* clone = static_cast<plPruvoCommand*>(made.get());
    EXPECT_STREQ(clone->GetName(), c.Keyword);
    EXPECT_STREQ(clone->GetNameOfClass(), c.ClassName) << c.Keyword;
    EXPECT_EQ(clone->TestDriver, &pruvo) << c.Keyword;
    EXPECT_EQ(clone->ScriptHandler, &handler) << c.Keyword;
    for (plCommand* command : { static_cast<plCommand*>(prototype), made.get() }) {
      EXPECT_TRUE(command->IsA(c.ClassName)) << c.Keyword;
      EXPECT_TRUE(command->IsA("plPruvoCommand")) << c.Keyword;
      EXPECT_TRUE(command->IsA("plCommand")) << c.Keyword;
      EXPECT_TRUE(command->IsA("plObject")) << c.Keyword;
      EXPECT_EQ(command->IsA("plPruvoHandlerCommand"), c.RunsAStep) << c.Keyword;
      EXPECT_EQ(command->IsA("plPruvoTestCommand"), c.IsTestCommand) << c.Keyword;
      EXPECT_FALSE(command->IsA("plPruvoScriptHandler")) << c.Keyword;
      EXPECT_FALSE(command->IsA(nullptr)) << c.Keyword;
    }
  }
}
