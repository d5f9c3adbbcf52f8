/*
 * Sets up the central object of a test run, registers its step handlers by name and drives the
 * dashboard steps. SetTest enables parts; ProcessTests then goes through them in a fixed order,
 * takes the handlers from TestingHandlers and merges failures into a bit mask. The Parts array is
 * shared state: it also records the files to submit, and notes found during the run can still
 * enable a part. The script handler's remaining time decides whether the steps before notes and
 * submission may start.
 */
#include "Pruvo/plPruvo.h"

#include "Pruvo/plPruvoBuildAndTestHandler.h"
#include "Pruvo/plPruvoBuildHandler.h"
#include "Pruvo/plPruvoConfigureHandler.h"
#include "Pruvo/plPruvoCoverageHandler.h"
#include "Pruvo/plPruvoMemCheckHandler.h"
#include "Pruvo/plPruvoScriptHandler.h"
#include "Pruvo/plPruvoSubmitHandler.h"
#include "Pruvo/plPruvoTestHandler.h"
#include "Pruvo/plPruvoUpdateHandler.h"
#include "hosys/Directory.h"
#include "plGeneratedFileStream.h"
#include "plSystemTools.h"

#include <iostream>

plPruvo::plPruvo()
{
  this->OutputTestOutputOnTestFailure = plsys::SystemTools::GetEnv("PRUVO_OUTPUT_ON_FAILURE");
  this->InitStreams();
  // The order must be that of enum Part, because p indexes both arrays. The lower-cased key makes
  // lookup by name ignore case.
  static const char* const names[PartCount] = { "Start", "Update",    "Configure", "Build",
                                                "Test",  "Coverage",  "MemCheck",  "Submit",
                                                "Notes", "ExtraFiles" };
  for (int p = PartStart; p < PartCount; ++p) {
    this->Parts[p].SetName(names[p]);
    this->PartMap[plsys::SystemTools::LowerCase(names[p])] = static_cast<Part>(p);
  }
  this->CreateHandlers();
}

plPruvo::~plPruvo()
{
  // Handlers hold a pointer to this object, so they go first, while every member still exists.
  // Left to the member destructors, they would go after the members declared below
  // TestingHandlers, such as Parts and CurrentTag.
  for (auto& h : this->TestingHandlers) {
    h.second.reset();
  }
  this->SetOutputLogFileName(nullptr);
}

void plPruvo::CreateHandlers()
{
  this->TestingHandlers["build"].reset(new plPruvoBuildHandler);
  this->TestingHandlers["buildtest"].reset(new plPruvoBuildAndTestHandler);
  this->TestingHandlers["coverage"].reset(new plPruvoCoverageHandler);
  this->TestingHandlers["script"].reset(new plPruvoScriptHandler);
  this->TestingHandlers["test"].reset(new plPruvoTestHandler);
  this->TestingHandlers["update"].reset(new plPruvoUpdateHandler);
  this->TestingHandlers["configure"].reset(new plPruvoConfigureHandler);
  this->TestingHandlers["memcheck"].reset(new plPruvoMemCheckHandler);
  this->TestingHandlers["submit"].reset(new plPruvoSubmitHandler);
  for (auto& h : this->TestingHandlers) {
    h.second->SetTestDriver(this);
  }
}

// The handler must not be null. The assignment destroys the one registered before, so pointers
// that GetHandler gave out for this name become invalid.
void plPruvo::ReplaceHandler(const std::string& name,
                             std::unique_ptr<plPruvoGenericHandler> handler)
{
  handler->SetTestDriver(this);
  this->TestingHandlers[name] = std::move(handler);
}

// ---- Handler registry ---------------------------------------------------------------------

plPruvoGenericHandler* plPruvo::GetHandler(const char* name)
{
  auto it = this->TestingHandlers.find(name);
  return it == this->TestingHandlers.end() ? nullptr : it->second.get();
}

// Calls Initialize on each request, so it belongs before a handler is given its options.
// ProcessTests uses GetHandler instead and runs the handlers as they stand.
plPruvoGenericHandler* plPruvo::GetInitializedHandler(const char* name)
{
  plPruvoGenericHandler* handler = this->GetHandler(name);
  if (handler) {
    handler->Initialize();
  }
  return handler;
}

int plPruvo::ExecuteHandler(const char* name)
{
  plPruvoGenericHandler* handler = this->GetInitializedHandler(name);
  // An unknown name gives -1, negative like the results that ProcessTests counts as failures.
  return handler ? handler->ProcessHandler() : -1;
}

// ---- Steps --------------------------------------------------------------------------------

bool plPruvo::StepHasTime()
{
  return this->GetRemainingTimeAllowed() - 120 > 0;
}

