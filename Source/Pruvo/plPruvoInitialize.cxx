// Initialisation of plPruvo: the build directory, keys and custom files, and in dashboard mode
// the Testing directory and its tag; the time helpers of the whole test driver.
#include "Pruvo/plPruvo.h"

#include "Pruvo/plPruvoStartCommand.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVersion.h"
#include "plon.h"

#include "plCurlLibrary.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// Serves both for writing tags and for scanning them in DecideTag. When scanning, the widths split
// the run of digits: "20240305-0709" gives 2024, 3, 5, 7 and 9.
const char* const TagFormat = "%04d%02d%02d-%02d%02d";

// struct tm counts years from 1900 and months from 0, hence the two additions. The text has the 13
// characters that IsTagText asks for.
std::string FormatTag(const struct tm* t)
{
  char datestring[100];
  std::snprintf(datestring,
                sizeof(datestring),
                TagFormat,
                t->tm_year + 1900,
                t->tm_mon + 1,
                t->tm_mday,
                t->tm_hour,
                t->tm_min);
  return datestring;
}

// The date text read by the transfer library's date parser; -1, as for a text it cannot read,
// when the library cannot be loaded.
time_t ParseDate(const char* text, const time_t* now)
{
  if (!plCurlLibrary::Load(nullptr)) {
    return -1;
  }
  return PL_CURL(curl_getdate)(text, now);
}

} // namespace

std::string plPruvo::CleanString(const std::string& str)
{
  static const char* const blanks = " \n\t\r\f\v";
  std::string::size_type spos = str.find_first_not_of(blanks);
  // A text of blanks only ends here; substr would throw on npos.
  if (spos == std::string::npos) {
    return std::string();
  }
  std::string::size_type epos = str.find_last_not_of(blanks);
  // Both ends are inclusive, hence the 1: for " ab " spos is 1, epos is 2 and two characters are
  // taken.
  return str.substr(spos, epos - spos + 1);
}

// Accepts eight digits, a dash and four digits, without checking that they form a real date. The
// length is tested first, so that tag[8] exists.
bool plPruvo::IsTagText(const std::string& tag)
{
  if (tag.size() != 13 || tag[8] != '-') {
    return false;
  }
  for (std::string::size_type i = 0; i < tag.size(); ++i) {
    if (i != 8 && (tag[i] < '0' || tag[i] > '9')) {
      return false;
    }
  }
  return true;
}

// Both variables go into pruvo's own environment, from which the processes it starts inherit them.
void plPruvo::BlockTestErrorDiagnostics()
{
  plsys::SystemTools::PutEnv("VOSK_TEST_FROM_VOSK=1");
  std::string env = std::string("DASHBOARD_TEST_FROM_PRUVO=") + plVersion::GetPlonVersion();
  plsys::SystemTools::PutEnv(env.c_str());
}

// Choosing a model also ends interactive debugging, so a later Initialize takes the branch that
// blocks the error diagnostics.
void plPruvo::SetTestModel(int model)
{
  this->InteractiveDebugMode = false;
  this->TestModel = model;
}

// Returns 1 on success and 0 on failure. A null command means a call from outside a script, and
// newTag then has no effect. Without ProduceXML neither the Testing directory nor a tag is
// touched.
int plPruvo::Initialize(const char* binary_dir, plPruvoStartCommand* command, bool newTag)
{
  if (this->InteractiveDebugMode) {
    plsys::SystemTools::PutEnv("PRUVO_INTERACTIVE_DEBUG_MODE=1");
  } else {
    this->BlockTestErrorDiagnostics();
  }
  this->BinaryDir = binary_dir;
  plsys::SystemTools::ConvertToUnixSlashes(this->BinaryDir);
  this->UpdatePruvoConfiguration();

  if (this->ProduceXML) {
    plPruvoLog(this,
               OUTPUT,
               "   Site: " << this->GetPruvoConfiguration("Site") << std::endl
                           << "   Build name: " << this->GetPruvoConfiguration("BuildName")
                           << std::endl);
    plPruvoLog(this, DEBUG, "Produce XML is on" << std::endl);
    // Model 1 takes its tag from the nightly start time, so without that key no tag could be
    // worked out.
    if (this->TestModel == 1 && this->GetPruvoConfiguration("NightlyStartTime").empty()) {
      plPruvoLog(this,
                 WARNING,
                 "WARNING: No nightly start time found please set in PruvoConfig.plon or "
                 "VoskConfig.plon"
                   << std::endl);
      return 0;
    }
  }

  {
    // The custom files are read into a scratch interpreter that lives for this call only.
    plon pl;
    plGlobalGenerator gg;
    gg.SetPlonInstance(&pl);
    // Declared last, the local generator is destroyed first, while the global generator and the
    // interpreter it came from still exist.
    std::unique_ptr<plLocalGenerator> lg(gg.CreateLocalGenerator());
    this->ReadCustomConfigurationFileTree(this->BinaryDir.c_str(), lg->GetMakefile());
  }

  if (!this->ProduceXML) {
    return 1;
  }
  std::string testingDir = this->BinaryDir + "/Testing";
  if (!this->MakeTestingDirectory(testingDir)) {
    return 0;
  }
  return this->DecideTag(testingDir, command != nullptr, newTag) ? 1 : 0;
}

