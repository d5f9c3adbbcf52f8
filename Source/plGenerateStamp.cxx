// The stamp of the build files: a digest of the configured project that the writers turn into
// makefiles, kept with the list of files they wrote, so that an unchanged project and an
// untouched build tree need not be written again.
#include "plGenerateStamp.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plCustomCommand.h"
#include "plDefinitions.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plPropertyMap.h"
#include "plSourceFile.h"
#include "plTarget.h"
#include "plon.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Decides whether the build files must be written again, by comparing a digest of the project, a
// digest of the variables read and the size and time of the listed files with what the stamp file
// holds. ComputeDigest must run first: it walks directories, targets, sources and custom commands
// through one Feed and keeps the generator list that VariablesDigest uses later. Matches then
// loads the stamp and compares; Touch rewrites what Matches loaded, while Save records a newly
// written step. Load and Write share one line format and must change together.
const char StampHeader[] = "# Build files of the last generate step.";

// The running program: a rebuilt one may write other build files from the same project.
std::string ProgramIdentity()
{
  // readlink adds no terminator, so one byte of the buffer is held back for it. When the link or
  // the file cannot be read the identity is empty, and the digest then does not depend on the
  // program.
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) {
    return std::string();
  }
  path[n] = '\0';
  struct stat st;
  if (stat(path, &st) != 0) {
    return std::string();
  }
  std::ostringstream id;
  id << path << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << ' ' << st.st_mtim.tv_nsec;
  return id.str();
}

} // namespace

// Two 64-bit multiplicative hashes of different seeds over length-prefixed fields, so that no
// two field sequences feed the same bytes.  Not meant to resist a forger: it tells a changed
// project from an unchanged one, and a word at a time is several times faster than MD5.
class plGenerateStamp::Feed
{
public:
  // The room past BlockSize lets a field that crosses the limit fit without a reallocation, up to
  // 4093 bytes of text.
  Feed() { this->Buffer.reserve(BlockSize + 4096); }

  void Add(const char* text, std::size_t length)
  {
    // Many short fields: gathered into blocks that are hashed a word at a time.
    unsigned char size[4];
    // The length goes in as four bytes, lowest first: 300 becomes 2c 01 00 00. With it, "ab" then
    // "c" feeds other bytes than "a" then "bc".
    for (int i = 0; i < 4; ++i) {
      size[i] = static_cast<unsigned char>(length >> (8 * i));
    }
    this->Buffer.append(reinterpret_cast<char const*>(size), 4);
    this->Buffer.append(text, length);
    // Flushes fall only between fields and depend only on the bytes so far, so equal field
    // sequences are cut into equal blocks. Another BlockSize would change the digest of long
    // inputs.
    if (this->Buffer.size() >= BlockSize) {
      this->Flush();
    }
  }
  void Add(std::string const& text) { this->Add(text.data(), text.size()); }
  // A null text differs from an empty one.
  void Add(const char* text)
  {
    if (text) {
      this->Add(text, std::strlen(text));
    } else {
      // The marker starts with a NUL, which strlen never counts into a text, so no text given to
      // this overload can equal it.
      this->Add("\0null", 5);
    }
  }
  void Add(long long number) { this->Add(std::to_string(number)); }
  void Add(std::vector<std::string> const& items)
  {
    // The count keeps neighbouring lists apart: {a} then {b} differs from {a, b} then an empty
    // list.
    this->Add(static_cast<long long>(items.size()));
    for (std::string const& item : items) {
      this->Add(item);
    }
  }
  // Items are fed in iteration order, so the container must give equal sets in an equal order.
  template<typename Set>
  void AddSet(Set const& items)
  {
    this->Add(static_cast<long long>(items.size()));
    for (auto const& item : items) {
      this->Add(std::string(item));
    }
  }
  // Hashes what is still buffered and changes State in doing so; call it once, at the end of a
  // feed. Two halves of 16 digits and the terminator fill the 33 bytes.
  std::string Finish()
  {
    this->Flush();
    char hex[33];
    std::snprintf(hex,
                  sizeof(hex),
                  "%016llx%016llx",
                  static_cast<unsigned long long>(this->State[0]),
                  static_cast<unsigned long long>(this->State[1]));
    return hex;
  }

private:
  static constexpr std::size_t BlockSize = 1 << 16;
  static constexpr std::uint64_t Multiplier = 0xc6a4a7935bd1e995ull;

