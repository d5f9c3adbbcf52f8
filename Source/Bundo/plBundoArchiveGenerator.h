// plBundoArchiveGenerator: the tar and zip package formats.  Writes one archive of the staging
// tree or, with component packaging, one per component, per group or one of everything.  The
// concrete formats only choose compression, archive type and extension.
#ifndef plBundoArchiveGenerator_h
#define plBundoArchiveGenerator_h

#include "plArchiveWrite.h"
#include "plBundoGenerator.h"

#include <functional>
#include <iosfwd>

class plBundoArchiveGenerator : public plBundoGenerator
{
public:
  plBundoArchiveGenerator(plArchiveWrite::Compress compress, plArchiveWrite::Type type);

  const char* GetNameOfClass() override { return "plBundoArchiveGenerator"; }
  bool IsA(const char* type) override;

  int InitializeInternal() override;
  bool SupportsComponentInstallation() override;
  bool UsesArchiveLibrary() override { return true; }
  int PackageFiles() override;
  const char* GetOutputExtension() override = 0;
  // What precedes the archive data in the package file; non-zero on success.
  virtual int GenerateHeader(std::ostream* os, const std::string& fileName);

protected:
  int PackageComponents(bool ignoreGroups);
  int PackageComponentsAllInOne(bool allComponents);
  int addOneComponentToArchive(plArchiveWrite& archive, plBundoComponent* component);

private:
  // Opens the package file, writes its header and starts the archive in it, then lets `fill`
  // add the files and finish the archive; 1 on success, 0 with the problem logged.
  int WriteArchive(const std::string& fileName, const std::function<bool(plArchiveWrite&)>& fill);
  // The archive of one package file holding the given components; 1 on success.
  int WriteComponentArchive(const std::string& fileName,
                            const std::vector<plBundoComponent*>& components,
                            const std::vector<plBundoComponentGroup*>* groups);
  std::string ComponentPackageFileName(const std::string& name);

  plArchiveWrite::Compress Compress;
  plArchiveWrite::Type Archive;
};

#endif
