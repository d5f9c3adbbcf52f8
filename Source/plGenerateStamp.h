// plGenerateStamp: tells whether the build files that the last generate step of a build tree
// wrote are still exactly what this step would write, so that a configure with nothing changed
// skips the build-file writers.  Made by the global generator for one generate step.
#ifndef plGenerateStamp_h
#define plGenerateStamp_h

#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class plCustomCommand;
class plLocalGenerator;
class plMakefile;
class plPropertyMap;
class plSourceFile;
class plTarget;
class plon;

class plGenerateStamp
{
public:
  typedef std::map<std::string, plGlobalGenerator::RuleHash> RuleHashMap;

  // `file` is the stamp file of the build tree.
  explicit plGenerateStamp(std::string file);

  // The digest of the project as the writers see it, but for variables: this program, the
  // global properties, the generator's tables (`tables`) and each directory with its
  // properties, policies, paths, targets and sources.  The scripts read and the files made by
  // the configure step are left out: only "Makefile.plon" lists them, and it is written anyway.
  // Computed after the targets' dependencies are known and before any writer runs; the
  // generators must outlive this object.
  void ComputeDigest(plGlobalGenerator const& gg,
                     std::string const& tables,
                     std::vector<plLocalGenerator*> const& generators,
                     plon* pl);

  // Whether the stamp file holds this digest, the variables that step read have the values
  // they had, and every file it lists is still there as the writers left it.  When so,
  // `ruleHashes` receives the rule digests of that step.
  bool Matches(RuleHashMap& ruleHashes);

  // After Matches: gives the listed file the time that writing it again would, and records
  // it.  The other files keep theirs: nothing compares them with anything.
  void Touch(std::string const& path);

  // Removes the stamp file, so that an interrupted or failed step is never taken as current.
  void Remove() const;

  // Writes the stamp file: the digest, the variables read with a digest of their values, the
  // writers' rule digests and the files they wrote.
  void Save(std::unordered_set<std::string> const& read,
            RuleHashMap const& ruleHashes,
            std::vector<plGeneratedFileStream::Record> const& written) const;

private:
  struct Listed
  {
    char Kind;
    long long Size;
    long long Seconds;
    long long Nanoseconds;
    std::string Path;
  };

  // One MD5 over length-prefixed fields, so that no two field sequences feed the same bytes.
  class Feed;
  static void AddDirectory(Feed& feed, plMakefile* mf);
  static void AddTarget(Feed& feed, plTarget& target);
  static void AddSource(Feed& feed, plSourceFile& sf);
  static void AddCustomCommand(Feed& feed, plCustomCommand const& cc);
  static void AddProperties(Feed& feed, plPropertyMap const& properties);
  // The size and modification time of a file; false when it does not exist.
  static bool Stat(std::string const& path, Listed& entry);
  // The values of the variables in every directory.
  std::string VariablesDigest(std::vector<std::string> const& names) const;
  void Write(std::string const& variables,
             std::vector<std::string> const& names,
             RuleHashMap const& ruleHashes,
             std::vector<Listed> const& files) const;
  bool Load(std::string& model,
            std::string& variables,
            std::vector<std::string>& names,
            RuleHashMap& ruleHashes,
            std::vector<Listed>& files) const;

  std::string File;
  std::string ModelDigest;
  std::vector<plLocalGenerator*> const* Generators = nullptr;
  // The stamp file as Matches read it.
  std::string LoadedVariables;
  std::vector<std::string> LoadedNames;
  RuleHashMap LoadedRuleHashes;
  std::vector<Listed> Files;
};

#endif