  // A multiplication carries changes only towards the high bits; the shift brings them down again
  // for the second one. Overflow wraps, as it may for unsigned numbers.
  static std::uint64_t Mix(std::uint64_t h, std::uint64_t k)
  {
    k *= Multiplier;
    k ^= k >> 47;
    k *= Multiplier;
    h ^= k;
    return h * Multiplier;
  }
  void Flush()
  {
    std::size_t const n = this->Buffer.size();
    std::size_t const words = n / 8;
    char const* data = this->Buffer.data();
    for (int lane = 0; lane < 2; ++lane) {
      // The block's length joins the state because the tail is padded with zeros: without it, zero
      // bytes at the end of a block could go unnoticed.
      std::uint64_t h = this->State[lane] ^ (n * Multiplier);
      for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t k;
        // memcpy reads the word without assuming alignment. Its value follows the machine's byte
        // order, so digests compare only between machines of the same order.
        std::memcpy(&k, data + 8 * i, 8);
        // Adding the lane number makes the second lane mix other words than the first, besides
        // starting from another seed.
        h = Mix(h, k + static_cast<std::uint64_t>(lane));
      }
      std::uint64_t tail = 0;
      // Takes the last 0 to 7 bytes: a block of 13 gives one whole word and a tail of five.
      std::memcpy(&tail, data + 8 * words, n - 8 * words);
      h = Mix(h, tail);
      h ^= h >> 47;
      h *= Multiplier;
      h ^= h >> 47;
      this->State[lane] = h;
    }
    this->Buffer.clear();
  }

  // Carried from one Flush to the next, so the order of the blocks counts too.
  std::uint64_t State[2] = { 0x9e3779b97f4a7c15ull, 0x243f6a8885a308d3ull };
  std::string Buffer;
};

plGenerateStamp::plGenerateStamp(std::string file)
  : File(std::move(file))
{
}

// The sequence of fields defines the digest. Adding or reordering fields makes existing stamps
// fail to match, which costs one full write.
void plGenerateStamp::ComputeDigest(plGlobalGenerator const& gg,
                                    std::string const& tables,
                                    std::vector<plLocalGenerator*> const& generators,
                                    plon* pl)
{
  Feed feed;
  feed.Add(ProgramIdentity());
  feed.Add(gg.GetName());

  AddProperties(feed, pl->GetProperties());

  feed.Add(tables);

  // Keeps a pointer to the caller's vector, not a copy; Matches and Save read it through
  // VariablesDigest.
  this->Generators = &generators;
  feed.Add(static_cast<long long>(generators.size()));
  for (plLocalGenerator* lg : generators) {
    // The parent's output directory records how directories nest; one without a parent feeds an
    // empty text.
    feed.Add(lg->GetParent() ? lg->GetParent()->GetMakefile()->GetStartOutputDirectory() : "");
    AddDirectory(feed, lg->GetMakefile());
  }
  this->ModelDigest = feed.Finish();
}

// Feeds the names, then one value per name for each generator. The result depends on the order of
// `names`: Save sorts them and Matches passes them in the order the stamp lists them.
std::string plGenerateStamp::VariablesDigest(std::vector<std::string> const& names) const
{
  // Each value as a read of the directory's last scope finds it: its own, else the cache's;
  // without the read's side effects (variable watches, the use record).  The cache is one for
  // all directories.
  std::vector<const char*> cached(names.size(), nullptr);
  if (!this->Generators->empty()) {
    if (plCacheManager* cm = this->Generators->front()->GetMakefile()->GetCacheManager()) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        cached[i] = cm->GetCacheValue(names[i].c_str());
      }
    }
  }
  Feed feed;
  feed.Add(names);
  for (plLocalGenerator* lg : *this->Generators) {
    plDefinitions& scope = lg->GetMakefile()->GetInternals().VariableScopes.back();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const char* value = scope.Get(names[i]);
      // With neither a definition nor a cache entry the value is null, which Feed tells from an
      // empty one, so unsetting an empty variable changes the digest.
      feed.Add(value ? value : cached[i]);
    }
  }
  return feed.Finish();
}

