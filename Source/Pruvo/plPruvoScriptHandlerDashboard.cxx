// The variable-driven dashboard of plPruvoScriptHandler: a script that only sets variables
// describes the source and build trees, the checkout, the configure command and the pruvo
// command lines; this run prepares the trees and runs those commands as child processes.
#include "Pruvo/plPruvoScriptHandler.h"

#include "plGeneratedFileStream.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Results of a run besides 0 and 100 times a pruvo command's exit value.
enum DashboardResult
{
  BackupWithoutCheckout = 3,
  MissingSettings = 4,
  BackupFailed = 5,
  CheckoutFailed = 6,
  BinaryDirectoryFailed = 7,
  InSourceEraseWithoutCheckout = 8,
  InitialCacheFailed = 9,
  ConfigureFailed = 10,
  TestCommandFailed = 11,
  ExtraUpdateWithoutCommand = 12
};

// The pointer may lead into s, so it must be used while that string lives.
const char* OrNull(const std::string& s)
{
  return s.empty() ? "(Null)" : s.c_str();
}

// Returns whether the command could be run; its exit value goes to retVal. That is zeroed first,
// so 0 alone does not mean success and callers test both.
bool RunLine(const std::string& line,
             const std::string& dir,
             bool verbose,
             std::string& output,
             int& retVal)
{
  retVal = 0;
  return plSystemTools::RunSingleCommand(line.c_str(), &output, &retVal, dir.c_str(), verbose, 0.0);
}

// Moves a tree away; a tree that does not exist needs no move.
bool MoveTree(const std::string& from, const std::string& to)
{
  return !plsys::SystemTools::FileExists(from.c_str()) ||
    std::rename(from.c_str(), to.c_str()) == 0;
}

// Puts a backup back, removing the live tree only when there is a backup to replace it.
void RestoreTree(const std::string& live, const std::string& backup)
{
  if (!plsys::SystemTools::FileExists(backup.c_str())) {
    return;
  }
  // A rename onto a directory that has content fails, so the live tree must be out of the way
  // first.
  if (plsys::SystemTools::FileExists(live.c_str())) {
    plsys::SystemTools::RemoveADirectory(live.c_str());
  }
  std::rename(backup.c_str(), live.c_str());
}

} // namespace

int plPruvoScriptHandler::RunCurrentScript()
{
  // Turned off at once, so the check in RunConfigurationScript cannot start this dashboard a
  // second time from the same interpreter.
  this->ScriptMakefile->AddDefinition("PRUVO_RUN_CURRENT_SCRIPT", false);
  plSystemTools::SetRunCommandHideConsole(true);
  int result = this->ExtractVariables();
  if (result != 0) {
    return result;
  }
  // Has to happen before any command is run, since the child processes inherit these variables.
  // Each list item is a NAME=value pair, and RunConfigurationScript holds the environment to go
  // back to.
  if (!this->EnvironmentList.empty()) {
    std::vector<std::string> envArgs;
    plSystemTools::ExpandListArgument(this->EnvironmentList, envArgs);
    for (std::string const& item : envArgs) {
      plsys::SystemTools::PutEnv(item.c_str());
    }
  }
  // Negative means that no duration was given: one run and no waiting. A duration of 0 goes
  // through the loop below once and still waits out the minimum interval.
  if (this->ContinuousSeconds < 0) {
    return this->RunConfigurationDashboard();
  }
  this->UpdateElapsedTime();
  // The end is tested between passes, so a pass that has begun is completed. With a duration of
  // 3000 seconds and an interval of 1800, passes start at about 0 and 1800; after the second wait
  // some 3600 seconds are gone and the loop ends.
  double endTime = plsys::SystemTools::GetTime() + this->ContinuousSeconds;
  if (this->EraseBinaryDirectoryOnce) {
    this->EraseBinaryDirectory = true;
  }
  do {
    double started = plsys::SystemTools::GetTime();
    result = this->RunConfigurationDashboard();
    double interval = plsys::SystemTools::GetTime() - started;
    if (interval < this->MinimumIntervalSeconds) {
      // Waits for the rest of the interval, counted from the start of the pass: after a pass of
      // 600 seconds with an interval of 1800 that is 1200. A pass that took longer is followed by
      // the next one directly.
      SleepInSeconds(static_cast<unsigned int>(this->MinimumIntervalSeconds - interval));
    }
    // The first pass has erased the tree; later ones build on what it left.
    if (this->EraseBinaryDirectoryOnce) {
      this->EraseBinaryDirectory = false;
    }
  } while (plsys::SystemTools::GetTime() < endTime);
  return result;
}

