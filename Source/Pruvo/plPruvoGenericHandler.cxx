/*
 * Keeps a step's options and opens and closes its output files. Options live in two tables: the
 * persistent one survives Initialize, which copies it over the per-run one. Result files go into
 * the directory named by the current tag and are registered for submission, while logs go into
 * "Temporary" with the tag in their name. A step opens a file with one of the Start methods,
 * writes to the stream and ends with EndResultingXML, whose result tells whether the text was
 * kept.
 */
#include "Pruvo/plPruvoGenericHandler.h"

#include "plGeneratedFileStream.h"
#include "plSystemTools.h"

plPruvoGenericHandler::plPruvoGenericHandler() = default;

plPruvoGenericHandler::~plPruvoGenericHandler() = default;

// A null value removes the option, so that GetOption returns null for it again; an empty string is
// stored as a value.
void plPruvoGenericHandler::SetOption(const char* op, const char* value)
{
  if (!op) {
    return;
  }
  if (!value) {
    this->Options.erase(op);
    return;
  }
  this->Options[op] = value;
}

// Sets both tables, so the option holds for the current run at once and again after each
// Initialize.
void plPruvoGenericHandler::SetPersistentOption(const char* op, const char* value)
{
  this->SetOption(op, value);
  if (!op) {
    return;
  }
  if (!value) {
    this->PersistentOptions.erase(op);
    return;
  }
  this->PersistentOptions[op] = value;
}

// The pointer refers to the stored string and is valid only until the option is changed or removed
// or Initialize replaces the table.
const char* plPruvoGenericHandler::GetOption(const char* op)
{
  auto it = this->Options.find(op);
  return it == this->Options.end() ? nullptr : it->second.c_str();
}

void plPruvoGenericHandler::Initialize()
{
  this->AppendMode = false;
  this->Options = this->PersistentOptions;
}

bool plPruvoGenericHandler::StartResultingXML(plPruvo::Part part,
                                              const char* name,
                                              plGeneratedFileStream& xofs)
{
  if (!name) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Cannot create resulting XML file without providing the name" << std::endl);
    return false;
  }
  std::ostringstream fileName;
  fileName << name;
  // An index above 0 keeps the files of repeated submissions apart: "Build" gives "Build.xml" for
  // index 0 and "Build_2.xml" for index 2.
  if (this->SubmitIndex > 0) {
    fileName << "_" << this->SubmitIndex;
  }
  fileName << ".xml";
  if (this->TestDriver->GetCurrentTag().empty()) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Current Tag empty, this may mean NightlyStartTime / PRUVO_NIGHTLY_START_TIME "
               "was not set correctly. Or maybe you forgot to call pruvo_start() before calling "
               "pruvo_configure()."
                 << std::endl);
    plSystemTools::SetFatalErrorOccured();
    return false;
  }
  if (!this->TestDriver->OpenOutputFile(
        this->TestDriver->GetCurrentTag(), fileName.str(), xofs, true)) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Cannot create resulting XML file: " << fileName.str() << std::endl);
    return false;
  }
  // Registered only once the file is open, so a failed start leaves no entry for a file that was
  // not created.
  this->TestDriver->AddSubmitFile(part, fileName.str().c_str());
  return true;
}

bool plPruvoGenericHandler::EndResultingXML(plGeneratedFileStream& xofs)
{
  // Buffered text may reach the disk only on closing, so the state is tested after it.
  xofs.Close();
  return !xofs.fail();
}

bool plPruvoGenericHandler::StartLogFile(const char* name, plGeneratedFileStream& xofs)
{
  if (!name) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Cannot create log file without providing the name" << std::endl);
    xofs.setstate(std::ios::failbit);
    return false;
  }
  std::ostringstream fileName;
  // With the name "Test", index 2 and tag T this gives "LastTest_2_T.log"; an index of 0 or an
  // empty tag drops its part.
  fileName << "Last" << name;
  if (this->SubmitIndex > 0) {
    fileName << "_" << this->SubmitIndex;
  }
  if (!this->TestDriver->GetCurrentTag().empty()) {
    fileName << "_" << this->TestDriver->GetCurrentTag();
  }
  fileName << ".log";
  if (!this->TestDriver->OpenOutputFile("Temporary", fileName.str(), xofs)) {
    plPruvoLog(
      this->TestDriver, ERROR_MESSAGE, "Cannot create log file: " << fileName.str() << std::endl);
    xofs.setstate(std::ios::failbit);
    return false;
  }
  return true;
}

std::string plPruvoGenericHandler::GetRequiredBuildDirectory()
{
  std::string buildDirectory = this->TestDriver->GetPruvoConfiguration("BuildDirectory");
  if (buildDirectory.empty()) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Cannot find BuildDirectory  key in the VoskConfiguration.tcl" << std::endl);
  }
  return buildDirectory;
}
