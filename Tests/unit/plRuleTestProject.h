// A small project for the tests of custom commands, generator expressions and dependency
// tracing: the shared run (plTargetTestSupport.h) with its top directory "<work>/src" built in
// "<work>/bin", on a fake Linux-like platform whose variables the project sets itself.  Code handed
// to InCall runs inside a script call, so that what it creates records that call stack.
#ifndef plRuleTestProject_h
#define plRuleTestProject_h

#include "hosys/SystemTools.h"
#include "plCommand.h"
#include "plCustomCommand.h"
#include "plExecutionStatus.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plon.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plTesting {

class RuleTestProject : public TargetRun
{
public:
  explicit RuleTestProject(const std::string& work)
    : TargetRun(work + "/src", work + "/bin", nullptr)
    , MF(this->Top)
    , Src(work + "/src")
    , Bin(work + "/bin")
  {
    plsys::SystemTools::MakeDirectory(this->Src.c_str());

    this->Define({
      { "PLON_EXECUTABLE_SUFFIX", "" },
      { "PLON_STATIC_LIBRARY_PREFIX", "lib" },
      { "PLON_STATIC_LIBRARY_SUFFIX", ".a" },
      { "PLON_SHARED_LIBRARY_PREFIX", "lib" },
      { "PLON_SHARED_LIBRARY_SUFFIX", ".so" },
      { "PLON_SHARED_MODULE_PREFIX", "lib" },
      { "PLON_SHARED_MODULE_SUFFIX", ".so" },
      { "PLON_SHARED_LIBRARY_SONAME_FLAG", "-Wl,-soname," },
      { "PLON_SHARED_LIBRARY_SONAME_CXX_FLAG", "-Wl,-soname," },
      { "UNIX", "1" },
    });

    // "tcall()" runs the code given to InCall.
    this->Pl->AddCommand(new CallCommand(&this->Body));
  }

  // A binary or utility target of the directory, linked as C++.
  plTarget* Add(plTarget::TargetType type, const char* name)
  {
    plTarget* t = TargetRun::Add(type, name);
    if (type != plTarget::UTILITY) {
      t->SetProperty("LINKER_LANGUAGE", "CXX");
    }
    return t;
  }

  // Runs `body` inside the call "tcall()" on line 2 of "<src>/PlonLists.txt".
  void InCall(std::function<void(plMakefile*)> body)
  {
    this->Body = std::move(body);
    std::string const script = this->Src + "/PlonLists.txt";
    WriteFile(script, "plon_minimum_required(VERSION 2.8)\ntcall()\n");
    this->MF->ReadListFile(0, script.c_str());
    this->Body = nullptr;
  }

  // Reads `body` after a policy line as "<src>/PlonLists.txt" in the directory; false when
  // a command failed or the script could not be read.
  bool Run(const std::string& body)
  {
    std::string const script = this->Src + "/PlonLists.txt";
    WriteFile(script, "plon_minimum_required(VERSION 2.8)\n" + body + "\n");
    return this->MF->ReadListFile(0, script.c_str()) && !plSystemTools::GetErrorOccuredFlag();
  }

  plMakefile* MF;
  std::string Src;
  std::string Bin;

private:
  class CallCommand : public plCommand
  {
  public:
    explicit CallCommand(std::function<void(plMakefile*)>* body)
      : Body(body)
    {
    }
    bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override
    {
      if (*this->Body) {
        (*this->Body)(this->GetMakefile());
      }
      return true;
    }
    plCommand* Clone() override { return new CallCommand(this->Body); }
    const char* GetName() override { return "tcall"; }
    const char* GetTerseDocumentation() override { return ""; }
    const char* GetFullDocumentation() override { return ""; }

  private:
    std::function<void(plMakefile*)>* Body;
  };

  std::function<void(plMakefile*)> Body;
};

// Custom command lines written as lists of words, the form the tests compare against.
inline plCustomCommandLines CommandLines(std::vector<std::vector<std::string>> const& lines)
{
  plCustomCommandLines result;
  for (std::vector<std::string> const& words : lines) {
    result.push_back(plCustomCommandLine(words.begin(), words.end()));
  }
  return result;
}

// A scratch directory with a fresh rule test project for each test.
class RuleProjectTest : public CoreScratchDirTest
{
protected:
  explicit RuleProjectTest(const char* prefix)
    : CoreScratchDirTest(prefix)
  {
  }
  void SetUp() override
  {
    CoreScratchDirTest::SetUp();
    this->P.reset(new RuleTestProject(this->Work));
  }
  void TearDown() override
  {
    this->P.reset();
    CoreScratchDirTest::TearDown();
  }

  std::unique_ptr<RuleTestProject> P;
};

} // namespace plTesting

#endif
