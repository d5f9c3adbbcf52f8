/*
 * Turns fluid interface files into C++ sources in two passes over one command object. The first
 * pass adds rules that write a header and a source for each input, remembers the generated sources
 * and publishes their paths in a variable. The final pass looks up the named target and, if the
 * project did not add the sources itself, warns and adds them. The target name and source list
 * carry over between the passes, so both must run on the same instance.
 */
#include "plFLTKWrapUICommand.h"

#include "hosys/SystemTools.h"
#include "plCustomCommand.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <cstring>

bool plFLTKWrapUICommand::InitialPass(std::vector<std::string> const& argsIn, plExecutionStatus&)
{
  // A target name and at least one source are required.
  if (argsIn.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::string fluid = this->Makefile->GetRequiredDefinition("FLTK_FLUID_EXECUTABLE");
  this->TargetName = argsIn[0];
  std::vector<std::string> args;
  // Index 1 keeps the target name out of the expansion, and the loop below starts there too. Use
  // args from here on, since its size can differ from that of argsIn.
  this->Makefile->ExpandSourceListArguments(argsIn, args, 1);
  const std::string binaryDir = this->Makefile->GetStartOutputDirectory();
  // The generated headers are found beside the generated sources.
  this->Makefile->AddIncludeDirectory(binaryDir.c_str(), false);

  for (std::size_t i = 1; i < args.size(); ++i) {
    plSourceFile* input = this->Makefile->GetSource(args[i].c_str());
    // A file without a source entry gives null and is wrapped like any other; only an explicit
    // WRAP_EXCLUDE skips it.
    if (input && input->GetPropertyAsBool("WRAP_EXCLUDE")) {
      continue;
    }
    // Only the base name is kept: with output directory /b, "gui/main.fl" gives /b/main.h and
    // /b/main.cxx. Base names therefore need to be distinct within a directory.
    std::string base = plsys::SystemTools::GetFilenameWithoutExtension(args[i]);
    std::string header = binaryDir + "/" + base + ".h";
    std::string source = binaryDir + "/" + base + ".cxx";
    // Inputs are taken as relative to the current source directory.
    std::string fl = std::string(this->Makefile->GetStartDirectory()) + "/" + args[i];

    plCustomCommandLines lines;
    lines.push_back(plCustomCommandLine{ fluid, "-c", "-h", header, "-o", source, fl });
    // Listing fluid as well as the input makes the outputs rebuild when the tool changes.
    std::vector<std::string> depends = { fl, fluid };
    this->Makefile->AddCustomCommandToOutput(
      source.c_str(), depends, nullptr, lines, nullptr, nullptr, false, true);
    // One fluid run writes both files, but each gets its own rule with the same command, so either
    // can be requested alone.
    this->Makefile->AddCustomCommandToOutput(
      header.c_str(), depends, nullptr, lines, nullptr, nullptr, false, true);

    // This lookup follows the rule for the source because its result is used directly. The header
    // dependency makes sure the header exists before the source is compiled.
    plSourceFile* generated = this->Makefile->GetSource(source.c_str());
    generated->AddDepend(header.c_str());
    generated->AddDepend(fl.c_str());
    this->GeneratedSources.push_back(generated);
  }

  std::string sourceList;
  for (plSourceFile* generated : this->GeneratedSources) {
    // The separator goes before every entry but the first, giving "/b/a.cxx;/b/c.cxx". If all
    // inputs were excluded, the variable is still defined, as an empty string.
    if (!sourceList.empty()) {
      sourceList += ";";
    }
    sourceList += generated->GetFullPath(nullptr);
  }
  this->Makefile->AddDefinition(this->TargetName + "_FLTK_UI_SRCS", sourceList.c_str());
  return true;
}

void plFLTKWrapUICommand::FinalPass()
{
  // The lookup waits until this pass because the target may be created after the command is
  // called.
  plTarget* target = this->Makefile->FindTarget(this->TargetName);
  if (!target) {
    std::string msg = "FLTK_WRAP_UI was called with a target that was never created: ";
    msg += this->TargetName;
    msg += ".  The problem was found while processing the source directory: ";
    msg += this->Makefile->GetStartDirectory();
    msg += ".  This FLTK_WRAP_UI call will be ignored.";
    plSystemTools::Message(msg.c_str(), "Warning");
    return;
  }
  // Nothing generated means nothing to add.
  if (this->GeneratedSources.empty()) {
    return;
  }
  // The empty check above makes front() valid. The first source stands for all: if the target
  // already has it, the project is taken to have used the variable and nothing is added.
  const std::string& firstGenerated = this->GeneratedSources.front()->GetFullPath(nullptr);
  for (plSourceFile* source : target->GetSourceFiles()) {
    if (source->GetFullPath(nullptr) == firstGenerated) {
      return;
    }
  }
  std::string msg =
    "In Plon 2.2 the FLTK_WRAP_UI command sets a variable to the list of source files that "
    "should be added to your executable or library. It appears that you have not added these "
    "source files to your target. You should change your PlonLists.txt file to directly add "
    "the generated files to the target. For example FTLK_WRAP_UI(foo src1 src2 src3) will "
    "create a variable named foo_FLTK_UI_SRCS that contains the list of sources to add to your "
    "target when you call ADD_LIBRARY or ADD_EXECUTABLE. For now Plon will add the sources to "
    "your target for you as was done in Plon 2.0 and earlier. In the future this may become an "
    "error.";
  msg += "  The problem was found while processing the source directory: ";
  msg += this->Makefile->GetStartDirectory();
  plSystemTools::Message(msg.c_str(), "Warning");
  for (plSourceFile* generated : this->GeneratedSources) {
    target->AddSourceFile(generated);
  }
}