bool plPruvo::InitializeFromCommand(plPruvoStartCommand* command)
{
  std::string srcDir = this->GetPruvoConfiguration("SourceDirectory");
  std::string binDir = this->GetPruvoConfiguration("BuildDirectory");
  // Version and submit file lists are reset, so that nothing from an earlier start in the same
  // process carries over.
  this->VoskServerVersion = 1;
  for (PartInfo& p : this->Parts) {
    p.SubmitFiles.clear();
  }
  plMakefile* mf = command->GetMakefile();
  std::string fname = srcDir + "/PruvoConfig.plon";
  plsys::SystemTools::ConvertToUnixSlashes(fname);
  if (plsys::SystemTools::FileExists(fname.c_str())) {
    plPruvoLog(this, OUTPUT, "   Reading pruvo configuration file: " << fname << std::endl);
    // The file is read into the calling script's own makefile and before the variables below are
    // copied to keys, so its settings take part. A missing file only gives a warning, but one that
    // cannot be read fails the command.
    if (!mf->ReadListFile(mf->GetCurrentListFile(), fname.c_str())) {
      command->SetError("Could not find include file: " + fname);
      return false;
    }
  } else {
    plPruvoLog(this, WARNING, "Cannot locate Pruvo configuration: " << fname << std::endl);
  }
  this->SetPruvoConfigurationFromPlonVariable(mf, "NightlyStartTime", "PRUVO_NIGHTLY_START_TIME");
  this->SetPruvoConfigurationFromPlonVariable(mf, "Site", "PRUVO_SITE");
  this->SetPruvoConfigurationFromPlonVariable(mf, "BuildName", "PRUVO_BUILD_NAME");
  if (const char* dsversion = mf->GetDefinition("PRUVO_VOSK_SERVER_VERSION")) {
    this->VoskServerVersion = std::atoi(dsversion);
    if (this->VoskServerVersion < 0) {
      plPruvoLog(this,
                 ERROR_MESSAGE,
                 "Invalid Vosk server version: "
                   << dsversion << ". Please specify the version number." << std::endl);
      return false;
    }
  }
  if (!this->Initialize(binDir.c_str(), command, command->ShouldMakeNewTag())) {
    return false;
  }
  plPruvoLog(this,
             OUTPUT,
             "   Use " << this->GetTestModelString() << " tag: " << this->GetCurrentTag()
                       << std::endl);
  return true;
}

// Sets CurrentTag in one of three ways. A command that wants no new tag must find a well-formed
// one in the TAG file. A command that wants one always writes it. Without a command, a tag of the
// current day is kept, unless the start part is on; otherwise a new one is made. The TAG file
// holds the tag on its first line and the model's name on its second.
bool plPruvo::DecideTag(const std::string& testingDir, bool commandGiven, bool newTag)
{
  std::string tagfile = testingDir + "/TAG";
  std::ifstream tfin(tagfile.c_str());
  std::string tag;
  if (commandGiven && !newTag) {
    if (tfin) {
      plsys::SystemTools::GetLineFromStream(tfin, tag);
    }
    // Only a real tag names a directory: anything else could lead outside Testing.
    if (!IsTagText(tag)) {
      plPruvoLog(
        this, ERROR_MESSAGE, "Cannot read existing TAG file in " << testingDir << std::endl);
      return false;
    }
    plPruvoLog(this,
               OUTPUT,
               "  Use existing tag: " << tag << " - " << this->GetTestModelString() << std::endl);
    this->CurrentTag = tag;
    return true;
  }

  time_t tctime = time(nullptr);
  if (this->TomorrowTag) {
    tctime += 24 * 60 * 60;
  }
  // Days are compared in UTC, so the tag changes at midnight UTC whatever the local zone. With
  // TomorrowTag the day compared is the next one.
  struct tm* lctime = gmtime(&tctime);
  if (tfin && plsys::SystemTools::GetLineFromStream(tfin, tag)) {
    int year = 0, mon = 0, day = 0, hour = 0, min = 0;
    std::sscanf(tag.c_str(), TagFormat, &year, &mon, &day, &hour, &min);
    // Only the date must agree, not the time: on 5 March 2024 (UTC) "20240305-0100" is kept, while
    // "20240304-2300" is cleared and replaced below.
    if (!IsTagText(tag) || year != lctime->tm_year + 1900 || mon != lctime->tm_mon + 1 ||
        day != lctime->tm_mday) {
      tag.clear();
    }
    std::string tagmode;
    if (plsys::SystemTools::GetLineFromStream(tfin, tagmode)) {
      // The stored model replaces the current one only when the start part is off, so that later
      // parts run separately go on with the model the run was started with.
      if (tagmode.size() > 4 && !this->Parts[PartStart]) {
        this->TestModel = GetTestModelFromString(tagmode.c_str());
      }
    }
    // Closed before the same file may be opened for writing below.
    tfin.close();
  }
  if (tag.empty() || commandGiven || this->Parts[PartStart]) {
    plPruvoLog(this,
               DEBUG,
               "TestModel: " << this->GetTestModelString() << std::endl
                             << "TestModel: " << this->TestModel << std::endl);
    // A nightly tag carries the nightly start time and not the present time, so runs begun at
    // different hours of one nightly period share a tag.
    if (this->TestModel == 1) {
      lctime =
        this->GetNightlyTime(this->GetPruvoConfiguration("NightlyStartTime"), this->TomorrowTag);
    }
    tag = FormatTag(lctime);
    std::ofstream ofs(tagfile.c_str());
    if (ofs) {
      ofs << tag << std::endl;
      ofs << this->GetTestModelString() << std::endl;
    }
    ofs.close();
    if (!commandGiven) {
      plPruvoLog(this,
                 OUTPUT,
                 "Create new tag: " << tag << " - " << this->GetTestModelString() << std::endl);
    }
  }
  this->CurrentTag = tag;
  return true;
}