// Copies the script's variables into members and checks them before any tree is touched, so an
// error here needs no restoring.
int plPruvoScriptHandler::ExtractVariables()
{
  plMakefile* mf = this->ScriptMakefile;
  this->SourceDirectory = mf->GetSafeDefinition("PRUVO_SOURCE_DIRECTORY");
  plsys::SystemTools::AddKeepPath(this->SourceDirectory.c_str());
  this->BinaryDirectory = mf->GetSafeDefinition("PRUVO_BINARY_DIRECTORY");
  plsys::SystemTools::AddKeepPath(this->BinaryDirectory.c_str());
  this->TestCommands = mf->GetSafeDefinition("PRUVO_COMMAND");
  this->CheckoutCommand = mf->GetSafeDefinition("PRUVO_CVS_CHECKOUT");
  this->DashboardRoot = mf->GetSafeDefinition("PRUVO_DASHBOARD_ROOT");
  this->UpdateCommand = mf->GetSafeDefinition("PRUVO_UPDATE_COMMAND");
  // PRUVO_CVS_COMMAND is the fallback, used when PRUVO_UPDATE_COMMAND is unset or empty.
  if (this->UpdateCommand.empty()) {
    this->UpdateCommand = mf->GetSafeDefinition("PRUVO_CVS_COMMAND");
  }
  this->EnvironmentList = mf->GetSafeDefinition("PRUVO_ENVIRONMENT");
  this->InitialCacheText = mf->GetSafeDefinition("PRUVO_INITIAL_CACHE");
  this->ConfigureCommand = mf->GetSafeDefinition("PRUVO_PLON_COMMAND");
  this->ConfigureOutputFile = mf->GetSafeDefinition("PRUVO_PLON_OUTPUT_FILE_NAME");

  this->BackupRequested = mf->IsOn("PRUVO_BACKUP_AND_RESTORE");
  this->EraseBinaryDirectory = mf->IsOn("PRUVO_START_WITH_EMPTY_BINARY_DIRECTORY");
  this->EraseBinaryDirectoryOnce = mf->IsOn("PRUVO_START_WITH_EMPTY_BINARY_DIRECTORY_ONCE");
  const char* interval = mf->GetDefinition("PRUVO_CONTINUOUS_MINIMUM_INTERVAL");
  const char* duration = mf->GetDefinition("PRUVO_CONTINUOUS_DURATION");

  // Reads PRUVO_EXTRA_UPDATES_1 to PRUVO_EXTRA_UPDATES_9. Gaps in the numbering are allowed, and
  // the updates run in the order of their numbers.
  for (int i = 1; i < 10; ++i) {
    char updateVar[40];
    std::snprintf(updateVar, sizeof(updateVar), "PRUVO_EXTRA_UPDATES_%i", i);
    const char* updateVal = mf->GetDefinition(updateVar);
    if (!updateVal) {
      continue;
    }
    if (this->UpdateCommand.empty()) {
      plSystemTools::Error(updateVar, " specified without specifying PRUVO_CVS_COMMAND.");
      return ExtraUpdateWithoutCommand;
    }
    this->ExtraUpdateList.emplace_back(updateVal);
  }

  // A backup moves the source tree away, and the checkout is what puts a new one in its place.
  // RunConfigurationDashboard relies on this rule as well.
  if (this->BackupRequested && this->CheckoutCommand.empty()) {
    plSystemTools::Error("Backup was requested without specifying PRUVO_CVS_CHECKOUT.");
    return BackupWithoutCheckout;
  }
  if (this->SourceDirectory.empty() || this->BinaryDirectory.empty() ||
      this->TestCommands.empty()) {
    std::string values = std::string("PRUVO_SOURCE_DIRECTORY = ") + OrNull(this->SourceDirectory) +
      "\nPRUVO_BINARY_DIRECTORY = " + OrNull(this->BinaryDirectory) +
      "\nPRUVO_COMMAND = " + OrNull(this->TestCommands);
    plSystemTools::Error("Some required settings in the configuration file were missing:\n",
                         values.c_str());
    return MissingSettings;
  }
  // The checkout runs in this directory, by default the parent of the source tree: "/d/proj/src"
  // gives "/d/proj".
  if (this->DashboardRoot.empty()) {
    this->DashboardRoot = plsys::SystemTools::GetFilenamePath(this->SourceDirectory);
  }
  if (interval) {
    this->MinimumIntervalSeconds = 60 * std::atof(interval);
  }
  // The script gives minutes: "90" becomes 5400 seconds. Any defined value selects the continuous
  // run, even an empty one, which atof reads as 0; an undefined one leaves the negative default in
  // place.
  if (duration) {
    this->ContinuousSeconds = 60 * std::atof(duration);
  }
  this->UpdateElapsedTime();
  return 0;
}

