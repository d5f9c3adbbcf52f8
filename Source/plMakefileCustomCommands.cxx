// plMakefile: attaching custom commands to targets and to the sources they produce, utility
// targets, and finding the rule that produces an output.
#include "plMakefile.h"

#include "hosys/RegularExpression.h"
#include "plCustomCommand.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <string>
#include <vector>

namespace {
// The escape settings every rule of a directory gets.
void SetDirectoryEscapes(plCustomCommand& cc, bool escapeOldStyle)
{
  cc.SetEscapeOldStyle(escapeOldStyle);
  cc.SetEscapeAllowMakeVars(true);
}
}

// Attaches a rule without outputs to the target itself, to run at the build step that type names.
// An unknown or null target is ignored without a message, so a caller who wants an error must
// check for the target first.
void plMakefile::AddCustomCommandToTarget(const char* target,
                                          const std::vector<std::string>& depends,
                                          const plCustomCommandLines& commandLines,
                                          plTarget::CustomCommandType type,
                                          const char* comment,
                                          const char* workingDir,
                                          bool escapeOldStyle)
{
  plTarget* t = target ? this->FindTarget(target) : nullptr;
  if (!t) {
    return;
  }
  std::vector<std::string> noOutputs;
  plCustomCommand cc(this, noOutputs, depends, commandLines, comment, workingDir);
  SetDirectoryEscapes(cc, escapeOldStyle);
  switch (type) {
    case plTarget::PRE_BUILD:
      // The list stores its own copy, so the local rule may go out of scope.
      t->GetPreBuildCommands().push_back(cc);
      break;
    case plTarget::PRE_LINK:
      t->GetPreLinkCommands().push_back(cc);
      break;
    case plTarget::POST_BUILD:
      t->GetPostBuildCommands().push_back(cc);
      break;
  }
}

// Puts a single rule for all outputs on one source file: the main dependency if that is free to
// take it, otherwise a source named after the first output. Without replace, a rule already in
// place is kept.
void plMakefile::AddCustomCommandToOutput(const std::vector<std::string>& outputs,
                                          const std::vector<std::string>& depends,
                                          const char* main_dependency,
                                          const plCustomCommandLines& commandLines,
                                          const char* comment,
                                          const char* workingDir,
                                          bool replace,
                                          bool escapeOldStyle)
{
  if (outputs.empty()) {
    plSystemTools::Error("Attempt to add a custom rule with no output!");
    return;
  }

  bool const haveMain = main_dependency && main_dependency[0];
  plSourceFile* file = nullptr;
  if (haveMain) {
    file = this->GetSource(main_dependency);
    // Only the command lines decide whether it is the same rule. A repeat that differs just in its
    // dependencies or comment is dropped, and the first one stays.
    if (file && file->GetCustomCommand() && !replace) {
      if (file->GetCustomCommand()->GetCommandLines() == commandLines) {
        // The same rule again: it is attached already.
        return;
      }
      // The main dependency keeps its own rule; this one goes to a rule file.
      file = nullptr;
    } else {
      // Reached when the main dependency is not yet known, has no rule, or may have its rule
      // replaced.
      file = this->GetOrCreateSource(main_dependency);
    }
  }

  if (!file) {
    // Only the first output gives the name: for gen/a.c and gen/a.h the rule sits on gen/a.c.rule.
    // A later call must list the same output first to meet this rule here.
    std::string const ruleName = outputs[0] + ".rule";
    file = this->GetSource(ruleName.c_str());
    if (file && file->GetCustomCommand() && !replace) {
      // The same command lines again are accepted silently, while different ones are an error.
      // Either way the existing rule stays and nothing below runs.
      if (file->GetCustomCommand()->GetCommandLines() != commandLines) {
        plSystemTools::Error("Attempt to add a custom rule to output \"",
                             ruleName.c_str(),
                             "\" which already has a custom rule.");
      }
      return;
    }
    file = this->GetOrCreateSource(ruleName.c_str(), true);
  }

  // Each output is marked, not just the first, because none of them need exist before the rule has
  // run.
  for (std::string const& output : outputs) {
    if (plSourceFile* out = this->GetOrCreateSource(output.c_str(), true)) {
      out->SetProperty("GENERATED", "1");
    }
  }

  std::vector<std::string> depends2(depends);
  if (haveMain) {
    // The main dependency is added even when the rule went to a rule file, so the outputs still
    // depend on it.
    depends2.push_back(main_dependency);
  }
  plCustomCommand* cc =
    new plCustomCommand(this, outputs, depends2, commandLines, comment, workingDir);
  SetDirectoryEscapes(*cc, escapeOldStyle);
  file->SetCustomCommand(cc);
}