// Finds the latest nightly start that is not later than now, by moving today's start time in whole
// days. With a start of 21:00 UTC and a present time of 14:00 UTC on 5 March, today's start lies
// ahead, one day is subtracted and the result is 4 March 21:00; tomorrowtag makes that 5 March
// 21:00.
struct tm* plPruvo::GetNightlyTime(std::string str, bool tomorrowtag)
{
  struct tm* lctime;
  time_t tctime = time(nullptr);
  lctime = gmtime(&tctime);
  char buf[1024];
  std::snprintf(buf,
                sizeof(buf),
                "%d%02d%02d %s",
                lctime->tm_year + 1900,
                lctime->tm_mon + 1,
                lctime->tm_mday,
                str.c_str());
  plPruvoLog(this,
             OUTPUT,
             "Determine Nightly Start Time" << std::endl
                                            << "   Specified time: " << str << std::endl);
  time_t ntime = ParseDate(buf, nullptr);
  plPruvoLog(this, DEBUG, "   Get curl time: " << ntime << std::endl);
  tctime = time(nullptr);
  plPruvoLog(this, DEBUG, "   Get the current time: " << tctime << std::endl);
  const int dayLength = 24 * 60 * 60;
  plPruvoLog(this, DEBUG, "Seconds: " << tctime << std::endl);
  // The two loops bring ntime to at most one day before now and not after it. A zone in the start
  // time can shift the parsed moment to either side of that range, so both directions are needed.
  while (ntime > tctime) {
    plPruvoLog(this, DEBUG, "Pick yesterday" << std::endl);
    plPruvoLog(this, DEBUG, "   Future time, subtract day: " << ntime << std::endl);
    ntime -= dayLength;
  }
  while (tctime > (ntime + dayLength)) {
    ntime += dayLength;
    plPruvoLog(this, DEBUG, "   Past time, add day: " << ntime << std::endl);
  }
  plPruvoLog(this, DEBUG, "nightlySeconds: " << ntime << std::endl);
  plPruvoLog(this, DEBUG, "   Current time: " << tctime << " Nightly time: " << ntime << std::endl);
  if (tomorrowtag) {
    plPruvoLog(this, OUTPUT, "   Use future tag, Add a day" << std::endl);
    ntime += dayLength;
  }
  // The result lies in gmtime's static buffer: the next gmtime or localtime call overwrites it, so
  // the caller must use it at once and must not free it.
  lctime = gmtime(&ntime);
  return lctime;
}

// Sets NextDayStopTime when today's stop time has already passed; it never clears the flag. The
// stop time is read as local time, which is why the zone offset is added to the text.
void plPruvo::DetermineNextDayStop()
{
  time_t current_time = time(nullptr);
  struct tm lctime;
  localtime_r(&current_time, &lctime);
  // The zone's real offset, minutes included (+0530 for India, -0930 for the Marquesas).
  long offsetMinutes = lctime.tm_gmtoff / 60;
  long absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  // Puts hours and minutes side by side as decimal digits: 330 minutes give 5 * 100 + 30 = 530,
  // printed as +0530 by the format below, whose width of 5 includes the sign.
  int tzone_offset = static_cast<int>((absMinutes / 60) * 100 + absMinutes % 60);
  if (offsetMinutes < 0) {
    tzone_offset = -tzone_offset;
  }
  char buf[1024];
  std::snprintf(buf,
                sizeof(buf),
                "%d%02d%02d %s %+05i",
                lctime.tm_year + 1900,
                lctime.tm_mon + 1,
                lctime.tm_mday,
                this->StopTime.c_str(),
                tzone_offset);
  time_t stop_time = ParseDate(buf, &current_time);
  if (stop_time < current_time) {
    this->NextDayStopTime = true;
  }
}

std::string plPruvo::CurrentTime()
{
  time_t currenttime = time(nullptr);
  struct tm* t = localtime(&currenttime);
  char current_time[1024];
  strftime(current_time, 1000, "%b %d %H:%M %Z", t);
  plPruvoLog(this, DEBUG, "   Current_Time: " << current_time << std::endl);
  // The zone name may come out empty, which would leave a blank at the end; CleanString removes
  // it.
  return CleanString(current_time);
}
