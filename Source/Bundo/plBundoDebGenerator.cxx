/*
 * Builds a Debian package, an ar file holding debian-binary, control.tar.gz and data.tar.gz, from
 * the staged files. PackageFiles drives the steps in a fixed order: it checks the fields, makes a
 * work directory, collects the regular files, writes the control file, packs the data, writes the
 * checksums, packs the control archive and joins the three members with ar_append. RegularFiles
 * and RegularBytes, filled once per run, feed the checksums and the installed size. The tar and
 * checksum steps run the plon command through RunTool, which reports a failure to the logger and
 * to Deb.log, and a failing step ends the run with 0.
 */
#include "plBundoDebGenerator.h"

#include "plBundoDebArchive.h"
#include "plBundoLog.h"
#include "plGeneratedFileStream.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <unordered_set>

#include <sys/stat.h>

namespace {

// WriteControl writes a line for each of these without a test of its own, so a name added here
// needs a matching line there.
const char* const RequiredFields[] = {
  "BUNDO_DEBIAN_PACKAGE_NAME",         "BUNDO_DEBIAN_PACKAGE_VERSION",
  "BUNDO_DEBIAN_PACKAGE_SECTION",      "BUNDO_DEBIAN_PACKAGE_PRIORITY",
  "BUNDO_DEBIAN_PACKAGE_ARCHITECTURE", "BUNDO_DEBIAN_PACKAGE_MAINTAINER",
  "BUNDO_DEBIAN_PACKAGE_DESCRIPTION",
};

// Optional fields, written in this order when not empty.
const char* const OptionalFields[][2] = {
  { "Depends", "BUNDO_DEBIAN_PACKAGE_DEPENDS" },
  { "Recommends", "BUNDO_DEBIAN_PACKAGE_RECOMMENDS" },
  { "Suggests", "BUNDO_DEBIAN_PACKAGE_SUGGESTS" },
  { "Homepage", "BUNDO_DEBIAN_PACKAGE_HOMEPAGE" },
  { "Pre-Depends", "BUNDO_DEBIAN_PACKAGE_PREDEPENDS" },
  { "Enhances", "BUNDO_DEBIAN_PACKAGE_ENHANCES" },
  { "Breaks", "BUNDO_DEBIAN_PACKAGE_BREAKS" },
  { "Conflicts", "BUNDO_DEBIAN_PACKAGE_CONFLICTS" },
  { "Provides", "BUNDO_DEBIAN_PACKAGE_PROVIDES" },
  { "Replaces", "BUNDO_DEBIAN_PACKAGE_REPLACES" },
};

// A field value in Debian's syntax: continuation lines begin with a blank and an empty line is
// " .", so a line break in a value can never start a field of its own.
std::string Folded(std::string value)
{
  // Without this, a value ending in a line break would gain a closing " ." line.
  while (!value.empty() && value.back() == '\n') {
    value.pop_back();
  }
  std::string out;
  std::string::size_type start = 0;
  // For "a", an empty line and "b", the pieces give "a", then "\n ." and then "\n b".
  for (bool first = true;; first = false) {
    std::string::size_type end = value.find('\n', start);
    std::string line = value.substr(start, end == std::string::npos ? end : end - start);
    if (!first) {
      out += line.empty() ? "\n ." : "\n " + line;
    } else {
      out += line;
    }
    // Tested after the piece is added, so the last line, which has no line break behind it, is
    // kept. An empty value passes through once and returns empty.
    if (end == std::string::npos) {
      return out;
    }
    start = end + 1;
  }
}

// The command as the log shows it: the program quoted, the arguments after it.
std::string CommandText(const std::vector<std::string>& command)
{
  // Meant for reading only: arguments after the program are not quoted, so one with a blank in it
  // looks like two. The command itself is run from the vector.
  std::string text;
  for (std::string const& arg : command) {
    text += text.empty() ? "\"" + arg + "\"" : " " + arg;
  }
  return text;
}

// The whole file; false when it cannot be read.
bool ReadRaw(const char* path, std::string& text)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

} // namespace

bool plBundoDebGenerator::IsA(const char* type)
{
  return strcmp(type, "plBundoDebGenerator") == 0 || this->plBundoGenerator::IsA(type);
}