void plGenerateStamp::AddDirectory(Feed& feed, plMakefile* mf)
{
  feed.Add(mf->GetStartDirectory());
  feed.Add(mf->GetStartOutputDirectory());
  feed.Add(mf->GetHomeDirectory());
  feed.Add(mf->GetHomeOutputDirectory());
  feed.Add(mf->GetProjectName());

  for (int id = 0; id < plPolicies::PLPCOUNT; ++id) {
    feed.Add(
      static_cast<long long>(mf->GetPolicyStatusInternal(static_cast<plPolicies::PolicyID>(id))));
  }
  AddProperties(feed, mf->GetProperties());
  feed.Add(mf->GetIncludeDirectories());
  feed.Add(mf->GetLinkDirectories());
  feed.AddSet(mf->GetSystemIncludeDirectories());
  feed.Add(static_cast<long long>(mf->GetLinkLibraries().size()));
  for (auto const& lib : mf->GetLinkLibraries()) {
    feed.Add(lib.first);
    feed.Add(static_cast<long long>(lib.second));
  }
  feed.Add(mf->GetSourceExtensions());
  feed.Add(mf->GetHeaderExtensions());
  feed.Add(mf->GetDefineFlags());
  feed.Add(mf->GetAllDefineFlags());
  feed.Add(mf->GetIncludeRegularExpression());
  feed.Add(mf->GetComplainRegularExpression());

  // Every source of the directory, in creation order; a target then names its sources by
  // position, which also tells two sources of one path apart.
  std::unordered_map<const plSourceFile*, long long> position;
  position.reserve(mf->GetSourceFiles().size());
  feed.Add(static_cast<long long>(mf->GetSourceFiles().size()));
  for (auto const& sf : mf->GetSourceFiles()) {
    // The map's size before the insertion is the position, so the sources get 0, 1, 2 and so on.
    // They are fed in full here because the targets below feed only these numbers.
    position.emplace(sf.get(), static_cast<long long>(position.size()));
    AddSource(feed, *sf);
  }

  feed.Add(static_cast<long long>(mf->GetTargets().size()));
  for (auto& entry : mf->GetTargets()) {
    feed.Add(entry.first);
    AddTarget(feed, entry.second);
    // A target made of the directory's third and first sources feeds the count 2, then 2 and 0.
    std::vector<plSourceFile*> const& sources = entry.second.GetSourceFiles();
    feed.Add(static_cast<long long>(sources.size()));
    for (plSourceFile* sf : sources) {
      auto found = position.find(sf);
      if (found != position.end()) {
        feed.Add(found->second);
      } else {
        // A source of another directory.
        feed.Add(-1ll);
        // It has no position here, so it is fed in full after the -1, which no position can equal.
        AddSource(feed, *sf);
      }
    }
  }
}

void plGenerateStamp::AddTarget(Feed& feed, plTarget& target)
{
  feed.Add(target.GetName());
  feed.Add(static_cast<long long>(target.GetType()));
  feed.Add(static_cast<long long>(target.IsImportedTarget()));
  feed.Add(static_cast<long long>(target.IsOnDLLPlatform()));
  feed.Add(static_cast<long long>(target.GetRecordsDependencies()));
  feed.Add(static_cast<long long>(target.GetHaveInstallRule()));
  feed.Add(target.GetInstallPath());
  feed.Add(target.GetRuntimeInstallPath());
  feed.Add(static_cast<long long>(target.GetPolicyStatusPLP0003()));
  feed.Add(static_cast<long long>(target.GetPolicyStatusPLP0004()));
  feed.Add(static_cast<long long>(target.GetPolicyStatusPLP0008()));
  AddProperties(feed, target.GetProperties());
  // The count before each list shows a library that moved from the end of one to the start of the
  // other.
  for (auto const* list : { &target.GetLinkLibraries(), &target.GetOriginalLinkLibraries() }) {
    feed.Add(static_cast<long long>(list->size()));
    for (auto const& lib : *list) {
      feed.Add(lib.first);
      feed.Add(static_cast<long long>(lib.second));
    }
  }
  feed.Add(target.GetFrameworks());
  feed.Add(target.GetLinkDirectories());
  feed.AddSet(target.GetUtilities());
  // The counts also tell when a command runs: one moved from the pre-link to the post-build list
  // changes the digest.
  for (auto const* commands : { &target.GetPreBuildCommands(),
                                &target.GetPreLinkCommands(),
                                &target.GetPostBuildCommands() }) {
    feed.Add(static_cast<long long>(commands->size()));
    for (plCustomCommand const& cc : *commands) {
      AddCustomCommand(feed, cc);
    }
  }
}

