#include "plFileCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTextFileWriter.h"

#include "hosys/SystemTools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

const char* plFileCommand::GetFullDocumentation()
{
  return "  file(WRITE filename \"message to write\"... )\n"
         "  file(APPEND filename \"message to write\"... )\n"
         "  file(READ filename variable [LIMIT numBytes] [OFFSET offset] [HEX])\n"
         "  file(STRINGS filename variable [LIMIT_COUNT num]\n"
         "       [LIMIT_INPUT numBytes] [LIMIT_OUTPUT numBytes]\n"
         "       [LENGTH_MINIMUM numBytes] [LENGTH_MAXIMUM numBytes]\n"
         "       [NEWLINE_CONSUME] [REGEX regex]\n"
         "       [NO_HEX_CONVERSION])\n"
         "  file(GLOB variable [RELATIVE path] [globbing expressions]...)\n"
         "  file(GLOB_RECURSE variable [RELATIVE path] \n"
         "       [FOLLOW_SYMLINKS] [globbing expressions]...)\n"
         "  file(RENAME <oldname> <newname>)\n"
         "  file(REMOVE [file1 ...])\n"
         "  file(REMOVE_RECURSE [file1 ...])\n"
         "  file(MAKE_DIRECTORY [directory1 directory2 ...])\n"
         "  file(RELATIVE_PATH variable directory file)\n"
         "  file(TO_PLON_PATH path result)\n"
         "  file(TO_NATIVE_PATH path result)\n"
         "  file(DOWNLOAD url file [TIMEOUT timeout] [STATUS status] [LOG log]\n"
         "       [EXPECTED_MD5 sum] [SHOW_PROGRESS])\n"
         "WRITE will write a message into a file called 'filename'. It overwrites the file if "
         "it already exists, and creates the file if it does not exist.\n"
         "APPEND will write a message into a file same as WRITE, except it will append it to "
         "the end of the file\n"
         "READ will read the content of a file and store it into the variable. It will start "
         "at the given offset and read up to numBytes. If the argument HEX is given, the binary "
         "data will be converted to hexadecimal representation and this will be stored in the "
         "variable.\n"
         "STRINGS will parse a list of ASCII strings from a file and store it in a variable. "
         "Binary data in the file are ignored. Carriage return (CR) characters are ignored. It "
         "works also for Intel Hex and Motorola S-record files, which are automatically "
         "converted to binary format when reading them. Disable this using "
         "NO_HEX_CONVERSION.\n"
         "LIMIT_COUNT sets the maximum number of strings to return. LIMIT_INPUT sets the "
         "maximum number of bytes to read from the input file. LIMIT_OUTPUT sets the maximum "
         "number of bytes to store in the output variable. LENGTH_MINIMUM sets the minimum "
         "length of a string to return. Shorter strings are ignored. LENGTH_MAXIMUM sets the "
         "maximum length of a string to return.  Longer strings are split into strings no "
         "longer than the maximum length. NEWLINE_CONSUME allows newlines to be included in "
         "strings instead of terminating them.\n"
         "REGEX specifies a regular expression that a string must match to be returned. "
         "Typical usage \n"
         "  file(STRINGS myfile.txt myfile)\n"
         "stores a list in the variable \"myfile\" in which each item is a line from the input "
         "file.\n"
         "GLOB will generate a list of all files that match the globbing expressions and store "
         "it into the variable. Globbing expressions are similar to regular expressions, but "
         "much simpler. If RELATIVE flag is specified for an expression, the results will be "
         "returned as a relative path to the given path.  (We do not recommend using GLOB to "
         "collect a list of source files from your source tree.  If no PlonLists.txt file "
         "changes when a source is added or removed then the generated build system cannot "
         "know when to ask plon to regenerate.)\n"
         "Examples of globbing expressions include:\n"
         "   *.cxx      - match all files with extension cxx\n"
         "   *.vt?      - match all files with extension vta,...,vtz\n"
         "   f[3-5].txt - match files f3.txt, f4.txt, f5.txt\n"
         "GLOB_RECURSE will generate a list similar to the regular GLOB, except it will "
         "traverse all the subdirectories of the matched directory and match the files. "
         "Subdirectories that are symlinks are only traversed if FOLLOW_SYMLINKS is given or "
         "plon policy PLP0009 is not set to NEW. See plon --help-policy PLP0009 for more "
         "information.\n"
         "Examples of recursive globbing include:\n"
         "   /dir/*.py  - match all python files in /dir and subdirectories\n"
         "MAKE_DIRECTORY will create the given directories, also if their parent directories "
         "don't exist yet\n"
         "RENAME moves a file or directory within a filesystem, replacing the destination "
         "atomically.\n"
         "REMOVE will remove the given files, also in subdirectories\n"
         "REMOVE_RECURSE will remove the given files and directories, also non-empty "
         "directories\n"
         "RELATIVE_PATH will determine relative path from directory to the given file.\n"
         "TO_PLON_PATH will convert path into a plon style path with unix /.  The input can "
         "be a single path or a system path like \"$ENV{PATH}\".  Note the double quotes "
         "around the ENV call TO_PLON_PATH only takes  one argument.\n"
         "TO_NATIVE_PATH works just like TO_PLON_PATH, but will convert from  a plon style "
         "path into the native path style \\ for windows and / for UNIX.\n"
         "DOWNLOAD will download the given URL to the given file. If LOG var is specified a "
         "log of the download will be put in var. If STATUS var is specified the status of "
         "the operation will be put in var. The status is returned in a list of 2 elements. "
         "The first element is the numeric return value for the operation, and the second "
         "element is a string value for the error. A 0 numeric error means no error in the "
         "operation. If TIMEOUT time is specified, the operation will timeout after time "
         "seconds, time should be specified as an integer. If EXPECTED_MD5 sum is specified, "
         "the operation will verify that the downloaded file's actual md5 sum matches the "
         "expected value. If it does not match, the operation fails with an error. If "
         "SHOW_PROGRESS is specified, progress information will be printed as status messages "
         "until the operation is complete.\n"
         "The file() command also provides COPY and INSTALL signatures:\n"
         "  file(<COPY|INSTALL> files... DESTINATION <dir>\n"
         "       [FILE_PERMISSIONS permissions...]\n"
         "       [DIRECTORY_PERMISSIONS permissions...]\n"
         "       [NO_SOURCE_PERMISSIONS] [USE_SOURCE_PERMISSIONS]\n"
         "       [FILES_MATCHING]\n"
         "       [[PATTERN <pattern> | REGEX <regex>]\n"
         "        [EXCLUDE] [PERMISSIONS permissions...]] [...])\n"
         "The COPY signature copies files, directories, and symlinks to a destination folder.  "
         "Relative input paths are evaluated with respect to the current source directory, "
         "and a relative destination is evaluated with respect to the current build "
         "directory.  Copying preserves input file timestamps, and optimizes out a file if it "
         "exists at the destination with the same timestamp.  Copying preserves input "
         "permissions unless explicit permissions or NO_SOURCE_PERMISSIONS are given (default "
         "is USE_SOURCE_PERMISSIONS).  See the install(DIRECTORY) command for documentation of "
         "permissions, PATTERN, REGEX, and EXCLUDE options.\n"
         "The INSTALL signature differs slightly from COPY: it prints status messages, and "
         "NO_SOURCE_PERMISSIONS is default.  Installation scripts generated by the install() "
         "command use this signature (with some undocumented options for internal use), and "
         "end with file(INSTALL_MANIFEST <file> <variable>), which puts the list of installed "
         "files the variable holds, one a line, in the file's place whole.";
}

