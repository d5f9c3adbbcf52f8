// plGlobalGenerator: the build-system generator of one run.  Owned by the driver object
// (plon); it owns the directory generators it has added and its extra IDE generator.
#ifndef plGlobalGenerator_h
#define plGlobalGenerator_h

#include <set>
#include <string>
#include <vector>

class plExternalMakefileProjectGenerator;
class plLocalGenerator;
class plMakefile;
class plon;
struct plDocumentationEntry;

class plGlobalGenerator
{
public:
  plGlobalGenerator();
  virtual ~plGlobalGenerator();
  plGlobalGenerator(const plGlobalGenerator&) = delete;
  plGlobalGenerator& operator=(const plGlobalGenerator&) = delete;

  // A new directory generator bound to this generator, with its own plMakefile.  The caller
  // owns it (AddLocalGenerator hands it to this generator).
  virtual plLocalGenerator* CreateLocalGenerator();

  virtual const char* GetName() const { return "Generic"; }
  virtual void GetDocumentation(plDocumentationEntry& entry) const;
  virtual bool IsMultiConfig() const { return false; }
  virtual const char* GetPlonCFGInitDirectory() const { return "."; }
  virtual void CreateGUID(const char*) {}

  void SetPlonInstance(plon* pl) { this->PlonInstance = pl; }
  plon* GetPlonInstance() const { return this->PlonInstance; }

  // Takes ownership of the extra generator and tells it its global generator.
  void SetExternalMakefileProjectGenerator(plExternalMakefileProjectGenerator* extra);
  const char* GetExtraGeneratorName() const;

  bool GetForceUnixPaths() const { return this->ForceUnixPaths; }

  // Reads all scripts of the tree, starting at the driver's home directories.
  virtual void Configure();
  // Writes the build system of all directories.
  virtual void Generate();

  void ClearEnabledLanguages();
  void GetEnabledLanguages(std::vector<std::string>& lang) const;

  // Takes ownership and advances the configure progress.
  void AddLocalGenerator(plLocalGenerator* lg);
  const std::vector<plLocalGenerator*>& GetLocalGenerators() const { return this->LocalGenerators; }

  // The directory generator whose scripts run now, or null; read by message callbacks.
  plLocalGenerator* GetCurrentLocalGenerator() const { return this->CurrentLocalGenerator; }
  void SetCurrentLocalGenerator(plLocalGenerator* lg) { this->CurrentLocalGenerator = lg; }

  // Binary directories in use during one configure.
  std::set<std::string> BinaryDirectories;

protected:
  void DeleteLocalGenerators();

  bool ForceUnixPaths = false;
  plon* PlonInstance = nullptr;
  std::vector<plLocalGenerator*> LocalGenerators;
  plLocalGenerator* CurrentLocalGenerator = nullptr;
  plExternalMakefileProjectGenerator* ExtraGenerator = nullptr;
  std::set<std::string> LanguageEnabled;
  std::vector<std::string> EnabledLanguages;
};

#endif
