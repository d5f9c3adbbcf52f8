/*
 * Works out which files a source includes, directly or through other files, and writes them as
 * make rules and as the plain record that CheckDependencies reads back. WriteDependencies walks a
 * queue that starts with the source: an entry is resolved to a file, and that file's own includes,
 * taken from the include cache or read by Scan, join the queue. The queue and the set of queued
 * names start afresh for an object, while the include lines and the path lookups are kept for the
 * scanner's whole life. The constructor must have built the four pattern strings before it loads
 * the include cache, because they decide whether the cache still applies; the destructor writes
 * the cache back.
 */
#include "plDependsC.h"

#include "hosys/SystemTools.h"
#include "plFileTimeComparison.h"
#include "plGeneratedFileStream.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstring>
#include <fstream>
#include <ostream>

namespace {

// Scan relies on the group numbers: 2 is the name and 3 the closing delimiter, which tells a
// quoted include from an angle-bracket one. For #include "a.h" they are a.h and the double quote.
const char* const IncludeRegexLinePattern =
  "^[ \t]*#[ \t]*(include|import)[ \t]*[<\"]([^\">]+)([\">])";
const char* const DefaultScanPattern = "^.*$";
// Matches an empty name only, so unless the directory sets a pattern of its own, a header that is
// not found is passed over without an error.
const char* const DefaultComplainPattern = "^$";

// These prefixes both start the header lines of the include cache and let ReadCacheFile recognise
// them. If one is reworded, the header lines of an existing cache are no longer recognised, and
// its records are accepted without the comparison.
const char* const LineMarker = "#IncludeRegexLine: ";
const char* const ScanMarker = "#IncludeRegexScan: ";
const char* const ComplainMarker = "#IncludeRegexComplain: ";
const char* const TransformMarker = "#IncludeRegexTransform: ";

bool StartsWith(std::string const& s, const char* prefix)
{
  // A string shorter than the prefix compares unequal, so no length test is needed.
  return s.compare(0, strlen(prefix), prefix) == 0;
}

// Only a line whose first character other than blanks is "#" can be a directive; the test
// spares the pattern match on every other line.
bool MayBeDirective(std::string const& line)
{
  std::string::size_type pos = line.find_first_not_of(" \t");
  return pos != std::string::npos && line[pos] == '#';
}

// "inc/../inc/a.h" and "inc/a.h" are one file.  Left spelled out, a header that names a
// neighbour through the parent directory ("../inc/b.h" from inside inc/) would be found again
// under an ever longer name, and every spelling scanned and recorded anew.  A relative name
// stays relative to the working directory; a name whose short form is another file (through a
// symbolic link) is kept as it is.
std::string ShortestName(std::string const& path)
{
  // Spares the file system calls for names with nothing to shorten. An empty path also returns
  // here unchanged, which WriteDependencies needs to see that an entry was not found. A name such
  // as "src/.cfg/a.h" merely takes the longer way.
  if (path.find("/.") == std::string::npos && path.compare(0, 2, "./") != 0) {
    return path;
  }
  std::string shortest = plsys::SystemTools::CollapseFullPath(path.c_str());
  if (!plsys::SystemTools::FileIsFullPath(path.c_str())) {
    shortest = plsys::SystemTools::RelativePath(
      plsys::SystemTools::GetCurrentWorkingDirectory().c_str(), shortest.c_str());
  }
  if (shortest.empty() || !plsys::SystemTools::SameFile(path.c_str(), shortest.c_str())) {
    return path;
  }
  return shortest;
}

} // namespace

// CacheFilePath stays empty here, and that is what keeps the destructor from writing a cache.
plDependsC::plDependsC() = default;

