#include "Pruvo/plPruvoSubmitCommand.h"

#include "Pruvo/plPruvoSubmitHandler.h"
#include "plMakefile.h"
#include "plSystemTools.h"

plPruvoSubmitCommand::plPruvoSubmitCommand() = default;

const char* plPruvoSubmitCommand::GetFullDocumentation()
{
  return "  pruvo_submit([PARTS ...] [FILES ...] [RETRY_COUNT count]"
         "                [RETRY_DELAY delay][RETURN_VALUE res])\n"
         "By default all available parts are submitted if no PARTS or FILES are specified.  "
         "The PARTS option lists a subset of parts to be submitted.  Valid part names are:\n"
         "  Start      = nothing\n"
         "  Update     = pruvo_update results, in Update.xml\n"
         "  Configure  = pruvo_configure results, in Configure.xml\n"
         "  Build      = pruvo_build results, in Build.xml\n"
         "  Test       = pruvo_test results, in Test.xml\n"
         "  Coverage   = pruvo_coverage results, in Coverage.xml\n"
         "  MemCheck   = pruvo_memcheck results, in DynamicAnalysis.xml\n"
         "  Notes      = Files listed by PRUVO_NOTES_FILES, in Notes.xml\n"
         "  ExtraFiles = Files listed by PRUVO_EXTRA_SUBMIT_FILES\n"
         "  Submit     = nothing\n"
         "The FILES option explicitly lists specific files to be submitted.  Each individual "
         "file must exist at the time of the call.\n"
         "The RETRY_DELAY option specifies how long in seconds to wait after a timed-out "
         "submission before attempting to re-submit.\n"
         "The RETRY_COUNT option specifies how many times to retry a timed-out submission.\n";
}

bool plPruvoSubmitCommand::CheckArgumentKeyword(std::string const& arg)
{
  if (arg == "PARTS") {
    this->ArgumentState = ArgumentParts;
    this->PartsGiven = true;
    return true;
  }
  if (arg == "FILES") {
    this->ArgumentState = ArgumentFiles;
    this->FilesGiven = true;
    return true;
  }
  if (arg == "RETRY_COUNT") {
    this->ArgumentState = ArgumentRetryCount;
    return true;
  }
  if (arg == "RETRY_DELAY") {
    this->ArgumentState = ArgumentRetryDelay;
    return true;
  }
  if (arg == "INTERNAL_TEST_CHECKSUM") {
    this->InternalTestChecksum = true;
    return true;
  }
  return this->plPruvoHandlerCommand::CheckArgumentKeyword(arg);
}

bool plPruvoSubmitCommand::CheckArgumentValue(std::string const& arg)
{
  switch (this->ArgumentState) {
    case ArgumentParts: {
      plPruvo::Part p = this->TestDriver->GetPartFromName(arg.c_str());
      if (p == plPruvo::PartCount) {
        this->ArgumentFailure("Part name \"" + arg + "\" is invalid.");
      } else {
        this->SelectedParts.insert(p);
      }
      return true;
    }
    case ArgumentFiles:
      if (plsys::SystemTools::FileExists(arg.c_str())) {
        this->SelectedFiles.insert(arg);
      } else {
        this->ArgumentFailure("File \"" + arg +
                              "\" does not exist. Cannot submit a non-existent file.");
      }
      return true;
    case ArgumentRetryDelay:
      this->RetryDelayText = arg;
      return true;
    case ArgumentRetryCount:
      this->RetryCountText = arg;
      return true;
    default:
      return this->plPruvoHandlerCommand::CheckArgumentValue(arg);
  }
}

void plPruvoSubmitCommand::CopyDropSiteSettings()
{
  plPruvo* driver = this->TestDriver;
  plMakefile* mf = this->Makefile;
  const char* dropMethod = mf->GetDefinition("PRUVO_DROP_METHOD");
  const char* dropSite = mf->GetDefinition("PRUVO_DROP_SITE");
  const char* dropLocation = mf->GetDefinition("PRUVO_DROP_LOCATION");
  const char* triggerSite = mf->GetDefinition("PRUVO_TRIGGER_SITE");
  bool panloSite = mf->IsOn("PRUVO_DROP_SITE_PANLO");
  driver->SetPruvoConfiguration("DropMethod", dropMethod ? dropMethod : "http");
  driver->SetPruvoConfiguration("DropSite", dropSite);
  driver->SetPruvoConfiguration("DropLocation", dropLocation);
  driver->SetPruvoConfiguration("IsPanlo", panloSite ? "TRUE" : "FALSE");
  if (!panloSite) {
    driver->SetPruvoConfiguration("TriggerSite", triggerSite);
  }
  driver->SetPruvoConfigurationFromPlonVariable(mf, "CurlOptions", "PRUVO_CURL_OPTIONS");
  driver->SetPruvoConfigurationFromPlonVariable(mf, "DropSiteUser", "PRUVO_DROP_SITE_USER");
  driver->SetPruvoConfigurationFromPlonVariable(mf, "DropSitePassword", "PRUVO_DROP_SITE_PASSWORD");
  driver->SetPruvoConfigurationFromPlonVariable(mf, "ScpCommand", "PRUVO_SCP_COMMAND");
}

plPruvoGenericHandler* plPruvoSubmitCommand::InitializeHandler()
{
  plPruvo* driver = this->TestDriver;
  this->CopyDropSiteSettings();
  if (const char* notes = this->Makefile->GetDefinition("PRUVO_NOTES_FILES")) {
    std::vector<std::string> files;
    plSystemTools::ExpandListArgument(notes, files);
    driver->GenerateNotesFile(files);
  }
  if (const char* extra = this->Makefile->GetDefinition("PRUVO_EXTRA_SUBMIT_FILES")) {
    std::vector<std::string> files;
    plSystemTools::ExpandListArgument(extra, files);
    if (!driver->SubmitExtraFiles(files)) {
      this->SetError("problem submitting extra files.");
      return nullptr;
    }
  }
  plPruvoGenericHandler* handler = this->GetStepHandler("submit", "submit");
  if (!handler) {
    return nullptr;
  }
  plPruvoSubmitHandler* submit = static_cast<plPruvoSubmitHandler*>(handler);
  if (this->FilesGiven) {
    submit->SelectParts(std::set<plPruvo::Part>());
    submit->SelectFiles(this->SelectedFiles);
  }
  if (this->PartsGiven) {
    submit->SelectParts(this->SelectedParts);
  }
  handler->SetOption("RetryDelay", this->RetryDelayText.c_str());
  handler->SetOption("RetryCount", this->RetryCountText.c_str());
  handler->SetOption("InternalTest", this->InternalTestChecksum ? "ON" : "OFF");
  return handler;
}
