// plBundoNSISGenerator: a Windows installer made by the NSIS compiler makensis.  It fills the
// packaging variables with generated NSIS code (shortcuts, uninstall lists, icons, component
// sections), configures the two NSIS templates and compiles the project.  Owned by the factory.
#ifndef plBundoNSISGenerator_h
#define plBundoNSISGenerator_h

#include "plBundoGenerator.h"

#include <set>
#include <string>
#include <vector>

class plOStringStream;

class plBundoNSISGenerator : public plBundoGenerator
{
public:
  static plBundoGenerator* CreateGenerator() { return new plBundoNSISGenerator; }
  const char* GetNameOfClass() override { return "plBundoNSISGenerator"; }
  bool IsA(const char* type) override;
  const char* GetOutputExtension() override { return ".exe"; }
  const char* GetOutputPostfix() override { return "win32"; }
  int PackageFiles() override;
  int InitializeInternal() override;
  bool SupportsComponentInstallation() override { return true; }

  void CreateMenuLinks(plOStringStream& create, plOStringStream& remove);
  // Every directory below dir, deepest first, then dir itself; always true.
  bool GetListOfSubdirectories(const char* dir, std::vector<std::string>& out);

  // The component part of the project (plBundoNSISGeneratorComponents.cxx).
  std::string CreateComponentDescription(plBundoComponent* component, plOStringStream& macros);
  std::string CreateSelectionDependenciesDescription(plBundoComponent* component,
                                                     std::set<plBundoComponent*>& visited);
  std::string CreateDeselectionDependenciesDescription(plBundoComponent* component,
                                                       std::set<plBundoComponent*>& visited);
  std::string CreateComponentGroupDescription(plBundoComponentGroup* group,
                                              plOStringStream& macros);
  static std::string TranslateNewlines(std::string text);

private:
  // False, after logging, when makensis is missing, unusable or older than 2.09.
  bool CheckMakensis(const std::string& makensis);
  bool CreateShortcuts();
  void StoreUninstallLists();
  void StoreIconCode();
  void StoreComponentCode();
  // The section lines that fetch and unpack a downloaded component; empty on failure.
  std::string CreateDownloadLines(plBundoComponent* component);
  // Writes "<name>" in the top-level directory with the command and its output; its path.
  std::string WriteToolLog(const char* name,
                           const std::vector<std::string>& command,
                           const std::string& output);
};

#endif