void plGenerateStamp::AddSource(Feed& feed, plSourceFile& sf)
{
  // Only what is known already: a lookup here could report a file that no target uses.
  plSourceFile const& known = sf;
  plSourceFileLocation const& loc = known.GetLocation();
  feed.Add(loc.GetDirectory());
  feed.Add(loc.GetName());
  // The extension and the language follow from the path, the properties and the tables.
  feed.Add(known.GetFullPath());
  feed.Add(known.GetDepends());
  AddProperties(feed, sf.GetProperties());
  if (plCustomCommand const* cc = sf.GetCustomCommand()) {
    AddCustomCommand(feed, *cc);
  } else {
    // Marks a source without a custom command; one with a command feeds "command" at this place.
    feed.Add("");
  }
}

void plGenerateStamp::AddCustomCommand(Feed& feed, plCustomCommand const& cc)
{
  feed.Add("command");
  feed.Add(cc.GetOutputs());
  feed.Add(cc.GetDepends());
  feed.Add(static_cast<long long>(cc.GetCommandLines().size()));
  for (plCustomCommandLine const& line : cc.GetCommandLines()) {
    // Each command line is fed as a list with its own count, so the arguments `a` and `b` differ
    // from the single argument `a b`.
    feed.Add(line);
  }
  feed.Add(cc.GetComment());
  feed.Add(cc.GetWorkingDirectory());
  feed.Add(static_cast<long long>(cc.GetEscapeOldStyle()));
  feed.Add(static_cast<long long>(cc.GetEscapeAllowMakeVars()));
  feed.Add(static_cast<long long>(cc.GetImplicitDepends().size()));
  for (auto const& dep : cc.GetImplicitDepends()) {
    feed.Add(std::string(dep.first));
    feed.Add(std::string(dep.second));
  }
}

void plGenerateStamp::AddProperties(Feed& feed, plPropertyMap const& properties)
{
  feed.Add(static_cast<long long>(properties.size()));
  for (auto const& p : properties) {
    std::string const& name = p.first;
    feed.Add(name);
    feed.Add(p.second.GetValue());
  }
}

// Sets only the size and times, and nothing on failure. Kind and Path stay as they are, so Save
// and Touch can pass an entry together with its own Path.
bool plGenerateStamp::Stat(std::string const& path, Listed& entry)
{
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    return false;
  }
  entry.Size = static_cast<long long>(st.st_size);
  entry.Seconds = static_cast<long long>(st.st_mtim.tv_sec);
  entry.Nanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
  return true;
}

// Appends to the containers and may have filled part of them when it returns false, so the caller
// clears them before and ignores them after a failure.
bool plGenerateStamp::Load(std::string& model,
                           std::string& variables,
                           std::vector<std::string>& names,
                           RuleHashMap& ruleHashes,
                           std::vector<Listed>& files) const
{
  std::ifstream in(this->File.c_str());
  std::string line;
  if (!in || !std::getline(in, line) || line != StampHeader) {
    return false;
  }
  while (std::getline(in, line)) {
    // "model <hex>", "variables <hex>", "read <name>", "rule <hex> <output>" and
    // "file <kind> <size> <s> <ns> <path>".
    if (line.compare(0, 6, "model ") == 0) {
      model = line.substr(6);
    } else if (line.compare(0, 10, "variables ") == 0) {
      variables = line.substr(10);
    } else if (line.compare(0, 5, "read ") == 0) {
      names.push_back(line.substr(5));
    } else if (line.compare(0, 5, "rule ") == 0 && line.size() > 5 + 33) {
      // The output name starts at 38: five characters of "rule ", 32 of digest and a space. A line
      // with nothing after that fails the length test and rejects the stamp.
      plGlobalGenerator::RuleHash hash;
      std::memcpy(hash.Data, line.data() + 5, 32);
      ruleHashes[line.substr(5 + 33)] = hash;
    } else if (line.compare(0, 5, "file ") == 0 && line.size() > 7 && line[6] == ' ') {
      // In "file F 120 50 7 /a b" the kind is at 5 and the numbers start at 7. The path is all
      // that is left, so it may hold spaces.
      Listed entry;
      entry.Kind = line[5];
      char const* p = line.c_str() + 7;
      char* end = nullptr;
      long long* numbers[] = { &entry.Size, &entry.Seconds, &entry.Nanoseconds };
      for (long long* number : numbers) {
        *number = std::strtoll(p, &end, 10);
        // A number without digits, or without a space after it, rejects the whole stamp.
        if (end == p || *end != ' ') {
          return false;
        }
        p = end + 1;
      }
      entry.Path = p;
      files.push_back(std::move(entry));
    } else {
      // An unknown line is not skipped: the stamp is rejected, so that no check runs with an entry
      // missing.
      return false;
    }
  }
  // Both digests are required, while a stamp with no "read", "rule" or "file" line is accepted.
  return !model.empty() && !variables.empty();
}

