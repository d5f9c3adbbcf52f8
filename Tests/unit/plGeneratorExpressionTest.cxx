// Generator expressions over a small fake Linux-like platform: every expression with its file
// kinds and parts, nesting, text around expressions, every error text with the call stack
// recorded when the rule was declared, quiet evaluation, and the targets an evaluator records.
#include "plGeneratorExpression.h"

#include "plRuleTestProject.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plTesting::Folded;

class GeneratorExpressionTest : public plTesting::CoreScratchDirTest
{
protected:
  GeneratorExpressionTest()
    : CoreScratchDirTest("genex")
  {
  }

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->P.reset(new plTesting::RuleTestProject(this->Work));
    plMakefile* mf = this->P->MF;
    this->P->Add(plTarget::EXECUTABLE, "app");
    this->P->Add(plTarget::EXECUTABLE, "plugin-host")->SetProperty("ENABLE_EXPORTS", "ON");
    plTarget* shared = this->P->Add(plTarget::SHARED_LIBRARY, "shared");
    shared->SetProperty("VERSION", "1.2.3");
    shared->SetProperty("SOVERSION", "1");
    shared->SetProperty("DEBUG_POSTFIX", "_d");
    this->P->Add(plTarget::STATIC_LIBRARY, "static");
    this->P->Add(plTarget::MODULE_LIBRARY, "mod");
    this->P->Add(plTarget::UTILITY, "util");
    plTarget* unknown = mf->AddImportedTarget("unk", plTarget::UNKNOWN_LIBRARY);
    unknown->SetProperty("IMPORTED_LOCATION", "/opt/lib/libunk.a");

    // A shared library of a platform with import libraries.
    mf->AddDefinition("WIN32", "1");
    mf->AddDefinition("PLON_IMPORT_LIBRARY_PREFIX", "");
    mf->AddDefinition("PLON_IMPORT_LIBRARY_SUFFIX", ".lib");
    this->P->Add(plTarget::SHARED_LIBRARY, "dll");
    mf->RemoveDefinition("WIN32");

    this->P->InCall([this](plMakefile* m) { this->Backtrace = m->GetBacktrace(); });
    ASSERT_EQ(this->Backtrace.size(), 1u);
  }

  // "@B@" stands for the binary directory.
  std::string Paths(std::string text) const
  {
    std::string::size_type pos;
    while ((pos = text.find("@B@")) != std::string::npos) {
      text.replace(pos, 3, this->P->Bin);
    }
    return text;
  }

  std::unique_ptr<plTesting::RuleTestProject> P;
  plListFileBacktrace Backtrace;
};

