// plExternalMakefileProjectGenerator: base of the extra generators that write IDE project
// files beside the build files of a global generator.  Owned by that global generator.
#ifndef plExternalMakefileProjectGenerator_h
#define plExternalMakefileProjectGenerator_h

#include <string>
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
  std::vector<std::string> SupportedGlobalGenerators;
  plGlobalGenerator* GlobalGenerator = nullptr;
};

#endif