// Returns the given bit only when the handler's result is negative. A step that is disabled or has
// too little time left gives 0, the same as success, so skipping is not reported as an error.
int plPruvo::RunStep(Part part, const char* handler, bool reread, int bit)
{
  if (!this->Parts[part] || !this->StepHasTime()) {
    return 0;
  }
  if (reread) {
    this->UpdatePruvoConfiguration();
  }
  return this->GetHandler(handler)->ProcessHandler() < 0 ? bit : 0;
}

void plPruvo::CollectNotesDirectory()
{
  std::string notesDir = this->BinaryDir + "/Testing/Notes";
  if (!plsys::SystemTools::FileIsDirectory(notesDir.c_str())) {
    return;
  }
  plsys::Directory d;
  if (!d.Load(notesDir.c_str())) {
    return;
  }
  for (unsigned long i = 0; i < d.GetNumberOfFiles(); ++i) {
    std::string file = notesDir + "/" + d.GetFile(i);
    // Drops subdirectories, and with them any "." and ".." entries of the listing; the search does
    // not descend.
    if (plsys::SystemTools::FileExists(file.c_str()) &&
        !plsys::SystemTools::FileIsDirectory(file.c_str())) {
      if (!this->NotesFiles.empty()) {
        this->NotesFiles += ";";
      }
      this->NotesFiles += file;
      // Enabling the part here is enough for the notes step of ProcessTests, which tests it after
      // this method returns.
      this->Parts[PartNotes].Enable();
    }
  }
}

// Each failed step sets its own bit and the later steps still run: a failed build and a failed
// test step give 0x04 | 0x08 = 0x0c. With no part enabled, the test step alone is run.
int plPruvo::ProcessTests()
{
  bool notest = true;
  for (const PartInfo& p : this->Parts) {
    if (p) {
      notest = false;
      break;
    }
  }
  int res = 0;
  int update_count = 0;
  if (this->Parts[PartUpdate] && this->StepHasTime()) {
    plPruvoGenericHandler* uphandler = this->GetHandler("update");
    uphandler->SetPersistentOption("SourceDirectory",
                                   this->GetPruvoConfiguration("SourceDirectory").c_str());
    update_count = uphandler->ProcessHandler();
    if (update_count < 0) {
      res |= 0x01;
    }
  }
  // Model 2 is Continuous, which stops when the update brought nothing. The count is also 0 when
  // the update step did not run, while a failed update is negative and lets the run go on.
  if (this->TestModel == 2 && update_count == 0) {
    return 0;
  }
  if (this->Parts[PartConfigure] && this->StepHasTime()) {
    if (this->GetHandler("configure")->ProcessHandler() < 0) {
      res |= 0x02;
    }
  }
  res |= this->RunStep(PartBuild, "build", true, 0x04);
  // The build step returns the build's exit code, so a failed build is asked for apart.
  plPruvoGenericHandler* build = this->GetHandler("build");
  // ReplaceHandler may have put another class under "build", so the type is checked before the
  // cast.
  if (build && build->IsA("plPruvoBuildHandler") &&
      static_cast<plPruvoBuildHandler*>(build)->GetBuildFailed()) {
    res |= 0x04;
  }
  // RunStep would skip a disabled part, but this step must also run when no part was chosen.
  if ((this->Parts[PartTest] || notest) && this->StepHasTime()) {
    this->UpdatePruvoConfiguration();
    if (this->GetHandler("test")->ProcessHandler() < 0) {
      res |= 0x08;
    }
  }
  res |= this->RunStep(PartCoverage, "coverage", true, 0x20);
  res |= this->RunStep(PartMemCheck, "memcheck", true, 0x10);
  if (!notest) {
    this->CollectNotesDirectory();
  }
  // Notes and submission do not ask StepHasTime, so they run even with less than 120 s left. The
  // notes file comes first, so that it exists when the submit handler starts.
  if (this->Parts[PartNotes]) {
    this->UpdatePruvoConfiguration();
    if (!this->NotesFiles.empty()) {
      this->GenerateNotesFile(this->NotesFiles.c_str());
    }
  }
  if (this->Parts[PartSubmit]) {
    this->UpdatePruvoConfiguration();
    if (this->GetHandler("submit")->ProcessHandler() < 0) {
      res |= 0x40;
    }
  }
  if (res != 0) {
    plPruvoLog(this, ERROR_MESSAGE, "Errors while running Pruvo" << std::endl);
  }
  return res;
}

// ---- Parts and files to submit ------------------------------------------------------------

plPruvo::Part plPruvo::GetPartFromName(const char* name)
{
  auto it = this->PartMap.find(plsys::SystemTools::LowerCase(name));
  return it == this->PartMap.end() ? PartCount : it->second;
}

