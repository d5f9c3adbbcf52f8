// plCoreTryCompile: what try_compile and try_run share: reading the arguments, writing the
// scratch project of a source file, the nested build, finding the test executable and
// emptying the scratch directory.  Abstract; the commands derive from it.
#ifndef plCoreTryCompile_h
#define plCoreTryCompile_h

#include "plCommand.h"

#include <string>
#include <vector>

class plCoreTryCompile : public plCommand
{
public:
  ~plCoreTryCompile() override;
  const char* GetNameOfClass() override { return "plCoreTryCompile"; }
  bool IsA(const char* type) override;

protected:
  // Builds the project or the source file of a try_compile call and stores the result
  // entry; 0 when the build succeeded, the build's result when it failed, -1 after an error
  // was reported (a test project that could not be set up leaves no entry).
  int TryCompileCode(std::vector<std::string> const& argv);

  // Caches an answer of the test build as an INTERNAL entry and tells the global generator,
  // which keeps it only when every enabled language had a working compiler.
  void StoreAnswer(std::string const& name, const char* value, const char* doc);
  // Tells the global generator that the cache entry of the name, whatever sets it in this
  // configure, answers a check.
  void RecordAnswer(std::string const& name);

  // Removes every file below binDir, keeping the directories; refuses a directory outside a
  // scratch tree.
  void CleanupFiles(const char* binDir);

  // Looks for the built executable below BuildDirectory; sets ExecutablePath, or
  // SearchFailureText with every place looked at.
  void FindOutputFile(const char* targetName);

  std::string BuildDirectory;
  std::string ExecutablePath;
  std::string SearchFailureText;
  bool SourceFileForm = false;

private:
  // Writes the scratch project around the source file; false after a reported error.
  bool WriteScratchProject(std::string const& source,
                           std::vector<std::string> const& compileDefs,
                           std::vector<std::string>& plonFlags);
};

#endif