plDependsC::plDependsC(plLocalGenerator* lg,
                       const char* targetDir,
                       const char* lang,
                       DependencyMap* validDeps)
  : plDepends(lg, targetDir)
  , ValidDependencies(validDeps)
{
  std::string language = lang ? lang : "";
  // Only the local copy of the language is used in this constructor; Write in the base reads the
  // Language member, which SetLanguage fills.
  this->SetIncludePathFromLanguage(language.c_str());

  std::string scanRegex = DefaultScanPattern;
  std::string complainRegex = DefaultComplainPattern;
  if (lg) {
    plMakefile* mf = lg->GetMakefile();
    if (const char* scan = mf->GetDefinition("PLON_" + language + "_INCLUDE_REGEX_SCAN")) {
      scanRegex = scan;
    }
    if (const char* complain = mf->GetDefinition("PLON_" + language + "_INCLUDE_REGEX_COMPLAIN")) {
      complainRegex = complain;
    }
  }
  this->IncludeRegexLine.compile(IncludeRegexLinePattern);
  this->IncludeRegexScan.compile(scanRegex.c_str());
  this->IncludeRegexComplain.compile(complainRegex.c_str());
  this->IncludeRegexLineString = std::string(LineMarker) + IncludeRegexLinePattern;
  this->IncludeRegexScanString = ScanMarker + scanRegex;
  this->IncludeRegexComplainString = ComplainMarker + complainRegex;

  // Has to run before ReadCacheFile, which compares the transform string built here with the one
  // in the cache.
  this->SetupTransforms();

  this->CacheFilePath = this->TargetDirectory + "/" + language + ".includecache";
  this->ReadCacheFile();
}

plDependsC::~plDependsC()
{
  // Done once at the end, because the records gathered for all objects of this scanner go into one
  // cache.
  this->WriteCacheFile();
}

bool plDependsC::WriteDependencies(const char* src,
                                   const char* obj,
                                   std::ostream& makeDepends,
                                   std::ostream& internalDepends)
{
  if (!src || !*src) {
    plSystemTools::Error("Cannot scan dependencies without a source file.");
    return false;
  }
  if (!obj || !*obj) {
    plSystemTools::Error("Cannot scan dependencies without an object file.");
    return false;
  }

  // The map is keyed by the object name exactly as WriteObjectRules put it into the record, so an
  // object that passed the check gets its old dependees written again without opening a file.
  if (this->ValidDependencies) {
    auto valid = this->ValidDependencies->find(obj);
    if (valid != this->ValidDependencies->end()) {
      this->WriteObjectRules(obj, valid->second, makeDepends, internalDepends);
      return true;
    }
  }

  // Being ordered, the set gives the same rules in the same order whatever way the walk reached
  // the files.
  std::set<std::string> dependencies;
  std::unordered_set<std::string> scanned;
  this->QueuedNames.clear();
  this->ScanQueue.clear();
  this->QueueEntry(UnscannedEntry{ src, std::string() });
  bool first = true;
  while (!this->ScanQueue.empty()) {
    UnscannedEntry current = std::move(this->ScanQueue.front());
    this->ScanQueue.pop_front();
    // The first entry is the source itself, which is taken as named and not searched for in the
    // include path.
    std::string fullName = ShortestName(this->ResolveEntry(current, first));
    first = false;

    if (fullName.empty()) {
      // Returning here leaves both streams without a trace of this object, since its rules are
      // written only after the walk; Write then stops at this pair.
      if (this->IncludeRegexComplain.find(current.FileName)) {
        plSystemTools::Error(("Cannot find file \"" + current.FileName + "\".").c_str());
        return false;
      }
      continue;
    }
    // Different entries can lead to one file: "b.h" quoted inside inc/a.h and "inc/b.h" found
    // through "." are both inc/b.h. The second is dropped here, which also ends include cycles.
    if (!scanned.insert(fullName).second) {
      continue;
    }
    auto cached = this->IncludeLineCache.find(fullName);
    if (cached != this->IncludeLineCache.end()) {
      // Marks the record for WriteCacheFile to keep. Its includes were filtered by the scan
      // pattern when it was made, so they are queued as they stand.
      cached->second->Used = true;
      dependencies.insert(fullName);
      for (UnscannedEntry const& entry : cached->second->Includes) {
        this->QueueEntry(entry);
      }
      continue;
    }
    // A file that cannot be opened is neither recorded as a dependee nor followed.
    std::ifstream fin(fullName.c_str());
    if (fin) {
      dependencies.insert(fullName);
      this->Scan(fin, plsys::SystemTools::GetFilenamePath(fullName), fullName);
    }
  }

  this->WriteObjectRules(obj,
                         std::vector<std::string>(dependencies.begin(), dependencies.end()),
                         makeDepends,
                         internalDepends);
  return true;
}