TEST_F(GeneratorExpressionTest, Values)
{
  struct
  {
    const char* Config;
    const char* Input;
    const char* Output;
  } const cases[] = {
    { nullptr, "plain text > with > signs", "plain text > with > signs" },
    { nullptr, "", "" },
    { nullptr, "$<CONFIGURATION>", "" },
    { "", "[$<CONFIGURATION>]", "[]" },
    { "Debug", "-c$<CONFIGURATION>-", "-cDebug-" },
    { nullptr, "$<TARGET_FILE:app>", "@B@/app" },
    { nullptr, "$<TARGET_FILE_NAME:app>", "app" },
    { nullptr, "$<TARGET_FILE_DIR:app>", "@B@" },
    { nullptr, "$<TARGET_LINKER_FILE:plugin-host>", "@B@/plugin-host" },
    { nullptr, "$<TARGET_FILE:shared>", "@B@/libshared.so.1.2.3" },
    { nullptr, "$<TARGET_FILE_NAME:shared>", "libshared.so.1.2.3" },
    { nullptr, "$<TARGET_LINKER_FILE:shared>", "@B@/libshared.so" },
    { nullptr, "$<TARGET_LINKER_FILE_NAME:shared>", "libshared.so" },
    { nullptr, "$<TARGET_LINKER_FILE_DIR:shared>", "@B@" },
    { nullptr, "$<TARGET_SONAME_FILE:shared>", "@B@/libshared.so.1" },
    { nullptr, "$<TARGET_SONAME_FILE_NAME:shared>", "libshared.so.1" },
    { nullptr, "$<TARGET_SONAME_FILE_DIR:shared>", "@B@" },
    { "Debug", "$<TARGET_FILE:shared>", "@B@/libshared_d.so.1.2.3" },
    { "Debug", "$<TARGET_SONAME_FILE_NAME:shared>", "libshared_d.so.1" },
    { nullptr, "$<TARGET_FILE:static>", "@B@/libstatic.a" },
    { nullptr, "$<TARGET_LINKER_FILE:static>", "@B@/libstatic.a" },
    { nullptr, "$<TARGET_FILE:mod>", "@B@/libmod.so" },
    { nullptr, "$<TARGET_FILE:unk>", "/opt/lib/libunk.a" },
    { nullptr, "$<TARGET_FILE:dll>", "@B@/libdll.so" },
    { nullptr, "$<TARGET_LINKER_FILE:dll>", "@B@/dll.lib" },
    { nullptr, "$<TARGET_FILE_DIR:shared>/$<TARGET_FILE_NAME:shared>", "@B@/libshared.so.1.2.3" },
    // The inner expression is replaced first and names the target.
    { "app", "$<TARGET_FILE:$<CONFIGURATION>>", "@B@/app" },
    { nullptr,
      "--out=$<TARGET_FILE:app> && $<TARGET_FILE_NAME:static>",
      "--out=@B@/app && libstatic.a" },
    // Never closed: left as written.
    { nullptr, "x $<TARGET_FILE:app", "x $<TARGET_FILE:app" },
    { nullptr, "$<", "$<" },
  };
  for (auto const& c : cases) {
    plTesting::MessageLog log;
    plGeneratorExpression ge(this->P->MF, c.Config, this->Backtrace);
    EXPECT_EQ(ge.Process(c.Input), this->Paths(c.Output))
      << c.Input << " [" << (c.Config ? c.Config : "<none>") << "]";
    EXPECT_EQ(log.All(), "") << c.Input;
    EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag()) << c.Input;
  }
}

TEST_F(GeneratorExpressionTest, ErrorsAreReportedWithTheDeclaringCallStack)
{
  struct
  {
    const char* Input;
    const char* Output;     // what Process returns
    const char* Expression; // as it stood when it failed
    const char* Reason;
  } const cases[] = {
    { "$<FOO>", "$<FOO>", "$<FOO>", "Expression syntax not recognized." },
    { "a$<FOO>b", "a$<FOO>", "$<FOO>", "Expression syntax not recognized." },
    { "$<TARGET_FILE:a.b>",
      "$<TARGET_FILE:a.b>",
      "$<TARGET_FILE:a.b>",
      "Expression syntax not recognized." },
    { "$<TARGET_FILE_PATH:app>",
      "$<TARGET_FILE_PATH:app>",
      "$<TARGET_FILE_PATH:app>",
      "Expression syntax not recognized." },
    { "$<configuration>",
      "$<configuration>",
      "$<configuration>",
      "Expression syntax not recognized." },
    { "$<TARGET_FILE:nosuch>",
      "$<TARGET_FILE:nosuch>",
      "$<TARGET_FILE:nosuch>",
      "No target \"nosuch\"" },
    { "$<TARGET_FILE:util>",
      "$<TARGET_FILE:util>",
      "$<TARGET_FILE:util>",
      "Target \"util\" is not an executable or library." },
    { "$<TARGET_LINKER_FILE:app>",
      "$<TARGET_LINKER_FILE:app>",
      "$<TARGET_LINKER_FILE:app>",
      "TARGET_LINKER_FILE is allowed only for libraries and executables with ENABLE_EXPORTS." },
    { "$<TARGET_SONAME_FILE:static>",
      "$<TARGET_SONAME_FILE:static>",
      "$<TARGET_SONAME_FILE:static>",
      "TARGET_SONAME_FILE is allowed only for SHARED libraries." },
    { "$<TARGET_SONAME_FILE_NAME:app>",
      "$<TARGET_SONAME_FILE_NAME:app>",
      "$<TARGET_SONAME_FILE_NAME:app>",
      "TARGET_SONAME_FILE is allowed only for SHARED libraries." },
    { "$<TARGET_SONAME_FILE:dll>",
      "$<TARGET_SONAME_FILE:dll>",
      "$<TARGET_SONAME_FILE:dll>",
      "TARGET_SONAME_FILE is not allowed for DLL target platforms." },
    // Inner expressions are already replaced in the text reported.
    { "x$<TARGET_FILE:$<CONFIGURATION>>y",
      "x$<TARGET_FILE:>",
      "$<TARGET_FILE:>",
      "Expression syntax not recognized." },
    // The rest of the input is dropped after the failure.
    { "$<FOO>$<TARGET_FILE:app>", "$<FOO>", "$<FOO>", "Expression syntax not recognized." },
  };
  for (auto const& c : cases) {
    plSystemTools::ResetErrorOccuredFlag();
    plTesting::MessageLog log;
    plGeneratorExpression ge(this->P->MF, nullptr, this->Backtrace);
    EXPECT_EQ(ge.Process(c.Input), c.Output) << c.Input;
    ASSERT_EQ(log.Messages.size(), 1u) << c.Input << "\n" << log.All();
    std::string const expected = std::string("Plon Error at PlonLists.txt:2 (tcall): ") +
      "Error evaluating generator expression: " + c.Expression + " " + c.Reason;
    EXPECT_EQ(Folded(log.All()), expected) << c.Input;
    EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag()) << c.Input;

    // The same evaluator starts afresh on the next text.
    log.Clear();
    EXPECT_EQ(ge.Process("next"), "next");
    EXPECT_EQ(log.All(), "");
  }
}