bool plFileCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("must be called with at least two arguments.");
    return false;
  }
  std::string const& subCommand = args[0];
  if (subCommand == "WRITE") {
    return this->HandleWriteCommand(args, false);
  }
  if (subCommand == "APPEND") {
    return this->HandleWriteCommand(args, true);
  }
  if (subCommand == "DOWNLOAD") {
    return this->HandleDownloadCommand(args);
  }
  if (subCommand == "READ") {
    return this->HandleReadCommand(args);
  }
  if (subCommand == "STRINGS") {
    return this->HandleStringsCommand(args);
  }
  if (subCommand == "GLOB") {
    return this->HandleGlobCommand(args, false);
  }
  if (subCommand == "GLOB_RECURSE") {
    return this->HandleGlobCommand(args, true);
  }
  if (subCommand == "MAKE_DIRECTORY") {
    return this->HandleMakeDirectoryCommand(args);
  }
  if (subCommand == "RENAME") {
    return this->HandleRename(args);
  }
  if (subCommand == "REMOVE") {
    return this->HandleRemove(args, false);
  }
  if (subCommand == "REMOVE_RECURSE") {
    return this->HandleRemove(args, true);
  }
  if (subCommand == "COPY") {
    return this->HandleCopyCommand(args);
  }
  if (subCommand == "INSTALL") {
    return this->HandleInstallCommand(args);
  }
  if (subCommand == "INSTALL_MANIFEST") {
    return this->HandleInstallManifestCommand(args);
  }
  if (subCommand == "DIFFERENT") {
    return this->HandleDifferentCommand(args);
  }
  if (subCommand == "RPATH_CHANGE" || subCommand == "CHRPATH") {
    return this->HandleRPathChangeCommand(args);
  }
  if (subCommand == "RPATH_CHECK") {
    return this->HandleRPathCheckCommand(args);
  }
  if (subCommand == "RPATH_REMOVE") {
    return this->HandleRPathRemoveCommand(args);
  }
  if (subCommand == "RELATIVE_PATH") {
    return this->HandleRelativePathCommand(args);
  }
  if (subCommand == "TO_PLON_PATH") {
    return this->HandlePlonPathCommand(args, false);
  }
  if (subCommand == "TO_NATIVE_PATH") {
    return this->HandlePlonPathCommand(args, true);
  }
  this->SetError("does not recognize sub-command " + subCommand);
  return false;
}