// One pass: get the sources, move the old trees aside, empty and create the binary directory,
// write the cache, configure, then run the pruvo lines. Once the backups are made, a step that
// ends the pass early must first put them back.
int plPruvoScriptHandler::RunConfigurationDashboard()
{
  int result = this->CheckOutSourceDir();
  if (result != 0) {
    return result;
  }
  result = this->BackupDirectories();
  if (result != 0) {
    return result;
  }
  bool inSource = this->SourceDirectory == this->BinaryDirectory;
  // Nothing has to be restored here: a requested backup implies a checkout command, which
  // ExtractVariables has checked, so no backup exists when this is reached.
  if (this->EraseBinaryDirectory && inSource && this->CheckoutCommand.empty()) {
    plSystemTools::Error(
      "You have specified the source and binary directories to be the same (an in source "
      "build). You have also specified that the binary directory is to be erased. This means "
      "that the source will have to be checked out from CVS. But you have not specified "
      "PRUVO_CVS_CHECKOUT");
    return InSourceEraseWithoutCheckout;
  }
  if (this->EraseBinaryDirectory && !EmptyBinaryDirectory(this->BinaryDirectory.c_str())) {
    plPruvoLog(this->TestDriver, ERROR_MESSAGE, "Problem removing the binary directory\n");
  }
  // An erased in-source directory is not created again here. If it were, CheckOutSourceDir would
  // find a source tree and skip the checkout.
  if (!plsys::SystemTools::FileExists(this->BinaryDirectory.c_str()) && !inSource &&
      !plsys::SystemTools::MakeDirectory(this->BinaryDirectory.c_str())) {
    plSystemTools::Error("Unable to create the binary directory:\n", this->BinaryDirectory.c_str());
    this->RestoreBackupDirectories();
    return BinaryDirectoryFailed;
  }
  if (this->EraseBinaryDirectory && inSource) {
    result = this->CheckOutSourceDir();
    if (result != 0) {
      this->RestoreBackupDirectories();
      return result;
    }
  }
  // A failed extra update is reported but does not end the pass.
  this->PerformExtraUpdates();
  if (!this->InitialCacheText.empty() &&
      !WriteInitialCache(this->BinaryDirectory.c_str(), this->InitialCacheText.c_str())) {
    this->RestoreBackupDirectories();
    return InitialCacheFailed;
  }
  std::string configureOutput;
  bool configureFailed = false;
  if (!this->ConfigureCommand.empty()) {
    // The failure is handed on instead of ending the pass, so that the first pruvo line still runs
    // and can take notice of it.
    configureFailed = this->RunConfigureStep(configureOutput) != 0;
  }
  result = this->RunTestCommands(configureFailed, configureOutput);
  if (result != 0) {
    return result;
  }
  // The backups are given up last, when nothing after this can fail any more. On a failure
  // RunTestCommands has already moved them back.
  if (this->BackupRequested) {
    plsys::SystemTools::RemoveADirectory(this->BackupSourceDirectory.c_str());
    plsys::SystemTools::RemoveADirectory(this->BackupBinaryDirectory.c_str());
  }
  return 0;
}