int plBundoDebGenerator::InitializeInternal()
{
  this->SetOptionIfNotSet("BUNDO_PACKAGING_INSTALL_PREFIX", "/usr");
  // An off value is replaced before the base initialization runs, so that it finds the new value.
  if (plSystemTools::IsOff(this->OptionsMakefile->GetDefinition("BUNDO_SET_DESTDIR"))) {
    this->SetOption("BUNDO_SET_DESTDIR", "I_ON");
  }
  // The generic description made from the file is XML-escaped; a control file wants the text
  // as written, so the default is taken from the file itself.
  const char* file = this->OptionsMakefile->GetDefinition("BUNDO_PACKAGE_DESCRIPTION_FILE");
  std::string raw;
  // Tested ahead of the base initialization, so a description derived there cannot be taken for
  // one the project gave. A file that cannot be read leaves the option unset.
  if (file && !this->OptionsMakefile->GetDefinition("BUNDO_PACKAGE_DESCRIPTION") &&
      !this->OptionsMakefile->GetDefinition("BUNDO_DEBIAN_PACKAGE_DESCRIPTION") &&
      ReadRaw(file, raw)) {
    std::string summary =
      this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_DESCRIPTION_SUMMARY");
    // The summary becomes the first line, which Debian treats as the synopsis, and the file's text
    // follows as continuation lines once Folded has run. The temporary string lives until the call
    // has returned, so its pointer is valid throughout.
    this->SetOption("BUNDO_DEBIAN_PACKAGE_DESCRIPTION",
                    summary.empty() ? raw.c_str() : (summary + "\n" + raw).c_str());
  }
  return this->plBundoGenerator::InitializeInternal();
}

int plBundoDebGenerator::PackageFiles()
{
  // Read before the check, so that any required field it defines counts.
  this->ReadListFile("BundoDeb.plon");
  if (!this->CheckRequiredFields()) {
    return 0;
  }
  std::string plon = this->OptionsMakefile->GetSafeDefinition("PLON_COMMAND");
  if (!this->MakeWorkDirectory()) {
    return 0;
  }
  const std::string& work = this->WorkDirectory;
  // Has to come before WriteControl, which needs the byte total, and WriteChecksums, which needs
  // the file list.
  this->FindRegularFiles();
  {
    plGeneratedFileStream out((work + "/debian-binary").c_str());
    out << "2.0\n";
    if (!out.Close()) {
      return 0;
    }
  }
  // The short-circuit order matters: the control archive packs both control and md5sums, so it
  // comes after the steps that write them. ControlCommand also copies the extra control files into
  // the work directory while building its arguments, and is not reached if an earlier step fails.
  if (!this->WriteControl() ||
      !this->RunTool(this->DataCommand(plon), this->TopLevelDirectory, "tar", nullptr) ||
      !this->WriteChecksums(plon) ||
      !this->RunTool(this->ControlCommand(plon), work, "tar", nullptr)) {
    return 0;
  }
  // The Debian format fixes this order, with debian-binary first. All three names are at most 14
  // characters and have no blank, so put_arobj stores them in the plain 16-character name field
  // instead of its long-name form.
  std::vector<std::string> members = { work + "/debian-binary",
                                       work + "/control.tar.gz",
                                       work + "/data.tar.gz" };
  std::string failed;
  int result = ar_append(this->PackageFileNames[0].c_str(), members, &failed);
  if (result == 0) {
    return 1;
  }
  // Taken at once, because writing the log below can change the system error that ar_append left.
  std::string const reason = plsys::SystemTools::GetLastSystemError();
  plOStringStream log;
  log << "# Problem creating archive using: " << result << "\n";
  this->WriteLog(log.str());
  // A member that does not fit is no system error, so the message names the member instead of
  // giving the reason text.
  if (result == ArNoFit) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Cannot store " << failed
                                  << " in the package: its size or date does not fit the ar "
                                     "member header\n");
  } else {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Cannot write the package " << this->PackageFileNames[0] << ": " << reason
                                              << "\n");
  }
  return 0;
}

bool plBundoDebGenerator::CheckRequiredFields()
{
  // The loop goes on after a missing field, so one run reports all of them.
  bool ok = true;
  for (const char* name : RequiredFields) {
    if (!this->OptionsMakefile->GetDefinition(name)) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "The Debian package needs " << name << ", which is not defined\n");
      ok = false;
    }
  }
  return ok;
}

