// plFileCommand: the script command `file`; writes, reads, lists, copies, installs, removes and
// downloads files and edits run paths, one handler per sub-command.  Prototype owned by the
// command table; each call runs on a fresh clone.
#ifndef plFileCommand_h
#define plFileCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plMakefile;
class plRunPathEdit;

class plFileCommand : public plCommandBase<plFileCommand>
{
public:
  static constexpr const char* ClassName = "plFileCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "file"; }
  const char* GetTerseDocumentation() override { return "File manipulation command."; }
  const char* GetFullDocumentation() override;

  // Writes or appends text to a file, creating its directory (see plTextFileWriter).  False
  // when the file cannot be opened or written, with the error, which names the file and the
  // system's reason, in error.
  static bool WriteTextFile(std::string const& fileName,
                            std::string const& text,
                            bool append,
                            std::string& error);
  // Makes a directory and its parents for a script command; false with the command's error
  // set when it cannot be made or lies in a source tree the project may not write to (fatal).
  static bool MakeScriptDirectory(plCommand& command, plMakefile& mf, std::string const& path);

protected:
  bool HandleWriteCommand(std::vector<std::string> const& args, bool append);
  bool HandleReadCommand(std::vector<std::string> const& args);
  bool HandleStringsCommand(std::vector<std::string> const& args);
  bool HandleGlobCommand(std::vector<std::string> const& args, bool recurse);
  bool HandleMakeDirectoryCommand(std::vector<std::string> const& args);
  bool HandleRename(std::vector<std::string> const& args);
  bool HandleRemove(std::vector<std::string> const& args, bool recurse);
  bool HandleDifferentCommand(std::vector<std::string> const& args);
  bool HandleRelativePathCommand(std::vector<std::string> const& args);
  bool HandlePlonPathCommand(std::vector<std::string> const& args, bool nativePath);
  bool HandleCopyCommand(std::vector<std::string> const& args);
  bool HandleInstallCommand(std::vector<std::string> const& args);
  // INSTALL_MANIFEST <file> <variable>: the installed files the variable lists, a line each,
  // put in the file's place whole.
  bool HandleInstallManifestCommand(std::vector<std::string> const& args);
  bool HandleRPathChangeCommand(std::vector<std::string> const& args);
  bool HandleRPathCheckCommand(std::vector<std::string> const& args);
  bool HandleRPathRemoveCommand(std::vector<std::string> const& args);
  // Gives an existing file the run path of edit, through an edited copy renamed over it.
  bool EditRunPath(std::string const& file, plRunPathEdit const& edit, const char* command);
  bool HandleDownloadCommand(std::vector<std::string> const& args);

private:
  // A relative path is taken below the current source directory.
  std::string SourcePath(std::string const& path) const;
};

#endif
