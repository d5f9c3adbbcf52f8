// plExtraEclipseCDT4Generator: the extra generator "Eclipse CDT4", which writes one Eclipse
// CDT 4 project (".project" and ".cproject") for the whole build tree into the top binary
// directory, and on request a plain source project.  Owned by its global generator.
#ifndef plExtraEclipseCDT4Generator_h
#define plExtraEclipseCDT4Generator_h

#include "plExternalMakefileProjectGenerator.h"

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class plMakefile;

// The const and static qualifiers below show which helpers can change the generator's state, so
// keep them exact when adding one.
class plExtraEclipseCDT4Generator : public plExternalMakefileProjectGenerator
{
public:
  plExtraEclipseCDT4Generator();
  // Each call allocates a new object and returns it as a base pointer, so the receiver takes over
  // deleting it.
  static plExternalMakefileProjectGenerator* New() { return new plExtraEclipseCDT4Generator; }

  const char* GetName() const override { return "Eclipse CDT4"; }
  void GetDocumentation(plDocumentationEntry& entry, const char* fullName) const override;
  void Generate() override;

  // Returns a copy of the path unchanged: "C:/a b" stays "C:/a b". Nothing is quoted or escaped,
  // so XML output still needs EscapeForXML.
  static std::string GetEclipsePath(const std::string& path) { return path; }
  static std::string GetPathBasename(const std::string& path);
  static std::string GenerateProjectName(const std::string& name,
                                         const std::string& type,
                                         const std::string& path);
  static std::string EscapeForXML(const std::string& value);

private:
  void CreateSourceProjectFile() const;
  // Unlike the two const writers beside it, this one may change members. CreateCProjectFile can
  // only read them, so any member value it relies on must be set before it is called.
  void CreateProjectFile();
  void CreateCProjectFile() const;
  plMakefile* GetTopMakefile() const;

  static void AddEnvVar(std::ostream& fout, const char* envVar, plMakefile* mf);
  static void AppendLinkedResource(std::ostream& fout,
                                   const std::string& name,
                                   const std::string& path);
  // Neither static nor const, unlike AppendLinkedResource, so it has access to the members and may
  // update them.
  bool AppendOutLinkedResource(std::ostream& fout,
                               const std::string& defname,
                               const std::string& altdefname);
  // The caller owns the emitted set. Passing the same set to several calls lets a later call see
  // what earlier ones recorded; a fresh set loses that.
  static void AppendIncludeDirectories(std::ostream& fout,
                                       const std::vector<std::string>& includeDirs,
                                       std::set<std::string>& emitted);
  static void AppendMacro(std::ostream& fout,
                          const std::string& name,
                          const std::string& value,
                          std::set<std::string>& emitted);
  // Four neighbouring parameters share one string type, so swapped arguments still compile. Check
  // their order at each call.
  static void AppendTarget(std::ostream& fout,
                           const std::string& target,
                           const std::string& make,
                           const std::string& makeArgs,
                           const std::string& path,
                           const char* prefix);
  static void AppendStorageScanners(std::ostream& fout, plMakefile* mf);
  // A string passed in a bool position converts silently to true, so count the arguments
  // carefully. The runActionCommand parameter is a std::string and must not be given a null
  // pointer.
  static void AppendScannerProfile(std::ostream& fout,
                                   const char* profileID,
                                   bool openActionEnabled,
                                   const char* openActionFilePath,
                                   bool pParserEnabled,
                                   const char* scannerInfoProviderID,
                                   const char* runActionArguments,
                                   const std::string& runActionCommand,
                                   bool runActionUseDefault,
                                   bool sipParserEnabled);

  std::vector<std::string> SrcLinkedResources;
  std::vector<std::string> OutLinkedResources;
  std::string HomeDirectory;
  std::string HomeOutputDirectory;
  // Both flags start as false here, so they have a defined value even if a constructor does not
  // set them.
  bool IsOutOfSourceBuild = false;
  bool GenerateSourceProject = false;
};

#endif
