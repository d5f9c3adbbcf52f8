#include "plConfigureFileCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSystemTools.h"

bool plConfigureFileCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments, expected 2");
    return false;
  }

  const std::string& inArg = args[0];
  if (plsys::SystemTools::FileIsFullPath(inArg.c_str())) {
    this->InputFile = inArg;
  } else {
    this->InputFile = this->Makefile->GetStartDirectory();
    this->InputFile += "/";
    this->InputFile += inArg;
  }
  if (plsys::SystemTools::FileIsDirectory(this->InputFile.c_str())) {
    std::string e = "input location\n  ";
    e += this->InputFile;
    e += "\nis a directory but a file was expected.";
    this->SetError(e);
    return false;
  }

  const std::string& outArg = args[1];
  if (plsys::SystemTools::FileIsFullPath(outArg.c_str())) {
    this->OutputFile = outArg;
  } else {
    this->OutputFile = this->Makefile->GetStartOutputDirectory();
    this->OutputFile += "/";
    this->OutputFile += outArg;
  }
  if (plsys::SystemTools::FileIsDirectory(this->OutputFile.c_str())) {
    this->OutputFile += "/";
    this->OutputFile += plsys::SystemTools::GetFilenameName(inArg);
  }

  // Judge where the file really lands: "build/../src/x" is inside the source tree.
  std::string landing = plsys::SystemTools::CollapseFullPath(this->OutputFile.c_str());
  if (!this->Makefile->CanIWriteThisFile(landing.c_str())) {
    std::string e = "attempted to configure a file: ";
    e += this->OutputFile;
    e += " into a source directory.";
    this->SetError(e);
    // The run must end failed, but the rest of the scripts still run so that the user sees
    // every such problem at once; the fatal flag would stop all further commands.
    plSystemTools::SetErrorOccured();
    return false;
  }

  this->CopyOnly = false;
  this->EscapeQuotes = false;
  this->AtOnly = false;
  // Projects that ask for 2.0 compatibility configure their files after their scripts.
  this->Immediate = !this->Makefile->NeedBackwardsCompatibility(2, 0, 255);
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "COPYONLY") {
      this->CopyOnly = true;
    } else if (args[i] == "ESCAPE_QUOTES") {
      this->EscapeQuotes = true;
    } else if (args[i] == "@ONLY") {
      this->AtOnly = true;
    } else if (args[i] == "IMMEDIATE") {
      this->Immediate = true;
    }
  }

  if (this->Immediate && !this->ConfigureFile()) {
    this->SetError("Problem configuring file");
    return false;
  }
  return true;
}

void plConfigureFileCommand::FinalPass()
{
  // plMakefile::ConfigureFile reports its own failures.
  this->ConfigureFile();
}

int plConfigureFileCommand::ConfigureFile()
{
  return this->Makefile->ConfigureFile(this->InputFile.c_str(),
                                       this->OutputFile.c_str(),
                                       this->CopyOnly,
                                       this->AtOnly,
                                       this->EscapeQuotes);
}