bool plBundoDebGenerator::MakeWorkDirectory()
{
  std::string temporary = this->OptionsMakefile->GetSafeDefinition("BUNDO_TEMPORARY_DIRECTORY");
  this->WorkDirectory = this->OptionsMakefile->GetSafeDefinition("BUNDO_TOPLEVEL_DIRECTORY");
  // Named after the last part of the temporary directory: "/b" and "/b/stage/foo-1.0" give
  // "/b/foo-1.0.debian".
  this->WorkDirectory += "/" + plsys::SystemTools::GetFilenameName(temporary) + ".debian";
  // A directory left from an earlier run is removed first, so the work starts empty; if it cannot
  // be removed or made, packaging stops.
  if ((plsys::SystemTools::FileExists(this->WorkDirectory.c_str()) &&
       !plSystemTools::RepeatedRemoveDirectory(this->WorkDirectory.c_str())) ||
      !plsys::SystemTools::MakeDirectory(this->WorkDirectory.c_str())) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Cannot make the directory " << this->WorkDirectory << "\n");
    return false;
  }
  return true;
}

void plBundoDebGenerator::FindRegularFiles()
{
  // Both are reset, since a second run would otherwise add to the first one's list and total.
  this->RegularFiles.clear();
  this->RegularBytes = 0;
  for (std::string const& file : this->StagedFiles) {
    struct stat st;
    // Because lstat does not follow links, a symbolic link is passed over like a directory: it
    // gets no checksum line and adds nothing to the installed size.
    if (lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      this->RegularFiles.push_back(file);
      this->RegularBytes += static_cast<std::uint64_t>(st.st_size);
    }
  }
}

bool plBundoDebGenerator::WriteControl()
{
  plMakefile* mf = this->OptionsMakefile;
  auto value = [mf](const char* name) { return Folded(mf->GetSafeDefinition(name)); };
  plGeneratedFileStream out((this->WorkDirectory + "/control").c_str());
  // Debian package names must be lower case.
  out << "Package: " << plsys::SystemTools::LowerCase(value("BUNDO_DEBIAN_PACKAGE_NAME").c_str())
      << "\n"
      << "Version: " << value("BUNDO_DEBIAN_PACKAGE_VERSION") << "\n"
      << "Section: " << value("BUNDO_DEBIAN_PACKAGE_SECTION") << "\n"
      << "Priority: " << value("BUNDO_DEBIAN_PACKAGE_PRIORITY") << "\n"
      << "Architecture: " << value("BUNDO_DEBIAN_PACKAGE_ARCHITECTURE") << "\n";
  for (const auto& field : OptionalFields) {
    const char* given = mf->GetDefinition(field[1]);
    if (given && *given) {
      out << field[0] << ": " << Folded(given) << "\n";
    }
  }
  // Installed-Size is in units of 1024 bytes, rounded up: 0 bytes give 0, 1024 give 1 and 1025
  // give 2.
  out << "Installed-Size: " << (this->RegularBytes + 1023) / 1024 << "\n"
      << "Maintainer: " << value("BUNDO_DEBIAN_PACKAGE_MAINTAINER") << "\n"
      << "Description: " << value("BUNDO_DEBIAN_PACKAGE_DESCRIPTION") << "\n"
      << "\n";
  return out.Close();
}

// Names each first-level entry of the staging tree once and leaves the contents of directories to
// tar. The names start with "." and so resolve only when the command runs in TopLevelDirectory, as
// PackageFiles has it do.
std::vector<std::string> plBundoDebGenerator::DataCommand(const std::string& plon) const
{
  std::vector<std::string> command = { plon,
                                       "-E",
                                       "tar",
                                       "cfz",
                                       this->WorkDirectory + "/data.tar.gz",
                                       "--root-owner",
                                       "--links-as-links" };
  std::string::size_type length = this->TopLevelDirectory.size();
  std::unordered_set<std::string> seen;
  for (std::string const& file : this->StagedFiles) {
    // With the top directory "/s", length is 2: "/s/usr/bin/a" has its next slash at 6, so the
    // four characters from 2 give "/usr" and the argument "./usr". A file directly below,
    // "/s/README", has no further slash and gives "./README". This needs staged paths that begin
    // with TopLevelDirectory, itself without a trailing slash.
    std::string::size_type slash = file.find('/', length + 1);
    std::string dir = file.substr(length, slash == std::string::npos ? slash : slash - length);
    if (seen.insert(dir).second) {
      command.push_back("." + dir);
    }
  }
  return command;
}