void plDependsC::WriteObjectRules(const char* obj,
                                  std::vector<std::string> const& dependees,
                                  std::ostream& makeDepends,
                                  std::ostream& internalDepends) const
{
  // The rules need make syntax, the record plain file names. For a.o with a.c and a.h the rules
  // are "a.o: a.c" and "a.o: a.h", and the record is "a.o", " a.c", " a.h"; the leading blank is
  // how CheckDependencies tells a dependee from a depender. ConvertToMakePath needs a local
  // generator.
  std::string makeObj = this->ConvertToMakePath(obj);
  internalDepends << obj << "\n";
  for (std::string const& dep : dependees) {
    makeDepends << makeObj << ": " << this->ConvertToMakePath(dep) << "\n";
    internalDepends << " " << dep << "\n";
  }
  makeDepends << "\n";
}

void plDependsC::QueueEntry(UnscannedEntry const& entry)
{
  // Keyed by the quoted location too: two headers of one name beside two different
  // including files are two different files.
  std::string key = entry.FileName;
  // The separator cannot occur in a name read from a line, so "ab" with "c" and "a" with "bc" give
  // different keys.
  key += '\n';
  key += entry.QuotedLocation;
  if (this->QueuedNames.insert(key).second) {
    this->ScanQueue.push_back(entry);
  }
}

std::string plDependsC::ResolveEntry(UnscannedEntry const& entry, bool first)
{
  std::string const& name = entry.FileName;
  if (first || plsys::SystemTools::FileIsFullPath(name.c_str())) {
    return this->IsRegularFile(name) ? name : std::string();
  }
  // Must come before the lookup by name: this answer depends on the including file, while
  // HeaderPathCache is keyed by the name alone and may hold only what the include path gave.
  if (!entry.QuotedLocation.empty() && this->IsRegularFile(entry.QuotedLocation)) {
    return entry.QuotedLocation;
  }
  auto known = this->HeaderPathCache.find(name);
  if (known != this->HeaderPathCache.end()) {
    return known->second;
  }
  std::string candidate;
  for (std::string const& dir : this->IncludePath) {
    // Keeps the name free of a "./" prefix, so it is recorded relative to the working directory.
    if (dir == ".") {
      candidate = name;
    } else {
      candidate = dir;
      candidate += '/';
      candidate += name;
    }
    // The first directory that has the file wins, so the order of IncludePath matters. Only hits
    // are remembered by name; a repeated miss walks the directories again, but on the answers kept
    // by IsRegularFile.
    if (this->IsRegularFile(candidate)) {
      this->HeaderPathCache[name] = candidate;
      return candidate;
    }
  }
  return std::string();
}

bool plDependsC::IsRegularFile(std::string const& path)
{
  auto known = this->RegularFileCache.find(path);
  if (known != this->RegularFileCache.end()) {
    return known->second;
  }
  // Without the directory test, a directory named like a header would end the search before the
  // real header is reached. The answer is kept, also when it is no, so a file created later is not
  // noticed by this scanner.
  bool regular = plsys::SystemTools::FileExists(path.c_str()) &&
    !plsys::SystemTools::FileIsDirectory(path.c_str());
  this->RegularFileCache.emplace(path, regular);
  return regular;
}

