/*
 * Adds three build rules for each .ui file that is not excluded and appends their outputs to a
 * header list and a source list. The rules form a chain: uic makes the header from the .ui file,
 * uic makes the source from the .ui file and that header, and moc reads the header. Both variables
 * are read before the loop and written after it. Exclusion and input location come from the static
 * helpers of plQTWrapCPPCommand, so both commands treat their arguments alike.
 */
#include "plQTWrapUICommand.h"

#include "hosys/SystemTools.h"
#include "plCustomCommand.h"
#include "plMakefile.h"
#include "plQTWrapCPPCommand.h"

namespace {
void AppendItem(std::string& list, const std::string& item)
{
  if (!list.empty()) {
    list += ";";
  }
  list += item;
}

void AddRule(plMakefile* mf,
             const std::string& output,
             const std::vector<std::string>& depends,
             const plCustomCommandLine& line)
{
  plCustomCommandLines lines;
  lines.push_back(line);
  mf->AddCustomCommandToOutput(
    output.c_str(), depends, nullptr, lines, nullptr, nullptr, false, true);
}
}

bool plQTWrapUICommand::InitialPass(std::vector<std::string> const& argsIn, plExecutionStatus&)
{
  if (argsIn.size() < 4) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::vector<std::string> args;
  this->Makefile->ExpandSourceListArguments(argsIn, args, 3);
  std::string uic = this->Makefile->GetRequiredDefinition("QT_UIC_EXECUTABLE");
  std::string moc = this->Makefile->GetRequiredDefinition("QT_MOC_EXECUTABLE");
  std::string headerList = this->Makefile->GetSafeDefinition(args[1]);
  std::string sourceList = this->Makefile->GetSafeDefinition(args[2]);
  const std::string binaryDir = this->Makefile->GetStartOutputDirectory();

  for (std::size_t i = 3; i < args.size(); ++i) {
    if (plQTWrapCPPCommand::IsExcluded(this->Makefile, args[i])) {
      continue;
    }
    // For dir/form.ui and binary directory /b the outputs are /b/form.h, /b/form.cxx and
    // /b/moc_form.cxx.
    std::string base = plsys::SystemTools::GetFilenameWithoutLastExtension(args[i]);
    std::string header = binaryDir + "/" + base + ".h";
    std::string source = binaryDir + "/" + base + ".cxx";
    std::string mocFile = binaryDir + "/moc_" + base + ".cxx";
    std::string ui = plQTWrapCPPCommand::InputPath(this->Makefile, args[i]);
    AppendItem(headerList, header);
    AppendItem(sourceList, source);
    // No test for an empty list is needed here, as the source was appended just before.
    sourceList += ";" + mocFile;

    AddRule(this->Makefile, header, { ui }, { uic, "-o", header, ui });
    // The dependency on the header makes this rule run after the one that writes it.
    AddRule(this->Makefile, source, { ui, header }, { uic, "-impl", header, "-o", source, ui });
    AddRule(this->Makefile, mocFile, { header }, { moc, "-o", mocFile, header });
  }
  this->Makefile->AddDefinition(args[2], sourceList.c_str());
  this->Makefile->AddDefinition(args[1], headerList.c_str());
  return true;
}
