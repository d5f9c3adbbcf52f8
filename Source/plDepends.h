// plDepends: the base of the build-time dependency scanners and a scanner of its own that only
// checks and clears.  It walks a target's source/object pairs of one language into
// "depend.make" and "depend.internal", checks "depend.internal" against the file system and
// resets the two files.  Made by the directory generator for one language of one target.
#ifndef plDepends_h
#define plDepends_h

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

class plFileTimeComparison;
class plLocalGenerator;

class plDepends
{
public:
  // The dependees of one depender, in file order.
  class DependencyVector : public std::vector<std::string>
  {
  public:
    using std::vector<std::string>::vector;
  };
  // Depender -> its recorded dependees that are still up to date.
  typedef std::map<std::string, DependencyVector> DependencyMap;

  explicit plDepends(plLocalGenerator* lg = nullptr, const char* targetDir = "");
  virtual ~plDepends();
  plDepends(const plDepends&) = delete;
  plDepends& operator=(const plDepends&) = delete;

  void SetLocalGenerator(plLocalGenerator* lg) { this->LocalGenerator = lg; }
  void SetVerbose(bool verbose) { this->Verbose = verbose; }
  void SetFileComparison(plFileTimeComparison* fc) { this->FileComparison = fc; }
  void SetLanguage(const char* lang) { this->Language = lang ? lang : ""; }
  void SetTargetDirectory(const char* dir) { this->TargetDirectory = dir ? dir : ""; }
  // Missing files that the build step makes again (outputs of a rule that runs again): as
  // dependees they are no reason to rescan, so the objects keep waiting for them.  Not owned.
  void SetOutputsToRemake(const std::set<std::string>* outputs) { this->OutputsToRemake = outputs; }

  // Writes the dependencies of every pair of PLON_DEPENDS_CHECK_<Language>; false when a
  // pair could not be written.
  bool Write(std::ostream& makeDepends, std::ostream& internalDepends);
  // False when the record cannot be read or a recorded dependency is out of date; then
  // "depend.make" has been cleared and "depend.internal" deleted.
  bool Check(const char* makeFile, const char* internalFile, DependencyMap& validDeps);
  // Writes the empty form of "depend.make"; false when it cannot be written.
  bool Clear(const char* file);

protected:
  // The dependencies of one object; the base writes none and returns false.
  virtual bool WriteDependencies(const char* src,
                                 const char* obj,
                                 std::ostream& makeDepends,
                                 std::ostream& internalDepends);
  virtual bool CheckDependencies(std::istream& internalDepends, DependencyMap& validDeps);
  virtual bool Finalize(std::ostream& makeDepends, std::ostream& internalDepends);
  // Appends PLON_<lang>_INCLUDE_PATH of the directory to IncludePath.
  void SetIncludePathFromLanguage(const char* lang);
  // A path as a target or dependency of a rule in "depend.make": relative to the top of the
  // build tree where it may be, in make syntax as the makefile writer writes rules.
  std::string ConvertToMakePath(const std::string& path) const;
  bool IsOutputToRemake(const std::string& dependee) const;

  plLocalGenerator* LocalGenerator;
  bool Verbose = false;
  plFileTimeComparison* FileComparison = nullptr;
  // The record file being checked (depend.internal), while Check runs.
  const char* RecordFile = nullptr;
  std::string Language;
  std::string TargetDirectory;
  std::vector<std::string> IncludePath;
  const std::set<std::string>* OutputsToRemake = nullptr;
};

#endif