// "all" is no part name and is therefore tested before the lookup. With report false an unknown
// name is refused silently, so a caller can try a word that may mean something else.
bool plPruvo::SetTest(const char* ttype, bool report)
{
  if (plsys::SystemTools::LowerCase(ttype) == "all") {
    for (PartInfo& p : this->Parts) {
      p.Enable();
    }
    return true;
  }
  Part p = this->GetPartFromName(ttype);
  if (p != PartCount) {
    this->Parts[p].Enable();
    return true;
  }
  if (report) {
    plPruvoLog(
      this, ERROR_MESSAGE, "Don't know about test \"" << ttype << "\" yet..." << std::endl);
  }
  return false;
}

// The part must be a real one: PartCount, the answer for an unknown name, would index past the end
// of Parts.
void plPruvo::AddSubmitFile(Part part, const char* name)
{
  this->Parts[part].SubmitFiles.emplace_back(name);
}

bool plPruvo::PruvoFileExists(const std::string& filename)
{
  std::string testingDir = this->BinaryDir + "/Testing/" + this->CurrentTag + "/" + filename;
  return plsys::SystemTools::FileExists(testingDir.c_str());
}

bool plPruvo::AddIfExists(Part part, const char* file)
{
  // The plain name is recorded even when only the ".gz" file exists, so users of SubmitFiles must
  // allow for both.
  if (this->PruvoFileExists(file) || this->PruvoFileExists(std::string(file) + ".gz")) {
    this->AddSubmitFile(part, file);
    return true;
  }
  return false;
}

bool plPruvo::OpenOutputFile(const std::string& path,
                             const std::string& name,
                             plGeneratedFileStream& stream,
                             bool compress)
{
  std::string testingDir = this->BinaryDir + "/Testing";
  if (!path.empty()) {
    testingDir += "/" + path;
  }
  if (!this->MakeTestingDirectory(testingDir)) {
    return false;
  }
  std::string filename = testingDir + "/" + name;
  stream.Open(filename.c_str());
  if (!stream.is_open() || !stream) {
    plPruvoLog(this, ERROR_MESSAGE, "Problem opening file: " << filename << std::endl);
    return false;
  }
  if (compress && this->CompressXMLFiles) {
    stream.SetCompression(true);
  }
  return true;
}

bool plPruvo::MakeTestingDirectory(const std::string& dir)
{
  if (plsys::SystemTools::FileExists(dir.c_str())) {
    if (!plsys::SystemTools::FileIsDirectory(dir.c_str())) {
      plPruvoLog(this,
                 ERROR_MESSAGE,
                 "File " << dir << " is in the place of the testing directory" << std::endl);
      return false;
    }
  } else if (!plsys::SystemTools::MakeDirectory(dir.c_str())) {
    plPruvoLog(this, ERROR_MESSAGE, "Cannot create directory " << dir << std::endl);
    return false;
  }
  return true;
}

// ---- Models and settings ------------------------------------------------------------------

std::string plPruvo::GetTestModelString()
{
  if (!this->SpecificTrack.empty()) {
    return this->SpecificTrack;
  }
  switch (this->TestModel) {
    case 1:
      return "Nightly";
    case 2:
      return "Continuous";
    default:
      return "Experimental";
  }
}

// Four letters decide, in any case: "NightlyMemory" gives 1 and "cont" gives 2. Null, shorter or
// other text gives 0, Experimental.
int plPruvo::GetTestModelFromString(const char* str)
{
  if (!str) {
    return 0;
  }
  std::string rstr = plsys::SystemTools::LowerCase(str);
  if (rstr.compare(0, 4, "cont") == 0) {
    return 2;
  }
  if (rstr.compare(0, 4, "nigh") == 0) {
    return 1;
  }
  return 0;
}

bool plPruvo::ShouldCompressTestOutput()
{
  // The server version is asked for once and the answer kept. Version "1.4" is less than "1.6",
  // which turns compression off; a newer one leaves the setting as it was.
  if (!this->CompressTestOutputChecked) {
    std::string version = this->GetPanloVersion();
    this->CompressTestOutput &=
      !plSystemTools::VersionCompare(plSystemTools::CompareLess, version.c_str(), "1.6");
    this->CompressTestOutputChecked = true;
  }
  return this->CompressTestOutput;
}

void plPruvo::SetParallelLevel(int level)
{
  this->ParallelLevel = level < 1 ? 1 : level;
}

double plPruvo::GetRemainingTimeAllowed()
{
  // Without a script handler there is no limit to ask for, and the large value lets StepHasTime
  // pass. The cast relies on "script" always holding a plPruvoScriptHandler.
  plPruvoGenericHandler* h = this->GetHandler("script");
  if (!h) {
    return 10000000;
  }
  return static_cast<plPruvoScriptHandler*>(h)->GetRemainingTimeAllowed();
}

const char* plPruvo::GetSpecificTrack()
{
  return this->SpecificTrack.empty() ? nullptr : this->SpecificTrack.c_str();
}

void plPruvo::SetSpecificTrack(const char* track)
{
  this->SpecificTrack = track ? track : "";
}
