// plExternalMakefileProjectGenerator: base of the extra generators that write IDE project
// files beside the build files of a global generator.  Owned by that global generator.
#ifndef plExternalMakefileProjectGenerator_h
#define plExternalMakefileProjectGenerator_h

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class plGlobalGenerator;
struct plDocumentationEntry;

class plExternalMakefileProjectGenerator
{
public:
  virtual ~plExternalMakefileProjectGenerator() {}

  virtual const char* GetName() const = 0;
  virtual void GetDocumentation(plDocumentationEntry& entry, const char* fullName) const = 0;
  virtual void SetGlobalGenerator(plGlobalGenerator* generator)
  {
    this->GlobalGenerator = generator;
  }
  virtual void Generate() = 0;

  // "<extra> - <global>", or the global name alone without an extra name.
  static std::string CreateFullGeneratorName(const char* globalGenerator,
                                             const char* extraGenerator);

  // The global generator that a full name asks for, or null.
  const char* GetGlobalGeneratorName(const char* fullName);

  const std::vector<std::string>& GetSupportedGlobalGenerators() const
  {
    return this->SupportedGlobalGenerators;
  }

protected:
  // Whether a file of that full path exists.  The writers probe several header names beside
  // every source; each directory is listed once instead of asking the system per name.
  bool FileExistsInListing(const std::string& path);

  // The dashboard sub-targets (NightlyStart, ExperimentalBuild ...) clutter an IDE's target
  // list; only the plain Nightly, Continuous and Experimental targets are offered.
  static bool IsOfferedUtility(const std::string& name);
  // edit_cache is offered only for an editor the IDE can run: not the terminal cache editor.
  static bool IsOfferedGlobalTarget(const std::string& name, const char* editCommand);

  std::vector<std::string> SupportedGlobalGenerators;
  plGlobalGenerator* GlobalGenerator = nullptr;

private:
  std::unordered_map<std::string, std::unordered_set<std::string>> DirectoryListings;
};

#endif
