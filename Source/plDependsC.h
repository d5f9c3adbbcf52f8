// plDependsC: the include scanner of C, C++ and resource sources.  It follows the include and
// import lines of each source through its include path and keeps what every file includes in
// an include cache beside the target's depend files.  Made by the directory generator for one
// language of one target (or plainly, for the check only).
#ifndef plDependsC_h
#define plDependsC_h

#include "hosys/RegularExpression.h"
#include "plDepends.h"

#include <deque>
#include <istream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class plDependsC : public plDepends
{
public:
  // For the check only: no patterns, no include cache.
  plDependsC();
  // Reads the directory's include path, patterns and transforms, then the include cache.
  plDependsC(plLocalGenerator* lg,
             const char* targetDir,
             const char* lang,
             DependencyMap* validDeps);
  // Writes the include cache.
  ~plDependsC() override;

protected:
  bool WriteDependencies(const char* src,
                         const char* obj,
                         std::ostream& makeDepends,
                         std::ostream& internalDepends) override;

  // An include name still to be resolved: as written (slashes normalised), and for a
  // double-quoted relative name the candidate beside the including file.
  struct UnscannedEntry
  {
    std::string FileName;
    std::string QuotedLocation;
  };
  // What one file includes; Used when made or consulted by this scanner, so kept in the cache.
  struct plIncludeLines
  {
    std::vector<UnscannedEntry> Includes;
    bool Used = false;
  };

  void Scan(std::istream& is, const std::string& directory, const std::string& fullName);
  void ReadCacheFile();
  void WriteCacheFile() const;
  void SetupTransforms();
  void ParseTransform(std::string const& xform);
  void TransformLine(std::string& line);

private:
  // Queues the entry unless an entry of that name and location was queued in this walk.
  void QueueEntry(UnscannedEntry const& entry);
  // The file an entry names, or "" when none is found.
  std::string ResolveEntry(UnscannedEntry const& entry, bool first);
  // True when the path names an existing file that is no directory; asked once per scanner.
  bool IsRegularFile(std::string const& path);
  void WriteObjectRules(const char* obj,
                        std::vector<std::string> const& dependees,
                        std::ostream& makeDepends,
                        std::ostream& internalDepends) const;

  plsys::RegularExpression IncludeRegexLine;
  plsys::RegularExpression IncludeRegexScan;
  plsys::RegularExpression IncludeRegexComplain;
  std::string IncludeRegexLineString;
  std::string IncludeRegexScanString;
  std::string IncludeRegexComplainString;
  std::string IncludeRegexTransformString;
  plsys::RegularExpression IncludeRegexTransform;
  std::map<std::string, std::string> TransformRules;
  DependencyMap* ValidDependencies = nullptr;
  // Keys of the entries queued during the current walk (name and quoted location).
  std::unordered_set<std::string> QueuedNames;
  std::deque<UnscannedEntry> ScanQueue;
  std::map<std::string, std::unique_ptr<plIncludeLines>> IncludeLineCache;
  std::unordered_map<std::string, std::string> HeaderPathCache;
  std::unordered_map<std::string, bool> RegularFileCache;
  std::string CacheFilePath;
};

#endif