// Runs plon in the binary directory and returns 0 or 1. The output goes to the requested file even
// when plon failed.
int plPruvoScriptHandler::RunConfigureStep(std::string& output)
{
  // The source directory is one double-quoted word of the line: a double quote inside it
  // would end the word early and change what plon is given.
  if (this->SourceDirectory.find('"') != std::string::npos) {
    output = "The source directory cannot be quoted on a command line: " + this->SourceDirectory;
    plSystemTools::Error(output.c_str());
    return 1;
  }
  std::string command = this->ConfigureCommand + " \"" + this->SourceDirectory + "\"";
  plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Run plon command: " << command << "\n");
  int retVal;
  bool ran = RunLine(command, this->BinaryDirectory, this->VerboseOutput, output, retVal);
  if (!this->ConfigureOutputFile.empty()) {
    std::string file = this->ConfigureOutputFile;
    // A relative name is taken from the binary directory: "out.txt" with "/d/b" becomes
    // "/d/b/out.txt".
    if (!plsys::SystemTools::FileIsFullPath(file.c_str())) {
      file = this->BinaryDirectory + "/" + file;
    }
    plPruvoLog(
      this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Write Plon output to file: " << file << "\n");
    plGeneratedFileStream fout(file.c_str());
    if (fout) {
      fout << output;
      fout.flush();
    } else {
      plPruvoLog(this->TestDriver,
                 ERROR_MESSAGE,
                 "Cannot open Plon output file: " << file << " for writing\n");
    }
  }
  return ran && retVal == 0 ? 0 : 1;
}

// Runs the pruvo lines in order until one is critical. After a failed configure the first line
// still runs, then the loop stops. An exit value of 8 has bit 4 clear and the loop goes on; 12 has
// it set and ends the run.
int plPruvoScriptHandler::RunTestCommands(bool configureFailed, std::string const& configureOutput)
{
  std::vector<std::string> commands;
  plSystemTools::ExpandListArgument(this->TestCommands, commands);
  // A failed configure fails the run even when there is no pruvo line to notice it.
  bool critical = configureFailed && commands.empty();
  bool ran = true;
  int retVal = 0;
  std::string line;
  std::string output;
  for (size_t i = 0; i < commands.size() && !critical; ++i) {
    line = commands[i];
    plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Run pruvo command: " << line << "\n");
    ran = RunLine(line, this->BinaryDirectory, this->VerboseOutput, output, retVal);
    // Bit 4 of pruvo's exit value is a build error; failed tests do not stop the run.
    critical = !ran || configureFailed || (retVal & 4) != 0;
  }
  if (!critical) {
    return 0;
  }
  this->RestoreBackupDirectories();
  if (configureFailed) {
    plPruvoLog(this->TestDriver, ERROR_MESSAGE, "Unable to run plon:\n" << configureOutput << "\n");
    return ConfigureFailed;
  }
  plPruvoLog(this->TestDriver,
             ERROR_MESSAGE,
             "Unable to run pruvo:\ncommand: " << line << "\noutput: " << output << "\n");
  // When the command ran, bit 4 was set, so the result is at least 400 and cannot be mistaken for
  // one of the DashboardResult values: 12 gives 1200.
  return ran ? 100 * retVal : TestCommandFailed;
}

// Fetches the sources only if the tree is missing; one that exists is used as it is. That makes it
// fit to be called at the start, after the backup and after an in-source erase. Restoring the
// backups after a failure is left to the caller.
int plPruvoScriptHandler::CheckOutSourceDir()
{
  if (plsys::SystemTools::FileExists(this->SourceDirectory.c_str()) ||
      this->CheckoutCommand.empty()) {
    return 0;
  }
  plPruvoLog(
    this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Run cvs: " << this->CheckoutCommand << "\n");
  std::string output;
  int retVal;
  if (!RunLine(this->CheckoutCommand, this->DashboardRoot, this->VerboseOutput, output, retVal) ||
      retVal != 0) {
    plSystemTools::Error("Unable to perform cvs checkout:\n", output.c_str());
    return CheckoutFailed;
  }
  return 0;
}

int plPruvoScriptHandler::BackupDirectories()
{
  // The backup lies beside its tree, under the same parent, because rename cannot move a directory
  // to another file system.
  this->BackupSourceDirectory = this->SourceDirectory + "_PlonBackup";
  this->BackupBinaryDirectory = this->BinaryDirectory + "_PlonBackup";
  if (!this->BackupRequested) {
    return 0;
  }
  // A backup that is already there is what an earlier run that was killed moved aside: the
  // only copy of the trees as they were before it.  It is left for the user to put back.
  for (std::string const* backup : { &this->BackupSourceDirectory, &this->BackupBinaryDirectory }) {
    if (plsys::SystemTools::FileExists(backup->c_str())) {
      plSystemTools::Error("A backup of an earlier run is in the way, kept as it is: ",
                           backup->c_str());
      return BackupFailed;
    }
  }
  // Without both backups in place nothing may be removed: stop before the checkout.
  if (!MoveTree(this->SourceDirectory, this->BackupSourceDirectory)) {
    plSystemTools::Error("Cannot move the source directory to its backup: ",
                         this->BackupSourceDirectory.c_str());
    return BackupFailed;
  }
  // The source tree has already been moved by now, so a failure must bring it back. In an
  // in-source build both names are the same tree, which is gone after the first move, and this one
  // has nothing to do.
  if (!MoveTree(this->BinaryDirectory, this->BackupBinaryDirectory)) {
    plSystemTools::Error("Cannot move the binary directory to its backup: ",
                         this->BackupBinaryDirectory.c_str());
    this->RestoreBackupDirectories();
    return BackupFailed;
  }
  // With the source tree moved aside, this checkout starts from nothing.
  int result = this->CheckOutSourceDir();
  if (result != 0) {
    this->RestoreBackupDirectories();
  }
  return result;
}

void plPruvoScriptHandler::RestoreBackupDirectories()
{
  // Without a requested backup, a directory that happens to have the backup's name must not
  // replace the live tree.
  if (!this->BackupRequested) {
    return;
  }
  RestoreTree(this->SourceDirectory, this->BackupSourceDirectory);
  RestoreTree(this->BinaryDirectory, this->BackupBinaryDirectory);
}

// Each entry is a list of a directory and the arguments for the update: "/d/extra;-dAP" with the
// command "cvs" runs "cvs update -dAP" in /d/extra. Entries that do not have exactly two items are
// skipped. The first failure ends the remaining updates, and the result is 0 even then.
int plPruvoScriptHandler::PerformExtraUpdates()
{
  for (std::string const& entry : this->ExtraUpdateList) {
    std::vector<std::string> items;
    plSystemTools::ExpandListArgument(entry, items);
    if (items.size() != 2) {
      continue;
    }
    std::string command = this->UpdateCommand + " update " + items[1];
    plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Run Update: " << command << "\n");
    std::string output;
    int retVal;
    if (!RunLine(command, items[0], this->VerboseOutput, output, retVal) || retVal != 0) {
      plSystemTools::Error(
        "Unable to perform extra updates:\n", entry.c_str(), "\nWith output:\n", output.c_str());
      return 0;
    }
  }
  return 0;
}

// The directory must exist already, and the file must be written before the configure step that is
// to read it. A null text leaves the file empty; false means that it could not be opened.
bool plPruvoScriptHandler::WriteInitialCache(const char* directory, const char* text)
{
  std::string cacheFile = std::string(directory) + "/PlonCache.txt";
  plGeneratedFileStream fout(cacheFile.c_str());
  if (!fout) {
    return false;
  }
  if (text) {
    fout.write(text, static_cast<std::streamsize>(std::strlen(text)));
  }
  fout.flush();
  fout.Close();
  return true;
}