void plDependsC::Scan(std::istream& is, const std::string& directory, const std::string& fullName)
{
  // The record is made before any line is read, so a file without includes gets an empty one and
  // is not opened again for the next object.
  std::unique_ptr<plIncludeLines>& slot = this->IncludeLineCache[fullName];
  slot.reset(new plIncludeLines);
  plIncludeLines& record = *slot;
  record.Used = true;

  std::string line;
  while (plsys::SystemTools::GetLineFromStream(is, line)) {
    // A carriage return ends a line for the compilers and for the reader of the include
    // cache, so no include name may hold one.
    std::string::size_type cr = line.find('\r');
    if (cr != std::string::npos) {
      line.resize(cr);
    }
    if (!MayBeDirective(line)) {
      continue;
    }
    // Has to precede the include pattern, which a macro form such as #include HDR(x) does not
    // match until it is rewritten with a delimited name.
    if (!this->TransformRules.empty()) {
      this->TransformLine(line);
    }
    if (!this->IncludeRegexLine.find(line)) {
      continue;
    }
    UnscannedEntry entry;
    entry.FileName = this->IncludeRegexLine.group_text(2);
    plsys::SystemTools::ConvertToUnixSlashes(entry.FileName);
    // In src/main.c, "a.h" in quotes gets the location src/a.h, while <a.h> gets none and is
    // looked up in the include path alone.
    if (this->IncludeRegexLine.group_text(3) == "\"" &&
        !plsys::SystemTools::FileIsFullPath(entry.FileName.c_str())) {
      entry.QuotedLocation = directory + "/" + entry.FileName;
    }
    // A name the pattern rejects is neither recorded nor followed. The cached records thus depend
    // on this pattern, which is why the cache carries it in its header.
    if (this->IncludeRegexScan.find(entry.FileName)) {
      record.Includes.push_back(entry);
      this->QueueEntry(entry);
    }
  }
}

// Reads blocks separated by blank lines: a block is either one header line or a file name followed
// by two lines for each of its includes.
void plDependsC::ReadCacheFile()
{
  if (this->CacheFilePath.empty()) {
    return;
  }
  std::ifstream fin(this->CacheFilePath.c_str());
  if (!fin) {
    return;
  }
  plFileTimeComparison comparison;
  plIncludeLines* current = nullptr;
  bool blockStart = true;
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (line.empty()) {
      current = nullptr;
      blockStart = true;
      continue;
    }
    if (blockStart) {
      blockStart = false;
      int result = 0;
      if (comparison.FileTimeCompare(this->CacheFilePath.c_str(), line.c_str(), &result)) {
        // Keeps a record only when the cache is strictly newer than the file. With equal times the
        // file may have changed after it was scanned, so current stays null, the block is skipped
        // and the file is read anew when needed.
        if (result > 0) {
          std::unique_ptr<plIncludeLines>& slot = this->IncludeLineCache[line];
          slot.reset(new plIncludeLines);
          current = slot.get();
        }
        continue;
      }
      // Reached when the times cannot be compared, as for a header line or a file that is gone.
      // WriteCacheFile puts the headers before the records, so a mismatch returns before any
      // record has been loaded.
      std::pair<const char*, std::string const*> const headers[] = {
        { LineMarker, &this->IncludeRegexLineString },
        { ScanMarker, &this->IncludeRegexScanString },
        { ComplainMarker, &this->IncludeRegexComplainString },
        { TransformMarker, &this->IncludeRegexTransformString },
      };
      for (auto const& header : headers) {
        if (StartsWith(line, header.first) && line != *header.second) {
          // Written with other patterns or rules: none of its records can be trusted.
          return;
        }
      }
      continue;
    }
    if (!current) {
      continue;
    }
    UnscannedEntry entry;
    entry.FileName = line;
    if (!plsys::SystemTools::GetLineFromStream(fin, line)) {
      break;
    }
    if (line != "-") {
      entry.QuotedLocation = line;
    }
    current->Includes.push_back(std::move(entry));
  }
}