// `ruleHashes` is assigned only on success; after a false the caller's map is unchanged.
bool plGenerateStamp::Matches(RuleHashMap& ruleHashes)
{
  std::string model;
  // Load appends, so entries of an earlier call would otherwise be checked again.
  this->Files.clear();
  this->LoadedNames.clear();
  this->LoadedRuleHashes.clear();
  // The order matters: Load fills LoadedNames before VariablesDigest receives them, and the
  // variables are not digested when the model already differs.
  if (!this->Load(
        model, this->LoadedVariables, this->LoadedNames, this->LoadedRuleHashes, this->Files) ||
      model != this->ModelDigest ||
      this->LoadedVariables != this->VariablesDigest(this->LoadedNames)) {
    return false;
  }
  // A stub belongs to the build once written; every other file is as the writers left it.
  for (Listed const& file : this->Files) {
    Listed now;
    // Kind 'S' needs only to exist. Another file fails when it grows from 120 to 121 bytes, or
    // keeps its size but has a time one nanosecond off.
    if (!Stat(file.Path, now) ||
        (file.Kind != 'S' &&
         (now.Size != file.Size || now.Seconds != file.Seconds ||
          now.Nanoseconds != file.Nanoseconds))) {
      return false;
    }
  }
  ruleHashes = this->LoadedRuleHashes;
  return true;
}

// Must follow a Matches that returned true, since it writes back the lists loaded there. A path
// that is not listed touches no file, but the stamp is still rewritten.
void plGenerateStamp::Touch(std::string const& path)
{
  for (Listed& file : this->Files) {
    if (file.Path == path) {
      plsys::SystemTools::Touch(file.Path.c_str(), false);
      Stat(file.Path, file);
    }
  }
  // The new time is the one the next configure must find.
  this->Write(this->LoadedVariables, this->LoadedNames, this->LoadedRuleHashes, this->Files);
}

// Without the file Load fails at once, so Matches returns false until a stamp is written again.
void plGenerateStamp::Remove() const
{
  plsys::SystemTools::RemoveFile(this->File.c_str());
}

// Call it after the writers have closed their files: sizes and times are taken here, not from the
// records.
void plGenerateStamp::Save(std::unordered_set<std::string> const& read,
                           RuleHashMap const& ruleHashes,
                           std::vector<plGeneratedFileStream::Record> const& written) const
{
  std::vector<std::string> names(read.begin(), read.end());
  // A hash set has no fixed order. Sorting gives VariablesDigest and the "read" lines one order,
  // which the next Matches needs to compute the same digest.
  std::sort(names.begin(), names.end());
  std::vector<Listed> files;
  for (plGeneratedFileStream::Record const& record : written) {
    Listed entry;
    entry.Kind = record.Kind;
    entry.Path = record.Name;
    // A file that was written and has since been removed is left out; if listed, it would make the
    // next Matches fail.
    if (Stat(entry.Path, entry)) {
      files.push_back(std::move(entry));
    }
  }
  this->Write(this->VariablesDigest(names), names, ruleHashes, files);
}

void plGenerateStamp::Write(std::string const& variables,
                            std::vector<std::string> const& names,
                            RuleHashMap const& ruleHashes,
                            std::vector<Listed> const& files) const
{
  // The text goes to a temporary file that replaces the stamp when `out` is destroyed, so a failed
  // write leaves no half-written stamp.
  plGeneratedFileStream out(this->File.c_str());
  out << StampHeader << "\n"
      << "model " << this->ModelDigest << "\n"
      << "variables " << variables << "\n";
  for (std::string const& name : names) {
    out << "read " << name << "\n";
  }
  for (auto const& rh : ruleHashes) {
    out << "rule ";
    // Writes exactly the 32 characters that Load copies back, without relying on a terminator.
    out.write(rh.second.Data, 32);
    out << " " << rh.first << "\n";
  }
  for (Listed const& file : files) {
    out << "file " << file.Kind << " " << file.Size << " " << file.Seconds << " "
        << file.Nanoseconds << " " << file.Path << "\n";
  }
}
