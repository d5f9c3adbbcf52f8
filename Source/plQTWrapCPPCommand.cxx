/*
 * Adds a moc rule for each header that is not excluded and appends the moc file to the source list
 * variable named by the second argument. The list is read once before the loop, grows in a local
 * string and is written back at the end. InputPath and IsExcluded read source properties at the
 * time of the call, so GENERATED and WRAP_EXCLUDE have to be set beforehand.
 */
#include "plQTWrapCPPCommand.h"

#include "hosys/SystemTools.h"
#include "plCustomCommand.h"
#include "plMakefile.h"
#include "plSourceFile.h"

#include <cstring>

std::string plQTWrapCPPCommand::InputPath(plMakefile* mf, const std::string& arg)
{
  // Tested first, so a full path is kept even for a generated source. With source directory /s and
  // binary directory /b, a.h becomes /b/a.h if marked GENERATED and /s/a.h otherwise.
  if (plsys::SystemTools::FileIsFullPath(arg.c_str())) {
    return arg;
  }
  plSourceFile* sf = mf->GetSource(arg.c_str());
  if (sf && sf->GetPropertyAsBool("GENERATED")) {
    return std::string(mf->GetStartOutputDirectory()) + "/" + arg;
  }
  return std::string(mf->GetStartDirectory()) + "/" + arg;
}

bool plQTWrapCPPCommand::IsExcluded(plMakefile* mf, const std::string& arg)
{
  plSourceFile* sf = mf->GetSource(arg.c_str());
  // A name for which the makefile has no source file is not excluded.
  return sf && sf->GetPropertyAsBool("WRAP_EXCLUDE");
}

bool plQTWrapCPPCommand::InitialPass(std::vector<std::string> const& argsIn, plExecutionStatus&)
{
  if (argsIn.size() < 3) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::vector<std::string> args;
  this->Makefile->ExpandSourceListArguments(argsIn, args, 2);
  std::string moc = this->Makefile->GetRequiredDefinition("QT_MOC_EXECUTABLE");
  std::string sourceList = this->Makefile->GetSafeDefinition(args[1]);
  const std::string binaryDir = this->Makefile->GetStartOutputDirectory();

  for (std::size_t i = 2; i < args.size(); ++i) {
    if (IsExcluded(this->Makefile, args[i])) {
      continue;
    }
    // The directory part of the argument is dropped: sub/widget.h with binary directory /b gives
    // /b/moc_widget.cxx.
    std::string mocFile =
      binaryDir + "/moc_" + plsys::SystemTools::GetFilenameWithoutLastExtension(args[i]) + ".cxx";
    plSourceFile* mocSource = this->Makefile->GetOrCreateSource(mocFile.c_str(), true);
    if (plSourceFile* header = this->Makefile->GetSource(args[i].c_str())) {
      mocSource->SetProperty("ABSTRACT", header->GetProperty("ABSTRACT"));
    }
    std::string header = InputPath(this->Makefile, args[i]);
    if (!sourceList.empty()) {
      sourceList += ";";
    }
    sourceList += mocFile;

    plCustomCommandLine line;
    line.push_back(moc);
    line.push_back("-o");
    line.push_back(mocFile);
    line.push_back(header);
    plCustomCommandLines lines;
    lines.push_back(line);
    // The moc program is a dependency too, so a changed tool reruns the rule just as a changed
    // header does.
    std::vector<std::string> depends = { moc, header };
    this->Makefile->AddCustomCommandToOutput(
      mocFile.c_str(), depends, nullptr, lines, "Qt Wrapped File", nullptr, false, true);
  }
  this->Makefile->AddDefinition(args[1], sourceList.c_str());
  return true;
}
