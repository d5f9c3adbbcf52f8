// The "-E" tool mode of plon: the portable file and process operations that generated
// makefiles, the packager and project scripts call, each ending the program with a status.
// Nothing here needs a driver object except the dependency scan.
#include "plon.h"

#include "plBuildProgress.h"
#include "plDependsFortran.h"
#include "plGeneratedFileTemporaries.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVersion.h"

#include "hosys/String.h"
#include "hosys/SystemTools.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Maps a command name and its operand count to a handler that does one file, process or build task
// and returns an exit status. ExecutePlonCommand walks the SubCommands table, lets Fits check the
// count, and passes the chosen handler the whole vector: program at 0, command at 1, operands from
// 2. Handlers index their operands without checking again, so the counts in the table are what
// keeps those accesses in range. Some handlers only forward to static functions of plon, and
// ExecuteDepends, one of these, builds a short-lived driver for its scan.
typedef std::vector<std::string> ArgList;

void WriteOut(const std::string& text)
{
  // Writing by length keeps a null byte inside the text from cutting it short. No newline is
  // added, so callers supply their own.
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void WriteErr(const std::string& text)
{
  std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string Quoted(const std::string& s)
{
  return "\"" + s + "\"";
}

// The vector form of the process interface: operands reach the child exactly as given.
std::vector<plsys::String> CommandVector(const ArgList& args, size_t first)
{
  std::vector<plsys::String> command;
  // The subtraction is unsigned, so first must not exceed args.size(), or the reserve would ask
  // for a huge amount. For chdir the table demands two operands, which makes the size at least 4
  // against a first of 3.
  command.reserve(args.size() - first);
  for (size_t i = first; i < args.size(); ++i) {
    command.emplace_back(args[i]);
  }
  return command;
}

// The text covers the general commands and leaves out the "plon_" and "vs_link_" entries that the
// table also accepts. A null program name falls back to "plon".
void PlonCommandUsage(const char* program)
{
  std::string text = "plon version ";
  text += plVersion::GetPlonVersion();
  text += "\nUsage: ";
  text += program ? program : "plon";
  text += " -E [command] [arguments ...]\n"
          "Available commands: \n"
          "  chdir dir cmd [args]...   - run command in a given directory\n"
          "  rename oldname newname    - rename a file or directory (on one volume)\n"
          "  copy file destination     - copy file to destination (either file or directory)\n"
          "  copy_if_different in-file out-file  - copy file if input has changed\n"
          "  copy_directory source destination   - copy directory 'source' content to directory "
          "'destination'\n"
          "  compare_files file1 file2 - check if file1 is same as file2\n"
          "  echo [string]...          - displays arguments as text\n"
          "  echo_append [string]...   - displays arguments as text but no new line\n"
          "  environment               - display the current environment\n"
          "  make_directory dir        - create a directory\n"
          "  md5sum file1 [...]        - compute md5sum of files\n"
          "  remove_directory dir      - remove a directory and its contents\n"
          "  remove [-f] file1 file2 ... - remove the file(s), use -f to force it\n"
          "  tar [cxt][vfz][cvfj] file.tar file/dir1 file/dir2 ... - create a tar archive\n"
          "  time command [args] ...   - run command and return elapsed time\n"
          "  touch file                - touch a file.\n"
          "  touch_nocreate file       - touch a file but do not create it.\n"
          "  create_symlink old new    - create a symbolic link new -> old\n";
  plSystemTools::Error(text.c_str());
}

int Copy(ArgList& args)
{
  // A file-size limit fails the copy's write instead of ending the process.
  plGeneratedFileTemporaries::InstallSignalHandlers();
  if (!plSystemTools::plCopyFile(args[2].c_str(), args[3].c_str())) {
    std::string reason = plsys::SystemTools::GetLastSystemError();
    WriteErr("Error copying file " + Quoted(args[2]) + " to " + Quoted(args[3]) + ": " + reason +
             "\n");
    return 1;
  }
  return 0;
}

int CopyIfDifferent(ArgList& args)
{
  // This has to precede the copy, as in Copy, because a differing input leads to the same kind of
  // write.
  plGeneratedFileTemporaries::InstallSignalHandlers();
  if (!plSystemTools::CopyFileIfDifferent(args[2].c_str(), args[3].c_str())) {
    std::string reason = plsys::SystemTools::GetLastSystemError();
    WriteErr("Error copying file (if different) from " + Quoted(args[2]) + " to " +
             Quoted(args[3]) + ": " + reason + "\n");
    return 1;
  }
  return 0;
}

// Both paths are resolved before they are compared, so the test does not depend on how the
// operands were spelled. Copying "a" to "a/b" is refused before anything is written.
int CopyDirectory(ArgList& args)
{
  std::string const& source = args[2];
  std::string const& destination = args[3];
  // Both failures below share this prefix and add their own ending.
  std::string error =
    "Error copying directory from " + Quoted(source) + " to " + Quoted(destination);
  // Copying a tree into itself would copy the copy again, without end.
  if (plsys::SystemTools::IsSubDirectory(plSystemTools::ResolvedPath(destination).c_str(),
                                         plSystemTools::ResolvedPath(source).c_str())) {
    WriteErr(error + ": the destination is inside the source.\n");
    return 1;
  }
  plGeneratedFileTemporaries::InstallSignalHandlers();
  if (!plsys::SystemTools::CopyADirectory(source.c_str(), destination.c_str(), true)) {
    WriteErr(error + ".\n");
    return 1;
  }
  return 0;
}

int Rename(ArgList& args)
{
  if (!plSystemTools::RenameFile(args[2].c_str(), args[3].c_str())) {
    // Read the reason before anything else can change errno.
    std::string reason = plsys::SystemTools::GetLastSystemError();
    WriteErr("Error renaming from " + Quoted(args[2]) + " to " + Quoted(args[3]) + ": " + reason +
             "\n");
    return 1;
  }
  return 0;
}

// The status carries the answer: 0 when no difference is found and 1 otherwise, so a makefile rule
// can use the command as a test.
int CompareFiles(ArgList& args)
{
  if (plsys::SystemTools::FilesDiffer(args[2].c_str(), args[3].c_str())) {
    WriteErr("Files " + Quoted(args[2]) + " to " + Quoted(args[3]) + " are different.\n");
    return 1;
  }
  return 0;
}

// Puts one space between operands and none at the ends: "echo a b" yields "a b". With no operands
// the result is empty, so Echo prints a bare newline and EchoAppend prints nothing.
std::string JoinOperands(const ArgList& args)
{
  std::string text;
  for (size_t i = 2; i < args.size(); ++i) {
    if (i > 2) {
      text += ' ';
    }
    text += args[i];
  }
  return text;
}

int Echo(ArgList& args)
{
  WriteOut(JoinOperands(args) + "\n");
  return 0;
}

int EchoAppend(ArgList& args)
{
  WriteOut(JoinOperands(args));
  return 0;
}

int Environment(ArgList&)
{
  // The entries are gathered first and written in one call, one per line.
  std::string text;
  for (std::string const& entry : plSystemTools::GetEnvironmentVariables()) {
    text += entry;
    text += '\n';
  }
  WriteOut(text);
  return 0;
}

int MakeDirectory(ArgList& args)
{
  if (!plsys::SystemTools::MakeDirectory(args[2].c_str())) {
    WriteErr("Error making directory " + Quoted(args[2]) + ".\n");
    return 1;
  }
  return 0;
}

int RemoveDirectory(ArgList& args)
{
  // Removal is tried only on a directory. A path that is missing or names a plain file therefore
  // gives status 0 and is left as it was.
  if (plsys::SystemTools::FileIsDirectory(args[2].c_str()) &&
      !plsys::SystemTools::RemoveADirectory(args[2].c_str())) {
    WriteErr("Error removing directory " + Quoted(args[2]) + ".\n");
    return 1;
  }
  return 0;
}

// Operands are handled from left to right, and the first one that cannot be removed ends the loop,
// leaving those after it untouched. With force set, failures are passed over and the status is 0.
int Remove(ArgList& args)
{
  bool force = false;
  for (size_t i = 2; i < args.size(); ++i) {
    std::string const& arg = args[i];
    // The flag affects only the operands after it: in "remove a -f b" a failure on a still counts.
    // The form with a leading backslash is accepted as well, and neither form is treated as a file
    // name.
    if (arg == "-f" || arg == "\\-f") {
      force = true;
      continue;
    }
    // A file that is gone is what was asked for, whichever way it went.
    if (!plsys::SystemTools::RemoveFile(arg.c_str()) && !force &&
        plsys::SystemTools::FileExists(arg.c_str())) {
      return 1;
    }
  }
  return 0;
}

// Shared body of Touch and TouchNoCreate, which differ only in the create flag. The first failure
// ends the loop, so later files keep their old times.
int TouchFiles(ArgList& args, bool create)
{
  for (size_t i = 2; i < args.size(); ++i) {
    if (!plsys::SystemTools::Touch(args[i].c_str(), create)) {
      return 1;
    }
  }
  return 0;
}

int Touch(ArgList& args)
{
  return TouchFiles(args, true);
}

int TouchNoCreate(ArgList& args)
{
  return TouchFiles(args, false);
}

// plon_output_stamp STAMP OUTPUT: the stamp a kept output's rule writes last, with the
// output's time, so that the output is not older than it; with the current time when the
// command made no output, which then runs again anyway.
int OutputStamp(ArgList& args)
{
  std::string const& stamp = args[2];
  std::string const& output = args[3];
  // The touch comes first so that the stamp exists before its time is set. The current time it
  // gets here is the one that stays when there is no output.
  if (!plsys::SystemTools::Touch(stamp.c_str(), true)) {
    WriteErr("Error writing the stamp " + Quoted(stamp) + ".\n");
    return 1;
  }
  if (plsys::SystemTools::FileExists(output.c_str()) &&
      !plSystemTools::CopyFileTime(output.c_str(), stamp.c_str())) {
    WriteErr("Error giving the stamp " + Quoted(stamp) + " the time of " + Quoted(output) + ".\n");
    return 1;
  }
  return 0;
}

// Runs the operands as one command and prints the timing line whether or not it could be run. The
// result is the command's own exit value, or 1 if it did not run, so a rule wrapped in "time"
// still fails when its command fails.
int Time(ArgList& args)
{
  std::vector<plsys::String> command = CommandVector(args, 2);

  // time() counts whole seconds, so a command lasting 0.4 s shows as 0 or 1 depending on where the
  // second turns over.
  time_t wallStart = std::time(nullptr);
  clock_t cpuStart = std::clock();
  int exitValue = 0;
  bool ran = plSystemTools::RunSingleCommand(command, nullptr, &exitValue, nullptr, true, 0.0);
  clock_t cpuEnd = std::clock();
  time_t wallEnd = std::time(nullptr);

  std::ostringstream line;
  line << "Elapsed time: " << static_cast<long>(wallEnd - wallStart) << " s. (time)"
       << ", " << static_cast<double>(cpuEnd - cpuStart) / 1000000.0 << " s. (clock)\n";
  WriteOut(line.str());
  return ran ? exitValue : 1;
}

// A bad operand does not stop the loop; the result is the number of failures. With three files of
// which one is missing, two digest lines are printed and the status is 1.
int Md5Sum(ArgList& args)
{
  int failures = 0;
  // Room for the 32 hexadecimal digits of an MD5 sum and the terminator, which is stored below
  // before the digest is used as a string.
  char digest[33];
  for (size_t i = 2; i < args.size(); ++i) {
    const char* path = args[i].c_str();
    struct stat st;
    // The file is read under its name as it stands, so a name ending in a backslash is a file.
    if (plsys::SystemTools::FileIsDirectoryAsNamed(path)) {
      WriteErr("Error: " + args[i] + " is a directory\n");
      ++failures;
    } else if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
      // Reading a pipe would wait for a writer, a device might never end.
      WriteErr("Error: " + args[i] + " is not a regular file\n");
      ++failures;
    } else if (!plSystemTools::ComputeFileMD5(path, digest)) {
      WriteErr(args[i] + ": No such file or directory\n");
      ++failures;
    } else {
      digest[32] = 0;
      WriteOut(std::string(digest) + "  " + args[i] + "\n");
    }
  }
  return failures;
}

// For "chdir build make all" the directory is "build" and the command is "make all", taken from
// index 3 on. The directory is tested first so that a missing one gets its own message. The
// command's exit value is passed on, with 1 standing for a command that could not be run.
int ChangeDirectory(ArgList& args)
{
  const char* dir = args[2].c_str();
  if (!plsys::SystemTools::FileExists(dir)) {
    plSystemTools::Error("Directory does not exist for chdir command: ", dir);
    return 1;
  }
  std::vector<plsys::String> command = CommandVector(args, 3);
  int exitValue = 0;
  if (!plSystemTools::RunSingleCommand(command, nullptr, &exitValue, dir, true, 0.0)) {
    return 1;
  }
  return exitValue;
}

int ProgressStart(ArgList& args)
{
  plBuildProgress::Start(args[2], args[3]);
  return 0;
}

int ProgressReport(ArgList& args)
{
  // With a single operand the range from index 3 is empty, and Report receives an empty list.
  plBuildProgress::Report(args[2], ArgList(args.begin() + 3, args.end()));
  return 0;
}

// Returns 1 only when making the link itself fails. A real file already holding the new name ends
// the command with status 0 and no link made.
int CreateSymlink(ArgList& args)
{
  const char* oldName = args[2].c_str();
  const char* newName = args[3].c_str();
  if (plsys::SystemTools::FileExists(newName)) {
    // Only a link is ours to replace; a real file stays.
    if (!plsys::SystemTools::FileIsSymlink(newName)) {
      return 0;
    }
    if (!plsys::SystemTools::RemoveFile(newName) || plsys::SystemTools::FileExists(newName)) {
      return 0;
    }
  }
  return plsys::SystemTools::CreateSymlink(oldName, newName) ? 0 : 1;
}

int SymlinkLibrary(ArgList& args)
{
  return plon::SymlinkLibrary(args);
}

int SymlinkExecutable(ArgList& args)
{
  return plon::SymlinkExecutable(args);
}

// Refreshes a Fortran module's stamp: module path without extension, stamp path and optionally
// the compiler identifier.
int CopyFortranModule(ArgList& args)
{
  // CopyModule reports success as true, which has to be turned round into the exit status 0.
  return plDependsFortran::CopyModule(args) ? 0 : 1;
}

} // namespace

