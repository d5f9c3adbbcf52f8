/*
 * Prepares the update step for the script: it settles the source directory, copies the script's
 * tool settings into the driver's configuration and returns the "update" handler. The handler
 * later reads its tool commands from that configuration, so the settings have to be in place
 * before it runs. A null return means that no step can be run.
 */
#include "Pruvo/plPruvoUpdateCommand.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoGenericHandler.h"
#include "plMakefile.h"
#include "plSystemTools.h"

plPruvoUpdateCommand::plPruvoUpdateCommand() = default;

const char* plPruvoUpdateCommand::GetFullDocumentation()
{
  return "  pruvo_update([SOURCE source] [RETURN_VALUE res])\n"
         "Updates the given source directory and stores results in Update.xml. If no SOURCE "
         "is given, the PRUVO_SOURCE_DIRECTORY variable is used. The RETURN_VALUE option "
         "specifies a variable in which to store the result, which is the number of files "
         "updated or -1 on error.";
}

plPruvoGenericHandler* plPruvoUpdateCommand::InitializeHandler()
{
  plPruvo* driver = this->TestDriver;
  const char* source = this->GetValue(KeywordSource);
  // An explicit SOURCE wins; the script variable is the fallback.
  if (!source) {
    source = this->Makefile->GetSafeDefinition("PRUVO_SOURCE_DIRECTORY");
  }
  driver->SetPruvoConfiguration("SourceDirectory", CollapsedOrEmpty(source).c_str());
  std::string sourceDir = driver->GetPruvoConfiguration("SourceDirectory");

  // Each pair holds the configuration key first and the script variable that feeds it second;
  // SelectVCS in the handler looks up the command keys by these exact names.
  static const char* const keys[][2] = {
    { "UpdateCommand", "PRUVO_UPDATE_COMMAND" },
    { "UpdateOptions", "PRUVO_UPDATE_OPTIONS" },
    { "CVSCommand", "PRUVO_CVS_COMMAND" },
    { "CVSUpdateOptions", "PRUVO_CVS_UPDATE_OPTIONS" },
    { "SVNCommand", "PRUVO_SVN_COMMAND" },
    { "SVNUpdateOptions", "PRUVO_SVN_UPDATE_OPTIONS" },
    { "BZRCommand", "PRUVO_BZR_COMMAND" },
    { "BZRUpdateOptions", "PRUVO_BZR_UPDATE_OPTIONS" },
    { "GITCommand", "PRUVO_GIT_COMMAND" },
    { "GITUpdateOptions", "PRUVO_GIT_UPDATE_OPTIONS" },
    { "GITUpdateCustom", "PRUVO_GIT_UPDATE_CUSTOM" },
    { "HGCommand", "PRUVO_HG_COMMAND" },
    { "HGUpdateOptions", "PRUVO_HG_UPDATE_OPTIONS" },
  };
  for (auto const& k : keys) {
    driver->SetPruvoConfigurationFromPlonVariable(this->Makefile, k[0], k[1]);
  }

  plPruvoGenericHandler* handler = this->GetStepHandler("update", "update");
  if (!handler) {
    return nullptr;
  }
  handler->SetDrivingCommand(this);
  if (sourceDir.empty()) {
    this->SetError("source directory not specified. Please use SOURCE tag");
    return nullptr;
  }
  // The handler takes the directory from this option, not from the configuration entry set above.
  handler->SetOption("SourceDirectory", sourceDir.c_str());
  return handler;
}