std::string plFileCommand::SourcePath(std::string const& path) const
{
  if (plsys::SystemTools::FileIsFullPath(path.c_str())) {
    return path;
  }
  return std::string(this->Makefile->GetStartDirectory()) + "/" + path;
}

bool plFileCommand::HandleWriteCommand(std::vector<std::string> const& args, bool append)
{
  std::string const fileName = this->SourcePath(args[1]);
  std::string message;
  for (std::size_t i = 2; i < args.size(); ++i) {
    message += args[i];
  }
  if (!this->Makefile->CanIWriteThisFile(fileName.c_str())) {
    this->SetError("attempted to write a file: " + fileName + " into a source directory.");
    plSystemTools::SetFatalErrorOccured();
    return false;
  }
  std::string error;
  if (!WriteTextFile(fileName, message, append, error)) {
    this->SetError(error);
    return false;
  }
  return true;
}

bool plFileCommand::WriteTextFile(std::string const& fileName,
                                  std::string const& text,
                                  bool append,
                                  std::string& error)
{
  plTextFileWriter writer(fileName);
  switch (writer.Write(text, append)) {
    case plTextFileWriter::Written:
      return true;
    case plTextFileWriter::NotOpened:
      error = "Internal Plon error when trying to open file: " + fileName + " for writing.\n" +
        "because: " + writer.Reason();
      break;
    case plTextFileWriter::NotWritten:
      error = "failed to write\n  " + fileName + "\nbecause: " + writer.Reason();
      break;
  }
  return false;
}

