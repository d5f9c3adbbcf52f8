// plGlobalKdevelopGenerator: the extra generator "KDevelop3", which writes a KDevelop 3 project
// (file list, project description and session) for every project of the build tree and merges
// into an existing description so that the user's settings survive.  Owned by its global generator.
#ifndef plGlobalKdevelopGenerator_h
#define plGlobalKdevelopGenerator_h

#include "plExternalMakefileProjectGenerator.h"

#include <string>
#include <vector>

class plLocalGenerator;

// The two public writers form a chain: CreateFilelistFile hands back plonFilePattern and
// fileToOpen through non-const references, and CreateProjectFile takes both as input, so the file
// list has to be made first.
class plGlobalKdevelopGenerator : public plExternalMakefileProjectGenerator
{
public:
  plGlobalKdevelopGenerator();
  // Gives a new heap object behind a base class pointer on each call, so code that holds only this
  // function can make the generator without knowing its class.
  static plExternalMakefileProjectGenerator* New() { return new plGlobalKdevelopGenerator; }

  const char* GetName() const override { return "KDevelop3"; }
  void GetDocumentation(plDocumentationEntry& entry, const char* fullName) const override;
  void Generate() override;

  // The directory and name parameters here and in the writers below are neighbouring strings of
  // one type, so the compiler does not notice when two of them are swapped.
  bool CreateFilelistFile(const std::vector<plLocalGenerator*>& lgs,
                          const std::string& outputDir,
                          const std::string& projectDir,
                          const std::string& projectName,
                          std::string& plonFilePattern,
                          std::string& fileToOpen);
  void CreateProjectFile(const std::string& outputDir,
                         const std::string& projectDir,
                         const std::string& projectName,
                         const std::string& executable,
                         const std::string& plonFilePattern,
                         const std::string& fileToOpen);

private:
  // Takes filename and sessionFilename where CreateProjectFile has projectName, so both file names
  // are settled before this or CreateNewProjectFile runs.
  void MergeProjectFiles(const std::string& outputDir,
                         const std::string& projectDir,
                         const std::string& filename,
                         const std::string& executable,
                         const std::string& plonFilePattern,
                         const std::string& fileToOpen,
                         const std::string& sessionFilename);
  void CreateNewProjectFile(const std::string& outputDir,
                            const std::string& projectDir,
                            const std::string& filename,
                            const std::string& executable,
                            const std::string& plonFilePattern,
                            const std::string& fileToOpen,
                            const std::string& sessionFilename);

  std::vector<std::string> Blacklist;
};

#endif
