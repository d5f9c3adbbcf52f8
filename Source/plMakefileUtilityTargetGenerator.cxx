// plMakefileUtilityTargetGenerator: the rule file of a utility target.
#include "plMakefileUtilityTargetGenerator.h"

#include "plGeneratedFileStream.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plTarget.h"

plMakefileUtilityTargetGenerator::plMakefileUtilityTargetGenerator(plTarget* target)
  : plMakefileTargetGenerator(target)
{
  this->CustomCommandDriver = OnUtility;
}

// Writes the whole rule file in one pass, from opening the stream to closing it. The dependencies
// and commands are gathered into two lists first, because the target's rule is written in a single
// call.
void plMakefileUtilityTargetGenerator::WriteRuleFiles()
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  // Must come first: it opens BuildFileStream, which is dereferenced from here on.
  this->CreateRuleFile();

  *this->BuildFileStream << "# Utility rule file for " << this->Target->GetName() << ".\n\n";
  // The progress reports of the custom command rules below need their marks.
  if (!this->NoRuleMessages) {
    *this->BuildFileStream << "# Include the progress variables for this target.\n"
                           << lg->GetIncludeKeyword() << " "
                           << this->ConvertToIncludePath(this->ProgressFileNameFull) << "\n\n";
  }

  this->WriteTargetBuildRules();

  std::vector<std::string> depends;
  lg->AppendCustomDepends(depends, this->Target->GetPreBuildCommands());
  lg->AppendCustomDepends(depends, this->Target->GetPostBuildCommands());
  this->DriveCustomCommands(depends);
  this->AppendTargetDepends(depends);
  // The target also depends on its own rule file.
  lg->AppendRuleDepend(depends, this->BuildFileNameFull.c_str());

  // Pre-build commands go in before post-build ones and so run first; a utility target has no
  // build step of its own between them.
  std::vector<std::string> commands;
  lg->AppendCustomCommands(commands, this->Target->GetPreBuildCommands(), this->Target);
  lg->AppendCustomCommands(commands, this->Target->GetPostBuildCommands(), this->Target);

  // The final true makes the rule symbolic: the target's name stands for an action, not for a file
  // to be produced.
  lg->WriteMakeRule(
    *this->BuildFileStream, nullptr, this->Target->GetName(), depends, commands, true);
  this->WriteTargetDriverRule(this->Target->GetName(), false);

  this->WriteTargetCleanRules();
  this->WriteKeptOutputsRule();
  this->WriteRuleOutputsFile();
  // Last, so that every multiple-output pair is known.
  this->WriteTargetDependRules();
  this->CloseFileStreams();
}