std::vector<std::string> plBundoDebGenerator::ControlCommand(const std::string& plon)
{
  // The relative names require the command to run in the work directory, where control and md5sums
  // were written.
  std::vector<std::string> command = {
    plon, "-E", "tar", "cfz", "control.tar.gz", "--root-owner", "./control", "./md5sums"
  };
  std::vector<std::string> extra;
  plSystemTools::ExpandListArgument(
    this->OptionsMakefile->GetSafeDefinition("BUNDO_DEBIAN_PACKAGE_CONTROL_EXTRA"), extra);
  for (std::string const& path : extra) {
    // Only the last part of the path is kept, so "/src/postinst" is packed as "./postinst", at the
    // top of the control archive where Debian looks for maintainer scripts.
    std::string name = plsys::SystemTools::GetFilenameName(path);
    std::string copy = this->WorkDirectory + "/" + name;
    if (plsys::SystemTools::CopyFileIfDifferent(path.c_str(), copy.c_str())) {
      command.push_back("./" + name);
    }
  }
  return command;
}

bool plBundoDebGenerator::WriteChecksums(const std::string& plon)
{
  std::string prefix = this->TopLevelDirectory + "/";
  plGeneratedFileStream out((this->WorkDirectory + "/md5sums").c_str());
  for (std::string const& file : this->RegularFiles) {
    std::string output;
    if (!this->RunTool(
          { plon, "-E", "md5sum", file }, this->TopLevelDirectory, "md5sum", &output)) {
      out.Close();
      return false;
    }
    // Makes the path relative to the package root, as an md5sums file needs it: with the prefix
    // "/s/", "/s/usr/bin/a" becomes "usr/bin/a".
    plsys::SystemTools::ReplaceString(output, prefix.c_str(), "");
    out << output;
  }
  return out.Close();
}

// Succeeds only when the tool could be run and returned 0. The caller's output may be null and is
// left untouched on failure.
bool plBundoDebGenerator::RunTool(const std::vector<std::string>& command,
                                  const std::string& directory,
                                  const char* what,
                                  std::string* output)
{
  std::vector<plsys::String> args(command.begin(), command.end());
  // Collected even when the caller wants no output, because the failure report needs it.
  std::string captured;
  int retVal = -1;
  bool ran = plSystemTools::RunSingleCommand(
    args, &captured, &retVal, directory.c_str(), this->VerboseRuns, 0);
  if (ran && retVal == 0) {
    if (output) {
      *output = captured;
    }
    return true;
  }
  std::string text = CommandText(command);
  std::string log = this->OptionsMakefile->GetSafeDefinition("BUNDO_TOPLEVEL_DIRECTORY");
  // The tool's words say why it failed (a full disk, say), and the log may have no room for
  // them.
  bool const logged =
    this->WriteLog("# Run command: " + text + "\n# Working directory: " + directory +
                   "\n# Output:\n" + captured + "\n");
  plBundoLogger(this->Logger,
                plBundoLog::LOG_ERROR,
                "Problem running "
                  << what << " command: " << text << "\n"
                  << captured
                  << (logged ? "Please check " + log + "/Deb.log for errors\n" : std::string()));
  return false;
}

// Returns whether the log was really written, which RunTool uses to decide if its message may
// point to it. PackageFiles stops at its first failure, so it writes at most one such report per
// run.
bool plBundoDebGenerator::WriteLog(const std::string& text)
{
  std::string path = this->OptionsMakefile->GetSafeDefinition("BUNDO_TOPLEVEL_DIRECTORY");
  // The log can be the first thing written there, so the directory is made before the stream is
  // opened.
  plsys::SystemTools::MakeDirectory(path.c_str());
  plGeneratedFileStream log((path + "/Deb.log").c_str());
  log << text;
  return log.Close();
}