// Updates the dependency information of one directory, using a driver built from the arguments
// instead of a configured project. Returns 0 on success, 1 when the generator name is unknown and
// 2 when the update fails. It needs at least six entries in args, which the table ensures by
// asking for four operands.
int plon::ExecuteDepends(std::vector<std::string>& args)
{
  // Only the presence of the variables counts, not their values: VERBOSE=0 still turns verbose
  // output on, unless PLON_NO_VERBOSE is set too.
  bool verbose =
    plsys::SystemTools::GetEnv("VERBOSE") && !plsys::SystemTools::GetEnv("PLON_NO_VERBOSE");

  std::string generatorName = args[2];
  std::string homeDir = args[3];
  std::string startDir = args[4];
  std::string homeOutDir;
  std::string startOutDir;
  std::string dependInfo;
  bool color = false;
  // The short form gives one top directory, args[3], which also serves as both output directories,
  // with the dependency file at 5. The long form puts the two output directories at 5 and 6, which
  // moves that file to 7 and leaves 8 for the color option.
  if (args.size() < 8) {
    homeOutDir = args[3];
    startOutDir = args[3];
    dependInfo = args[5];
  } else {
    homeOutDir = args[5];
    startOutDir = args[6];
    dependInfo = args[7];
    if (args.size() >= 9 && args[8].compare(0, 8, "--color=") == 0) {
      std::string value = args[8].substr(8);
      // A bare "--color=" means on; other values are left to IsOn.
      color = value.empty() || plSystemTools::IsOn(value.c_str());
    }
  }
  // All four paths are made absolute before the driver and the makefile see them, so relative
  // arguments are resolved against the directory this process was started in.
  homeDir = plsys::SystemTools::CollapseFullPath(homeDir.c_str());
  startDir = plsys::SystemTools::CollapseFullPath(startDir.c_str());
  homeOutDir = plsys::SystemTools::CollapseFullPath(homeOutDir.c_str());
  startOutDir = plsys::SystemTools::CollapseFullPath(startOutDir.c_str());
  plsys::SystemTools::ConvertToUnixSlashes(startDir);
  plsys::SystemTools::ConvertToUnixSlashes(startOutDir);

  // This driver must outlive everything created from it below, since it owns the global generator
  // once that is set.
  plon pl;
  pl.SetHomeDirectory(homeDir.c_str());
  pl.SetStartDirectory(startDir.c_str());
  pl.SetHomeOutputDirectory(homeOutDir.c_str());
  pl.SetStartOutputDirectory(startOutDir.c_str());
  plGlobalGenerator* gg = pl.CreateGlobalGenerator(generatorName.c_str());
  if (!gg) {
    return 1;
  }
  pl.SetGlobalGenerator(gg);

  std::unique_ptr<plLocalGenerator> lg(gg->CreateLocalGenerator());
  plMakefile* mf = lg->GetMakefile();
  mf->SetStartDirectory(plsys::SystemTools::CollapseFullPath(startDir.c_str()));
  mf->SetStartOutputDirectory(startOutDir);
  // Both definitions read back the directories stored just above, so they have to follow those two
  // calls.
  mf->AddDefinition("PLON_CURRENT_SOURCE_DIR", mf->GetStartDirectory());
  mf->AddDefinition("PLON_CURRENT_BINARY_DIR", mf->GetStartOutputDirectory());

  // The result is kept in a variable so that the generator can be destroyed before the function
  // returns.
  bool updated = lg->UpdateDependencies(dependInfo.c_str(), verbose, color);
  // The directory generator goes before the driver that owns its global generator.
  lg.reset();
  return updated ? 0 : 2;
}