void plMakefile::AddCustomCommandToOutput(const char* output,
                                          const std::vector<std::string>& depends,
                                          const char* main_dependency,
                                          const plCustomCommandLines& commandLines,
                                          const char* comment,
                                          const char* workingDir,
                                          bool replace,
                                          bool escapeOldStyle)
{
  std::vector<std::string> outputs;
  outputs.push_back(output ? output : "");
  this->AddCustomCommandToOutput(
    outputs, depends, main_dependency, commandLines, comment, workingDir, replace, escapeOldStyle);
}

// Serves the call form in which target and source may be the same name. That case means a command
// run after the target is built; otherwise each output gets a separate rule with the same command
// lines.
void plMakefile::AddCustomCommandOldStyle(const char* target,
                                          const std::vector<std::string>& outputs,
                                          const std::vector<std::string>& depends,
                                          const char* source,
                                          const plCustomCommandLines& commandLines,
                                          const char* comment)
{
  std::string const targetName = target ? target : "";
  std::string const sourceName = source ? source : "";
  if (sourceName == targetName) {
    this->AddCustomCommandToTarget(
      targetName.c_str(), depends, commandLines, plTarget::POST_BUILD, comment, nullptr);
    return;
  }

  // A source with one of these extensions is a real file the rule can sit on.
  static plsys::RegularExpression sourceFiles(
    "\\.(C|M|c|c\\+\\+|cc|cpp|cxx|m|mm|rc|def|r|odl|idl|hpj|bat|h|h\\+\\+|hm|hpp|hxx|in|txx|inl)$");
  for (std::string const& output : outputs) {
    // With a source such as a.idl the rule is offered to the source itself. With parser.y, whose
    // extension is not listed, it goes straight to a rule file.
    if (sourceFiles.find(sourceName)) {
      this->AddCustomCommandToOutput(
        output.c_str(), depends, sourceName.c_str(), commandLines, comment, nullptr);
    } else {
      // A fresh copy for each output, so that the source is added once per rule and the caller's
      // list stays as it was.
      std::vector<std::string> depends2(depends);
      depends2.push_back(sourceName);
      this->AddCustomCommandToOutput(
        output.c_str(), depends2, nullptr, commandLines, comment, nullptr);
    }

    // When the rule went onto the source itself, the target must build that source.
    std::string const ruleName = output + ".rule";
    // If a.idl took the rule for a.h, there is no a.h.rule and the target is given a.idl. If a.idl
    // already had a different rule, the call above fell back to a.h.rule and the target is left
    // alone.
    if (!this->GetSource(ruleName.c_str())) {
      if (plTarget* t = this->FindTarget(targetName)) {
        t->AddSource(sourceName.c_str());
      } else {
        plSystemTools::Error(
          "Attempt to add a custom rule to a target that does not exist yet for target ",
          targetName.c_str());
        // Ends the whole call: the rule just added stays, but the remaining outputs get none.
        return;
      }
    }
  }
}

// Builds a utility target from a rule whose output is a placeholder path, then makes that output a
// source of the target, which ties the two together.
plTarget* plMakefile::AddUtilityCommand(const char* utilityName,
                                        bool excludeFromAll,
                                        const char* workingDirectory,
                                        const std::vector<std::string>& depends,
                                        const plCustomCommandLines& commandLines,
                                        bool escapeOldStyle,
                                        const char* comment)
{
  plTarget* target = this->AddNewTarget(plTarget::UTILITY, utilityName);
  if (excludeFromAll) {
    target->SetProperty("EXCLUDE_FROM_ALL", "TRUE");
  }
  // An empty comment, unlike none, keeps the generators from printing a default one.
  if (!comment) {
    comment = "";
  }

  // A file the rule never creates, so that the rule always runs.
  std::string force = this->GetStartOutputDirectory();
  // For an output directory /b and a utility docs this gives /b/PlonFiles/docs. As no main
  // dependency is passed, the rule itself sits on /b/PlonFiles/docs.rule.
  force += "/PlonFiles/";
  force += utilityName ? utilityName : "";
  this->AddCustomCommandToOutput(force.c_str(),
                                 depends,
                                 nullptr,
                                 commandLines,
                                 comment,
                                 workingDirectory,
                                 false,
                                 escapeOldStyle);
  if (plSourceFile* sf = target->AddSource(force.c_str())) {
    // Marks the output as a name rather than a file, so that its absence after the rule has run is
    // expected.
    sf->SetProperty("SYMBOLIC", "1");
  } else {
    plSystemTools::Error("Could not get source file entry for ", force.c_str());
  }
  return target;
}

