#include "Pruvo/plPruvoStartCommand.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoVC.h"
#include "plGeneratedFileStream.h"
#include "plMakefile.h"
#include "plSystemTools.h"

const char* plPruvoStartCommand::GetFullDocumentation()
{
  return "  pruvo_start(Model [TRACK <track>] [APPEND] [source [binary]])\n"
         "Starts the testing for a given model. The command should be called after the "
         "binary directory is initialized. If the 'source' and 'binary' directory are not "
         "specified, it reads the PRUVO_SOURCE_DIRECTORY and PRUVO_BINARY_DIRECTORY. If the "
         "track is specified, the submissions will go to the specified track. If APPEND is "
         "used, the existing TAG is used rather than creating a new one based on the current "
         "time stamp.\n";
}

bool plPruvoStartCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  plPruvo* driver = this->TestDriver;
  const char* smodel = args[0].c_str();
  const char* srcDir = nullptr;
  const char* binDir = nullptr;
  driver->SetSpecificTrack(nullptr);
  size_t cnt = 1;
  if (args.size() >= 3 && args[1] == "TRACK") {
    driver->SetSpecificTrack(args[2].c_str());
    cnt = 3;
  }
  if (cnt < args.size() && args[cnt] == "APPEND") {
    this->MakeNewTag = false;
    ++cnt;
  }
  if (cnt < args.size()) {
    srcDir = args[cnt].c_str();
    if (cnt + 1 < args.size()) {
      binDir = args[cnt + 1].c_str();
    }
  }
  if (!srcDir) {
    srcDir = this->Makefile->GetDefinition("PRUVO_SOURCE_DIRECTORY");
  }
  if (!binDir) {
    binDir = this->Makefile->GetDefinition("PRUVO_BINARY_DIRECTORY");
  }
  if (!srcDir) {
    this->SetError("source directory not specified. Specify source directory as an argument "
                   "or set PRUVO_SOURCE_DIRECTORY");
    return false;
  }
  if (!binDir) {
    this->SetError("binary directory not specified. Specify binary directory as an argument "
                   "or set PRUVO_BINARY_DIRECTORY");
    return false;
  }
  plsys::SystemTools::AddKeepPath(srcDir);
  plsys::SystemTools::AddKeepPath(binDir);
  driver->EmptyPruvoConfiguration();
  std::string sourceDir = plsys::SystemTools::CollapseFullPath(srcDir);
  std::string binaryDir = plsys::SystemTools::CollapseFullPath(binDir);
  driver->SetPruvoConfiguration("SourceDirectory", sourceDir.c_str());
  driver->SetPruvoConfiguration("BuildDirectory", binaryDir.c_str());

  plPruvoLog(driver,
             HANDLER_OUTPUT,
             "Run dashboard with model " << smodel << std::endl
                                         << "   Source directory: " << srcDir << std::endl
                                         << "   Build directory: " << binDir << std::endl);
  if (const char* track = driver->GetSpecificTrack()) {
    plPruvoLog(driver, HANDLER_OUTPUT, "   Track: " << track << std::endl);
  }

  std::string logFile = binaryDir + "/Testing/Temporary/LastStart.log";
  plGeneratedFileStream ofs(logFile.c_str());
  if (!ofs) {
    plPruvoLog(driver, ERROR_MESSAGE, "Cannot create log file: LastStart.log" << std::endl);
    return false;
  }
  if (!this->InitialCheckout(ofs, sourceDir)) {
    return false;
  }
  if (!plsys::SystemTools::FileIsDirectory(sourceDir.c_str())) {
    this->SetError("given source path\n  " + sourceDir +
                   "\nwhich is not an existing directory.  "
                   "Set PRUVO_CHECKOUT_COMMAND to a command line to create it.");
    return false;
  }
  this->Makefile->AddDefinition("PRUVO_RUN_CURRENT_SCRIPT", "OFF");
  driver->SetSuppressUpdatingConfiguration(true);
  driver->SetTestModel(plPruvo::GetTestModelFromString(smodel));
  driver->SetProduceXML(true);
  return driver->InitializeFromCommand(this);
}

bool plPruvoStartCommand::InitialCheckout(std::ostream& ofs, std::string const& sourceDir)
{
  const char* command = this->Makefile->GetDefinition("PRUVO_CHECKOUT_COMMAND");
  if (!command) {
    command = this->Makefile->GetDefinition("PRUVO_CVS_CHECKOUT");
  }
  if (!command) {
    return true;
  }
  plPruvoVC vc(this->TestDriver, ofs);
  vc.SetSourceDirectory(sourceDir.c_str());
  return vc.InitialCheckout(command);
}