TEST_F(GeneratorExpressionTest, QuietEvaluationLeavesBadExpressionsAndGoesOn)
{
  struct
  {
    const char* Input;
    const char* Output;
  } const cases[] = {
    { "a$<FOO>b", "a$<FOO>b" },
    { "$<TARGET_FILE:util> $<TARGET_FILE:app>", "$<TARGET_FILE:util> @B@/app" },
    { "$<TARGET_FILE:$<FOO>>", "$<TARGET_FILE:$<FOO>>" },
    { "$<TARGET_SONAME_FILE:static>", "$<TARGET_SONAME_FILE:static>" },
  };
  for (auto const& c : cases) {
    plTesting::MessageLog log;
    plGeneratorExpression ge(this->P->MF, nullptr, this->Backtrace, true);
    EXPECT_EQ(ge.Process(c.Input), this->Paths(c.Output)) << c.Input;
    EXPECT_EQ(log.All(), "") << c.Input;
  }
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(GeneratorExpressionTest, NamedTargetsAccumulateOverTexts)
{
  plMakefile* mf = this->P->MF;
  plGeneratorExpression ge(mf, nullptr, this->Backtrace, true);
  EXPECT_TRUE(ge.GetReferencedTargets().empty());
  ge.Process("$<TARGET_FILE:app> $<CONFIGURATION>");
  // Recorded although the expression then fails.
  ge.Process("$<TARGET_SONAME_FILE:static>");
  // Not recorded: no such target, not a binary, not a target expression.
  ge.Process("$<TARGET_FILE:util> $<TARGET_FILE:nosuch> $<FOO:shared> app");
  ge.Process("$<TARGET_LINKER_FILE_NAME:app>");
  std::set<plTarget*> const expected = { mf->FindTargetToUse("app"),
                                         mf->FindTargetToUse("static") };
  EXPECT_EQ(ge.GetReferencedTargets(), expected);
}

TEST_F(GeneratorExpressionTest, ResultsAreCopies)
{
  plGeneratorExpression ge(this->P->MF, "Release", this->Backtrace);
  std::string const first = ge.Process("$<CONFIGURATION>");
  std::string const second = ge.Process("$<TARGET_FILE_NAME:static> and more text");
  EXPECT_EQ(first, "Release");
  EXPECT_EQ(second, "libstatic.a and more text");
}

} // namespace
