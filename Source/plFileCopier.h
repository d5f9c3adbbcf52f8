// plFileCopier: the engine of file(COPY): reads the keyword arguments, matches sources against
// PATTERN and REGEX rules and copies files, links and directory trees with their times and
// modes.  One object lives on the stack for one call; the installer derives from it.
#ifndef plFileCopier_h
#define plFileCopier_h

#include "plFileTimeComparison.h"
#include "plStagingBoundary.h"

#include "hosys/RegularExpression.h"

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

class plFileCommand;
class plMakefile;

class plFileCopier
{
public:
  plFileCopier(plFileCommand* command, const char* name = "COPY");
  virtual ~plFileCopier();
  plFileCopier(const plFileCopier&) = delete;
  plFileCopier& operator=(const plFileCopier&) = delete;

  // Parses the arguments (the first is the sub-command word) and installs every source.
  bool Run(std::vector<std::string> const& args);

protected:
  // What the rules say about one entry; {false, 0}: no rule applies.
  struct MatchProperties
  {
    bool Exclude = false;
    mode_t Permissions = 0;
  };
  struct MatchRule
  {
    plsys::RegularExpression Expression;
    MatchProperties Properties;
    std::string ExpressionText;
    explicit MatchRule(std::string const& regex)
      : ExpressionText(regex)
    {
    }
  };
  enum Type
  {
    EntryFile,
    EntryDirectory,
    EntryLink
  };
  enum
  {
    StateNone,
    StateError,
    StateDestination,
    StateFiles,
    StatePattern,
    StateRegex,
    StateFilePermissions,
    StateDirectoryPermissions,
    StateRulePermissions,
    StateType,
    StateRename,
    StateOldRPath,
    StateNewRPath,
    StateIgnored
  };

  virtual bool Install(const char* fromFile, const char* toFile);
  virtual std::string ToName(std::string const& fromName) { return fromName; }
  // Announces an entry before it is (or is not) copied.
  virtual void ReportCopy(const char*, Type, bool) {}
  // Records an entry whose copy (or up-to-date check) succeeded.
  virtual void ReportInstalled(const char*, Type) {}
  virtual bool ReportMissing(const char* fromFile);
  // Whether the installed file toFile must be copied again from fromFile though their times and
  // sizes match.
  virtual bool IsOutdated(const char*, const char*) { return false; }
  // Finishes the copy written for toFile at path, before it gets its time and mode and replaces
  // toFile; false with the error stored.
  virtual bool FinishCopy(const char*, const char*) { return true; }
  virtual bool Parse(std::vector<std::string> const& args);
  virtual bool CheckKeyword(std::string const& arg);
  virtual bool CheckValue(std::string const& arg);
  virtual void DefaultFilePermissions();
  virtual void DefaultDirectoryPermissions();

  bool InstallSymlink(const char* fromFile, const char* toFile);
  bool InstallFile(const char* fromFile, const char* toFile, MatchProperties const& props);
  // Puts a copy of fromFile, with the source's time (unless AlwaysCopy) and the given mode, in
  // toFile's place; false with the error stored.
  bool ReplaceWithCopy(const char* fromFile, const char* toFile, mode_t permissions);
  // Stores the copy's failure with the system's reason; false.
  bool CannotCopy(const char* fromFile, const char* toFile);
  bool InstallDirectory(const char* source, const char* destination, MatchProperties props);
  // Sets the mode of toFile, or of path (the copy being written for toFile) when given.
  bool SetPermissions(const char* toFile, mode_t permissions, const char* path = nullptr);
  MatchProperties CollectMatchProperties(const char* file);
  bool CheckPermissions(std::string const& arg, mode_t& permissions);
  void NotBeforeMatch(std::string const& arg);
  void NotAfterMatch(std::string const& arg);
  bool HaveRules() const { return !this->Rules.empty(); }
  // Adds a rule; false, with the error stored, when the expression does not compile.
  bool AddRule(std::string const& regex, const char* kind, std::string const& value);

  plFileCommand* Command;
  plMakefile* Makefile;
  const char* Name;
  bool AlwaysCopy = false;
  plFileTimeComparison TimeCompare;
  bool CopyUnmatched = true;
  mode_t FilePermissions = 0;
  mode_t DirectoryPermissions = 0;
  std::vector<std::unique_ptr<MatchRule>> Rules;
  MatchRule* CurrentRule = nullptr;
  bool HasFilePermissions = false;
  bool HasDirectoryPermissions = false;
  bool UseSourcePermissions = true;
  std::string Destination;
  // The DESTDIR root or the packager's staging tree, none without either: a link in the staged
  // tree must not lead an install out of it.
  plStagingBoundary Staging;
  std::vector<std::string> Files;
  int State = StateNone;
};

#endif