namespace {

int Depends(ArgList& args)
{
  return plon::ExecuteDepends(args);
}

int LinkScript(ArgList& args)
{
  return plon::ExecuteLinkScript(args);
}

// The status is always 1, so a build rule that reaches this command fails. The variable is named
// only when exactly one operand is given, which makes the size 3.
int UnimplementedVariable(ArgList& args)
{
  std::string text = "Feature not implemented for this platform.";
  if (args.size() == 3) {
    text += "  Variable " + args[2] + " is not set.";
  }
  WriteErr(text + "\n");
  return 1;
}

int EchoColor(ArgList& args)
{
  return plon::ExecuteEchoColor(args);
}

int TargetBuild(ArgList& args)
{
  return plon::ExecuteTargetBuild(args);
}

int GoalMake(ArgList& args)
{
  return plon::ExecuteGoalMake(args);
}

// The flags are looked up as single letters, so their order and a leading dash do not matter:
// "cvfz" creates a gzip archive verbosely. Listing is tested before creation and creation before
// extraction, so 't' wins if several are present. Case matters, as 'j' selects bzip2 and 'J'
// selects xz; both are passed on only when creating.
int Tar(ArgList& args)
{
  std::string const& flags = args[2];
  const char* archive = args[3].c_str();
  bool gzip = flags.find('z') != std::string::npos;
  bool bzip2 = flags.find('j') != std::string::npos;
  bool xz = flags.find('J') != std::string::npos;
  bool verbose = flags.find('v') != std::string::npos;

  if (flags.find('t') != std::string::npos) {
    if (!plSystemTools::ListTar(archive, gzip, verbose)) {
      plSystemTools::Error("Problem listing tar: ", archive);
      return 1;
    }
  } else if (flags.find('c') != std::string::npos) {
    // Every link is stored as the link, never followed, as tar does.  Before the files,
    // "--root-owner" records them as owned by root (a Debian package wants it); the older
    // "--links-as-links" is taken and changes nothing.
    std::size_t first = 4;
    // Each option is looked for only at the current position, so "--root-owner" must come before
    // "--links-as-links". With both present, first moves from 4 to 6; anything after that is taken
    // as a file. The size tests come before the indexing because an archive name with no files is
    // allowed.
    bool rootOwner = args.size() > first && args[first] == "--root-owner";
    first += rootOwner ? 1 : 0;
    first += args.size() > first && args[first] == "--links-as-links" ? 1 : 0;
    std::vector<plsys::String> files = CommandVector(args, first);
    // A stop (the packager's, make's) leaves no archive half written beside its target.
    plGeneratedFileTemporaries::InstallSignalHandlers();
    if (!plSystemTools::CreateTar(archive, files, gzip, bzip2, verbose, rootOwner, true, xz)) {
      plSystemTools::Error("Problem creating tar: ", archive);
      return 1;
    }
  } else if (flags.find('x') != std::string::npos) {
    if (!plSystemTools::ExtractTar(archive, gzip, verbose)) {
      plSystemTools::Error("Problem extracting tar: ", archive);
      return 1;
    }
  }
  return 0;
}

// Tells how the Operands number of an entry is read: as the exact count, as a minimum, or not at
// all.
enum Arity
{
  Exactly,
  AtLeast,
  Any
};

// One row of the dispatch table. Operands counts only what follows the command name, while Run
// receives the full vector. When a handler starts to use another mandatory operand, this number
// has to grow with it.
struct SubCommand
{
  const char* Name;
  Arity Kind;
  size_t Operands;
  // A plain function pointer, which is why the lambdas in the table can have no captures.
  int (*Run)(ArgList&);
};

// Tested in this order; the first entry whose name and operand count fit runs.
const SubCommand SubCommands[] = {
  { "copy", Exactly, 2, Copy },
  { "copy_if_different", Exactly, 2, CopyIfDifferent },
  { "copy_directory", Exactly, 2, CopyDirectory },
  { "rename", Exactly, 2, Rename },
  { "compare_files", Exactly, 2, CompareFiles },
  { "echo", Any, 0, Echo },
  { "echo_append", Any, 0, EchoAppend },
  { "environment", Any, 0, Environment },
  { "make_directory", Exactly, 1, MakeDirectory },
  { "remove_directory", Exactly, 1, RemoveDirectory },
  { "remove", AtLeast, 1, Remove },
  { "touch", AtLeast, 1, Touch },
  { "touch_nocreate", AtLeast, 1, TouchNoCreate },
  { "plon_output_stamp", Exactly, 2, OutputStamp },
  { "time", AtLeast, 1, Time },
  { "md5sum", AtLeast, 1, Md5Sum },
  { "chdir", AtLeast, 2, ChangeDirectory },
  { "plon_progress_start", Exactly, 2, ProgressStart },
  { "plon_progress_report", AtLeast, 1, ProgressReport },
  { "create_symlink", Exactly, 2, CreateSymlink },
  { "plon_symlink_library", Exactly, 3, SymlinkLibrary },
  { "plon_symlink_executable", Exactly, 2, SymlinkExecutable },
  { "plon_depends", AtLeast, 4, Depends },
  { "plon_target_build", AtLeast, 2, TargetBuild },
  { "plon_make_goal", AtLeast, 1, GoalMake },
  { "plon_link_script", AtLeast, 1, LinkScript },
  { "plon_unimplemented_variable", Any, 0, UnimplementedVariable },
  { "vs_link_exe", Any, 0, [](ArgList& args) { return plon::VisualStudioLink(args, 1); } },
  { "vs_link_dll", Any, 0, [](ArgList& args) { return plon::VisualStudioLink(args, 2); } },
  { "plon_echo_color", Any, 0, EchoColor },
  { "tar", AtLeast, 2, Tar },
  { "plon_copy_f90_mod", AtLeast, 2, CopyFortranModule },
};

// For "copy a b" the count is 2 and the entry fits, while "copy a b c" is turned down. "touch"
// with a minimum of 1 takes three files as readily as one.
bool Fits(const SubCommand& cmd, size_t operands)
{
  switch (cmd.Kind) {
    case Exactly:
      return operands == cmd.Operands;
    case AtLeast:
      return operands >= cmd.Operands;
    case Any:
      break;
  }
  return true;
}

} // namespace

// Returns the status of the handler that ran. A known command with the wrong number of operands
// matches no entry and ends like an unknown one, with the usage text and status 1.
int plon::ExecutePlonCommand(std::vector<std::string>& args)
{
  const char* program = args.empty() ? nullptr : args[0].c_str();
  if (args.size() >= 2) {
    // The size test above keeps this unsigned subtraction from wrapping round when no command is
    // given.
    size_t operands = args.size() - 2;
    for (SubCommand const& cmd : SubCommands) {
      if (args[1] == cmd.Name && Fits(cmd, operands)) {
        return cmd.Run(args);
      }
    }
  }
  PlonCommandUsage(program);
  return 1;
}