// Shorthand for a single command line with up to four arguments; the escape style and comment are
// left at their defaults.
void plMakefile::AddUtilityCommand(const char* utilityName,
                                   bool excludeFromAll,
                                   const std::vector<std::string>& depends,
                                   const char* workingDirectory,
                                   const char* command,
                                   const char* arg1,
                                   const char* arg2,
                                   const char* arg3,
                                   const char* arg4)
{
  plCustomCommandLine commandLine;
  commandLine.push_back(command ? command : "");
  for (const char* arg : { arg1, arg2, arg3, arg4 }) {
    // A null argument is skipped and does not end the list: a, null, b gives the command followed
    // by a and b.
    if (arg) {
      commandLine.push_back(arg);
    }
  }
  plCustomCommandLines commandLines;
  commandLines.push_back(commandLine);
  this->AddUtilityCommand(utilityName, excludeFromAll, workingDirectory, depends, commandLines);
}

namespace {

// The part of a path after its last "/": every output a name can match shares it.
std::string LastComponent(const std::string& path)
{
  // Both /b/sub/a.c and a wanted sub/a.c reduce to a.c, so they meet in the same bucket. A path
  // without a slash is returned whole.
  std::string::size_type const slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the name ends the output and starts it or follows a slash.
bool OutputMatches(const std::string& output, const std::string& wanted)
{
  // The size is tested first, since the subtraction that follows would wrap around for an output
  // shorter than the name.
  if (output.size() < wanted.size() ||
      output.compare(output.size() - wanted.size(), wanted.size(), wanted) != 0) {
    return false;
  }
  std::size_t const pos = output.size() - wanted.size();
  // The name a.c matches a.c and sub/a.c but not sub/xa.c, where the character before the match is
  // x.
  return pos == 0 || output[pos - 1] == '/';
}

} // namespace

// Finds the source whose rule produces the named output, which may be given as a full path or as
// its trailing components. When several match, the one that comes first in SourceFiles wins,
// because buckets are filled and read in that order. Null means no rule produces it.
plSourceFile* plMakefile::GetSourceFileWithOutput(const char* name) const
{
  // Tracing asks once per name per target: an index keeps that from scanning every source.
  if (!this->OutputIndexBuilt || this->OutputIndexGeneration != this->RuleGeneration) {
    // Rebuilt from nothing, so that positions recorded for an earlier set of rules don't linger.
    this->OutputIndex.clear();
    for (std::size_t i = 0; i < this->SourceFiles.size(); ++i) {
      if (plCustomCommand const* cc = this->SourceFiles[i]->GetCustomCommand()) {
        for (std::string const& output : cc->GetOutputs()) {
          std::vector<std::size_t>& bucket = this->OutputIndex[LastComponent(output)];
          // A rule producing x/a.c and y/a.c would enter its source twice under a.c. Since i only
          // grows, comparing with the last entry is enough to prevent that.
          if (bucket.empty() || bucket.back() != i) {
            bucket.push_back(i);
          }
        }
      }
    }
    this->OutputIndexBuilt = true;
    // Remembers which generation the index describes; the next lookup after RuleGeneration changes
    // builds it again.
    this->OutputIndexGeneration = this->RuleGeneration;
  }
  std::string const wanted = name ? name : "";
  auto bucket = this->OutputIndex.find(LastComponent(wanted));
  if (bucket == this->OutputIndex.end()) {
    return nullptr;
  }
  for (std::size_t i : bucket->second) {
    plSourceFile* sf = this->SourceFiles[i].get();
    // Entries are checked again: a rule may have been replaced since the index was built.
    if (plCustomCommand const* cc = sf->GetCustomCommand()) {
      for (std::string const& output : cc->GetOutputs()) {
        // The bucket only proves that the last components agree, so the full name still has to be
        // compared: a wanted x/a.c also finds the bucket holding y/a.c.
        if (OutputMatches(output, wanted)) {
          return sf;
        }
      }
    }
  }
  return nullptr;
}
