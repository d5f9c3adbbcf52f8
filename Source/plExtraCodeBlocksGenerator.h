// plExtraCodeBlocksGenerator: the extra generator "CodeBlocks", which writes one CodeBlocks
// project (".cbp") per project of the build tree, building through the generated makefiles.
// Owned by its global generator.
#ifndef plExtraCodeBlocksGenerator_h
#define plExtraCodeBlocksGenerator_h

#include "plExternalMakefileProjectGenerator.h"

#include <iosfwd>
#include <string>
#include <vector>

class plLocalGenerator;
class plMakefile;
class plTarget;

class plExtraCodeBlocksGenerator : public plExternalMakefileProjectGenerator
{
public:
  plExtraCodeBlocksGenerator();
  // Makes a new object on each call, which the caller takes over.
  static plExternalMakefileProjectGenerator* New() { return new plExtraCodeBlocksGenerator; }

  // Part of the full name "CodeBlocks - Unix Makefiles" and compared by GetGlobalGeneratorName, so
  // another text here changes what has to be asked for.
  const char* GetName() const override { return "CodeBlocks"; }
  void GetDocumentation(plDocumentationEntry& entry, const char* fullName) const override;
  void Generate() override;

  static std::string GetCBCompilerId(const plMakefile* mf, const plGlobalGenerator* gg);
  static int GetCBTargetType(plTarget* target);
  // `make` and `makefile` come as plain text; `makeTarget` must be escaped already.
  static std::string BuildMakeCommand(const std::string& make,
                                      const char* makefile,
                                      const char* makeTarget);

private:
  // `lgs` must not be empty, as its first element gives the directory and the project name.
  void CreateProjectFile(const std::vector<plLocalGenerator*>& lgs);
  void CreateNewProjectFile(const std::vector<plLocalGenerator*>& lgs, const std::string& filename);
  // `target` may be null for an entry that has no output of its own. `targetName` comes unescaped.
  void AppendTarget(std::ostream& fout,
                    const char* targetName,
                    plTarget* target,
                    const std::string& make,
                    plMakefile* makefile,
                    const std::string& compiler);
};

#endif
