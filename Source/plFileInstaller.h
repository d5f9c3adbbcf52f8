// plFileInstaller: the engine of file(INSTALL), as the generated install scripts call it: the
// copier with install types, default modes per type, status lines, the DESTDIR staging root,
// the run path of installed programs and the list of installed files.  One object lives on the
// stack for one call.
#ifndef plFileInstaller_h
#define plFileInstaller_h

#include "plFileCopier.h"
#include "plRunPathEdit.h"
#include "plTarget.h"

#include <memory>
#include <string>
#include <unordered_set>

class plFileInstaller : public plFileCopier
{
public:
  explicit plFileInstaller(plFileCommand* command);
  // Stores the installed files back into PLON_INSTALL_MANIFEST_FILES, and the refused ones
  // into BUNDO_REFUSED_INSTALL_FILES.
  ~plFileInstaller() override;

  // Has the next file(INSTALL) of the script copy the installed file again, over its name, as
  // file(RPATH_CHECK) of older install scripts asks when the file lacks the wanted run path.
  static void MarkOutdated(plMakefile* makefile, std::string const& file);

protected:
  bool Install(const char* fromFile, const char* toFile) override;
  std::string ToName(std::string const& fromName) override;
  void ReportCopy(const char* toFile, Type type, bool copy) override;
  void ReportInstalled(const char* toFile, Type type) override;
  bool ReportMissing(const char* fromFile) override;
  bool IsOutdated(const char* fromFile, const char* toFile) override;
  bool FinishCopy(const char* toFile, const char* path) override;
  bool Parse(std::vector<std::string> const& args) override;
  bool CheckKeyword(std::string const& arg) override;
  bool CheckValue(std::string const& arg) override;
  void DefaultFilePermissions() override;

private:
  bool GetTargetTypeFromString(std::string const& stype);
  bool HandleInstallDestination();
  // Stores the error of a destination that leads out of the staging root; false.
  bool RefuseDestination();
  bool CheckRename();
  // Makes the run-path edit of OLD_RPATH and NEW_RPATH; false with the error stored.
  bool CheckRunPath();

  plTarget::TargetType InstallType = plTarget::INSTALL_FILES;
  bool Optional = false;
  std::string::size_type DestDirPrefixLength = 0;
  std::string Rename;
  std::string ManifestFiles;
  // Set when the destination is outside the packager's staging tree: nothing is installed, the
  // files are only listed for the packager to report.
  bool Refused = false;
  std::string RefusedFiles;
  // OLD_RPATH and NEW_RPATH: each copy gets its run path by RunPathEdit before it replaces the
  // installed file, and an installed file without the run path the edit gives is copied again.
  bool HasNewRPath = false;
  bool HasOldRPath = false;
  std::string NewRPath;
  std::string OldRPath;
  std::unique_ptr<plRunPathEdit> RunPathEdit;
  // The installed files (by device and inode) marked by MarkOutdated since the last call.
  std::unordered_set<std::string> OutdatedFiles;
};

#endif