bool plFileCommand::HandleReadCommand(std::vector<std::string> const& args)
{
  if (args.size() < 3) {
    this->SetError("READ must be called with at least two additional arguments");
    return false;
  }

  plCommandArgumentsHelper argHelper;
  plCommandArgumentGroup group;
  plCAString readArg(&argHelper, "READ");
  plCAString fileNameArg(&argHelper, nullptr);
  plCAString resultArg(&argHelper, nullptr);
  plCAString offsetArg(&argHelper, "OFFSET", &group);
  plCAString limitArg(&argHelper, "LIMIT", &group);
  plCAEnabler hexOutputArg(&argHelper, "HEX", &group);
  readArg.Follows(nullptr);
  fileNameArg.Follows(&readArg);
  resultArg.Follows(&fileNameArg);
  group.Follows(&resultArg);
  argHelper.Parse(&args, nullptr);

  // A negative limit is none.
  long sizeLimit = -1;
  if (!limitArg.GetValue().empty()) {
    sizeLimit = std::atoi(limitArg.GetValue().c_str());
  }
  std::string const fileName = this->SourcePath(fileNameArg.GetValue());
  // A pipe would wait for a writer, and a device may never end: only a limit makes a device
  // readable.
  if (plsys::SystemTools::FileExists(fileName.c_str()) &&
      !plsys::SystemTools::FileIsRegular(fileName.c_str()) &&
      !plsys::SystemTools::FileIsDirectory(fileName.c_str()) &&
      (sizeLimit < 0 || plsys::SystemTools::FileIsFIFO(fileName.c_str()))) {
    this->SetError("READ of " + fileName + ": not a regular file.");
    return false;
  }
  std::ifstream file(fileName.c_str(), std::ios::in | std::ios::binary);
  if (!file) {
    this->SetError("Internal Plon error when trying to open file: " + fileName + " for reading.");
    return false;
  }

  long offset = 0;
  if (!offsetArg.GetValue().empty()) {
    offset = std::atoi(offsetArg.GetValue().c_str());
  }
  file.seekg(offset, std::ios::beg);

  std::string output;
  if (hexOutputArg.GetFlag()) {
    char c;
    while (sizeLimit != 0 && file.get(c)) {
      char hex[4];
      std::snprintf(hex, sizeof(hex), "%.2x", static_cast<unsigned char>(c));
      output += hex;
      if (sizeLimit > 0) {
        --sizeLimit;
      }
    }
  } else {
    std::string line;
    bool hasNewline = false;
    while (sizeLimit != 0 &&
           plsys::SystemTools::GetLineFromStream(file, line, &hasNewline, sizeLimit)) {
      if (sizeLimit > 0) {
        sizeLimit -= static_cast<long>(line.size()) + (hasNewline ? 1 : 0);
        if (sizeLimit < 0) {
          sizeLimit = 0;
        }
      }
      output += line;
      if (hasNewline) {
        output += "\n";
      }
    }
  }
  this->Makefile->AddDefinition(resultArg.GetValue(), output.c_str());
  return true;
}

bool plFileCommand::MakeScriptDirectory(plCommand& command, plMakefile& mf, std::string const& path)
{
  if (!mf.CanIWriteThisFile(path.c_str())) {
    command.SetError("attempted to create a directory: " + path + " into a source directory.");
    plSystemTools::SetFatalErrorOccured();
    return false;
  }
  // A directory that cannot be made would only fail later, far from the cause.
  if (!plsys::SystemTools::MakeDirectory(path.c_str())) {
    command.SetError("problem creating directory: " + path);
    return false;
  }
  return true;
}

bool plFileCommand::HandleMakeDirectoryCommand(std::vector<std::string> const& args)
{
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!MakeScriptDirectory(*this, *this->Makefile, this->SourcePath(args[i]))) {
      return false;
    }
  }
  return true;
}

bool plFileCommand::HandleRename(std::vector<std::string> const& args)
{
  if (args.size() != 3) {
    this->SetError("RENAME given incorrect number of arguments.");
    return false;
  }
  std::string const oldName = this->SourcePath(args[1]);
  std::string const newName = this->SourcePath(args[2]);
  if (!plSystemTools::RenameFile(oldName.c_str(), newName.c_str())) {
    std::string const err = plsys::SystemTools::GetLastSystemError();
    this->SetError("RENAME failed to rename\n  " + oldName + "\nto\n  " + newName +
                   "\nbecause: " + err + "\n");
    return false;
  }
  return true;
}

