// plRecordedCommand: what the commands registered by function and macro definitions share:
// the name and parameters, the recorded body, the policies in force when the definition ended,
// and the steps of a call common to both.  Only its subclasses are made; the run's command
// table owns a registered prototype, and each call runs on a clone of it.
#ifndef plRecordedCommand_h
#define plRecordedCommand_h

#include "plCommand.h"
#include "plMakefile.h"
#include "plPolicies.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class plRecordedCommand : public plCommand
{
public:
  ~plRecordedCommand() override;
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return false; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return this->Def->NameAndParameters[0].c_str(); }
  const char* GetTerseDocumentation() override;
  const char* GetFullDocumentation() override { return this->GetTerseDocumentation(); }

  // Ends a definition once NameAndParameters and Body are filled in: records the policies in
  // force now, moves a command already registered under the name to "_" followed by the name,
  // and registers this object, which the command table owns from then on.
  void Register(plMakefile& mf);

  // The joining rule of ARGV and ARGN: a ";" goes before an element only once the text is not
  // empty, so empty elements at the front vanish.
  static std::string JoinArguments(std::vector<std::string>::const_iterator first,
                                   std::vector<std::string>::const_iterator last);

  // What a definition holds.  The recorder fills it in before Register; the clones that run
  // the calls share it, so a call copies none of the body.
  struct Definition
  {
    std::vector<std::string> NameAndParameters;
    std::vector<plListFileFunction> Body;
    std::map<plPolicies::PolicyID, plPolicies::PolicyStatus> RecordedPolicies;
  };
  std::shared_ptr<Definition> Def;

protected:
  // A command of the definition `def`, shared with the command it is cloned from.  namedText:
  // the documentation text that goes before the name, "Function named: " or the like; it must
  // live as long as the program.
  plRecordedCommand(const char* namedText, std::shared_ptr<Definition> def)
    : Def(std::move(def))
    , NamedText(namedText)
  {
  }

  std::size_t GetParameterCount() const { return this->Def->NameAndParameters.size() - 1; }


  // Expands the call's arguments.  With fewer than the parameters the call fails: the error
  // is tooFewError followed by the name, and the answer false.
  bool ExpandCallArguments(const std::vector<plListFileArgument>& args,
                           std::vector<std::string>& expandedArgs,
                           const char* tooFewError);

  // Runs one body call with its own status.  False when it failed: that call was reported
  // with its call stack already, so the call's scopes close quietly and the enclosing status
  // only learns that a nested call failed.
  bool RunBodyCall(const plListFileFunction& call,
                   plExecutionStatus& status,
                   plMakefile::LexicalPushPop& lexScope,
                   plMakefile::PolicyPushPop& polScope,
                   plExecutionStatus& inStatus);

private:
  const char* NamedText;
  std::string Documentation;
};

#endif