void plDependsC::WriteCacheFile() const
{
  if (this->CacheFilePath.empty()) {
    return;
  }
  // Written beside the cache and renamed over it, so that a scan that is killed or runs
  // beside another never leaves a cut-off cache for the next scan to trust.
  plGeneratedFileStream cacheOut;
  cacheOut.SetUniqueTemporaryName(true);
  cacheOut.Open(this->CacheFilePath.c_str(), true);
  // Going without a cache costs only time: the next scanner reads the files again.
  if (!cacheOut) {
    return;
  }
  cacheOut << this->IncludeRegexLineString << "\n\n"
           << this->IncludeRegexScanString << "\n\n"
           << this->IncludeRegexComplainString << "\n\n"
           << this->IncludeRegexTransformString << "\n\n";
  for (auto const& file : this->IncludeLineCache) {
    // Records loaded from the old cache start out unused, so those that no walk consulted this
    // time drop out instead of piling up.
    if (!file.second->Used) {
      continue;
    }
    cacheOut << file.first << "\n";
    for (UnscannedEntry const& entry : file.second->Includes) {
      // The dash stands for an empty location, because a blank line would end the block for
      // ReadCacheFile.
      cacheOut << entry.FileName << "\n"
               << (entry.QuotedLocation.empty() ? "-" : entry.QuotedLocation) << "\n";
    }
    cacheOut << "\n";
  }
  cacheOut.Close();
}

void plDependsC::SetupTransforms()
{
  if (this->LocalGenerator) {
    if (const char* xforms =
          this->LocalGenerator->GetMakefile()->GetDefinition("PLON_INCLUDE_TRANSFORMS")) {
      std::vector<std::string> items;
      plSystemTools::ExpandListArgument(xforms, items, true);
      for (std::string const& item : items) {
        this->ParseTransform(item);
      }
    }
  }

  // Set even without rules, so that a cache written while there were some no longer matches and is
  // dropped.
  this->IncludeRegexTransformString = TransformMarker;
  if (this->TransformRules.empty()) {
    return;
  }
  // TransformLine relies on the groups: 1 is the directive up to the macro name, 3 the name and 4
  // the argument. The argument may hold neither a comma nor a closing parenthesis, so a call with
  // two arguments is left alone.
  std::string pattern = "^([ \t]*#[ \t]*(include|import)[ \t]*)(";
  const char* sep = "";
  for (auto const& rule : this->TransformRules) {
    pattern += sep;
    pattern += rule.first;
    sep = "|";
  }
  pattern += ")[ \t]*\\(([^),]*)\\)";
  this->IncludeRegexTransform.compile(pattern.c_str());
  this->IncludeRegexTransformString += pattern;
  // The pattern holds only the names; adding the replacements makes a changed replacement
  // invalidate the cache too. The map is sorted, so the order in which the rules were given makes
  // no difference.
  for (auto const& rule : this->TransformRules) {
    this->IncludeRegexTransformString += " " + rule.first + "(%)=" + rule.second;
  }
}

void plDependsC::ParseTransform(std::string const& xform)
{
  // For HDR(%)=<%.h> the marker is found at 3, so the name is HDR and the replacement starts at 3
  // + 4 = 7, giving <%.h>. Items without the marker or without a name are ignored, and a later
  // rule for the same name replaces the earlier one.
  std::string::size_type pos = xform.find("(%)=");
  if (pos == std::string::npos || pos == 0) {
    return;
  }
  this->TransformRules[xform.substr(0, pos)] = xform.substr(pos + 4);
}

void plDependsC::TransformLine(std::string& line)
{
  if (!this->IncludeRegexTransform.find(line)) {
    return;
  }
  auto rule = this->TransformRules.find(this->IncludeRegexTransform.group_text(3));
  if (rule == this->TransformRules.end()) {
    return;
  }
  std::string arg = this->IncludeRegexTransform.group_text(4);
  std::string newLine = this->IncludeRegexTransform.group_text(1);
  // With that rule, #include HDR(foo) becomes #include <foo.h>. Each percent sign is replaced by
  // the argument, and whatever followed the closing parenthesis is dropped.
  for (char c : rule->second) {
    if (c == '%') {
      newLine += arg;
    } else {
      newLine += c;
    }
  }
  line = newLine;
}
