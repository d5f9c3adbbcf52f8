/*
 * Writes a test's ADD_TEST line or lines, then one command that sets its properties. The test's
 * style, read once in the constructor, decides whether the base class splits the output by
 * configuration or a single plain line is written. Both writers set TestGenerated, and the
 * properties follow only when it is set.
 */
#include "plTestGenerator.h"

#include "plGeneratorExpression.h"
#include "plMakefile.h"
#include "plPropertyMap.h"
#include "plTarget.h"
#include "plTest.h"

#include <algorithm>

plTestGenerator::plTestGenerator(plTest* test, std::vector<std::string> const& configurations)
  : plScriptGenerator("PRUVO_CONFIGURATION_TYPE", configurations)
  , Test(test)
{
  // A plain command reads the same in each configuration, so one line serves them all; the other
  // form may name a target or hold expressions whose result depends on the configuration.
  this->PerConfigActions = !test->GetOldStyle();
}

plTestGenerator::~plTestGenerator() = default;

void plTestGenerator::GenerateScriptConfigs(std::ostream& os, Indent const& indent)
{
  this->plScriptGenerator::GenerateScriptConfigs(os, indent);

  plPropertyMap& properties = this->Test->GetProperties();
  // Tested after the base call, since the writers run under it. Without an ADD_TEST line the
  // properties would name a test the script never declared.
  if (!this->TestGenerated || properties.empty()) {
    return;
  }
  os << "SET_TESTS_PROPERTIES(" << Quote(this->Test->GetName()) << " PROPERTIES ";
  for (auto const& p : properties) {
    os << " " << Word(p.first) << " " << Quote(p.second.GetValue() ? p.second.GetValue() : "");
  }
  os << ")\n";
}

void plTestGenerator::GenerateScriptActions(std::ostream& os, Indent const& indent)
{
  if (this->PerConfigActions) {
    this->plScriptGenerator::GenerateScriptActions(os, indent);
  } else {
    this->GenerateOldStyle(os, indent);
  }
}

void plTestGenerator::GenerateScriptForConfig(std::ostream& os,
                                              const char* config,
                                              Indent const& indent)
{
  this->TestGenerated = true;
  plMakefile* mf = this->Test->GetMakefile();
  plGeneratorExpression ge(mf, config, this->Test->GetBacktrace());

  std::vector<std::string> const& command = this->Test->GetCommand();
  os << indent << "ADD_TEST(" << Quote(this->Test->GetName()) << " ";

  std::string exe = command.empty() ? std::string() : command[0];
  // The raw word is looked up before any evaluation. Only an executable target turns into its path
  // for this configuration; a library's name is processed like ordinary text. In that branch
  // "C:\bin\t.exe" becomes "C:/bin/t.exe".
  plTarget* target = mf->FindTargetToUse(exe);
  if (target && target->GetType() == plTarget::EXECUTABLE) {
    exe = target->GetFullPath(config);
  } else {
    exe = ge.Process(exe);
    std::replace(exe.begin(), exe.end(), '\\', '/');
  }
  os << Quote(exe);
  for (std::size_t i = 1; i < command.size(); ++i) {
    os << " " << Quote(ge.Process(command[i]));
  }
  os << ")\n";
}

// The old form's words keep "$" and "\" so that references meant for the test driver stay;
// only a double quote, which would end the word, is escaped.
static void plTestGeneratorOldStyleWord(std::ostream& os, std::string const& word)
{
  // The leading blank separates the words, so a"b is written as "a\"b" after a space.
  os << " \"";
  for (char c : word) {
    if (c == '"') {
      os << '\\';
    }
    os << c;
  }
  os << "\"";
}

// Only the program's backslashes are turned; the arguments keep theirs.
void plTestGenerator::GenerateOldStyle(std::ostream& os, Indent const& indent)
{
  this->TestGenerated = true;
  std::vector<std::string> const& command = this->Test->GetCommand();
  std::string exe = command.empty() ? std::string() : command[0];
  std::replace(exe.begin(), exe.end(), '\\', '/');
  os << indent << "ADD_TEST(" << Quote(this->Test->GetName());
  plTestGeneratorOldStyleWord(os, exe);
  for (std::size_t i = 1; i < command.size(); ++i) {
    plTestGeneratorOldStyleWord(os, command[i]);
  }
  os << ")\n";
}