bool plFileCommand::HandleRemove(std::vector<std::string> const& args, bool recurse)
{
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string const path = this->SourcePath(args[i]);
    if (recurse && plsys::SystemTools::FileIsDirectory(path.c_str()) &&
        !plsys::SystemTools::FileIsSymlink(path.c_str())) {
      plsys::SystemTools::RemoveADirectory(path.c_str());
    } else {
      plsys::SystemTools::RemoveFile(path.c_str());
    }
  }
  return true;
}

bool plFileCommand::HandleDifferentCommand(std::vector<std::string> const& args)
{
  enum class Expect
  {
    Variable,
    FirstFile,
    SecondFile,
    Nothing
  };
  Expect expect = Expect::Variable;
  const char* variable = nullptr;
  const char* firstFile = nullptr;
  const char* secondFile = nullptr;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "FILES") {
      expect = Expect::FirstFile;
    } else if (expect == Expect::Variable) {
      variable = args[i].c_str();
      expect = Expect::Nothing;
    } else if (expect == Expect::FirstFile) {
      firstFile = args[i].c_str();
      expect = Expect::SecondFile;
    } else if (expect == Expect::SecondFile) {
      secondFile = args[i].c_str();
      expect = Expect::Nothing;
    } else {
      this->SetError("DIFFERENT given unknown argument " + args[i]);
      return false;
    }
  }
  if (!variable) {
    this->SetError("DIFFERENT not given result variable name.");
    return false;
  }
  if (!firstFile || !secondFile) {
    this->SetError("DIFFERENT not given FILES option with two file names.");
    return false;
  }
  bool const differ = plsys::SystemTools::FilesDiffer(firstFile, secondFile);
  this->Makefile->AddDefinition(variable, differ ? "1" : "0");
  return true;
}

bool plFileCommand::HandleRelativePathCommand(std::vector<std::string> const& args)
{
  if (args.size() != 4) {
    this->SetError("RELATIVE_PATH called with incorrect number of arguments");
    return false;
  }
  std::string const& outVar = args[1];
  std::string const& directoryName = args[2];
  std::string const& fileName = args[3];
  if (!plsys::SystemTools::FileIsFullPath(directoryName.c_str())) {
    this->SetError("RELATIVE_PATH must be passed a full path to the directory: " + directoryName);
    return false;
  }
  if (!plsys::SystemTools::FileIsFullPath(fileName.c_str())) {
    this->SetError("RELATIVE_PATH must be passed a full path to the file: " + fileName);
    return false;
  }
  std::string const res = plSystemTools::RelativePath(directoryName.c_str(), fileName.c_str());
  this->Makefile->AddDefinition(outVar, res.c_str());
  return true;
}

bool plFileCommand::HandlePlonPathCommand(std::vector<std::string> const& args, bool nativePath)
{
  if (args.size() != 3) {
    this->SetError("FILE([TO_PLON_PATH|TO_NATIVE_PATH] path result) must be called with "
                   "exactly three arguments.");
    return false;
  }
  std::vector<plsys::String> const path = plsys::SystemTools::SplitString(args[1].c_str(), ':');
  std::string value;
  const char* sep = "";
  for (plsys::String const& item : path) {
    std::string converted = item;
    if (nativePath) {
      converted = plSystemTools::ConvertToOutputPath(converted.c_str());
      if (converted.size() > 1 && converted.front() == '"' && converted.back() == '"') {
        converted = converted.substr(1, converted.size() - 2);
      }
    } else {
      plsys::SystemTools::ConvertToUnixSlashes(converted);
    }
    value += sep;
    value += converted;
    sep = ";";
  }
  this->Makefile->AddDefinition(args[2], value.c_str());
  return true;
}
