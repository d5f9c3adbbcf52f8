// plBundoDebGenerator: one Debian binary package (".deb") of the whole staging tree.  It writes
// the control data into a directory of its own, has plon's tool mode pack the control and data
// archives and joins the three members with its own ar writer.  Owned by the generator factory.
#ifndef plBundoDebGenerator_h
#define plBundoDebGenerator_h

#include "plBundoGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

class plBundoDebGenerator : public plBundoGenerator
{
public:
  static plBundoGenerator* CreateGenerator() { return new plBundoDebGenerator; }
  const char* GetNameOfClass() override { return "plBundoDebGenerator"; }
  bool IsA(const char* type) override;
  const char* GetOutputExtension() override { return ".deb"; }

  int InitializeInternal() override;
  int PackageFiles() override;
  // A dpkg package holds each link as the link.
  bool EntersLinkedDirectories() const override { return false; }

private:
  // Takes the regular files of the staged ones and their size: links and other special files
  // have no checksum and install no data of their own.
  void FindRegularFiles();
  // False, after naming it, when a field the control file needs is still undefined.
  bool CheckRequiredFields();
  bool WriteControl();
  // Makes the empty directory of the package's members and control files.
  bool MakeWorkDirectory();
  // The tar command of the data archive: every first-level entry of the staging tree once.
  std::vector<std::string> DataCommand(const std::string& plon) const;
  std::vector<std::string> ControlCommand(const std::string& plon);
  bool WriteChecksums(const std::string& plon);
  // Runs a tool in the directory; false after writing "Deb.log" and logging.
  bool RunTool(const std::vector<std::string>& command,
               const std::string& directory,
               const char* what,
               std::string* output);
  // Replaces Deb.log with the text; false when it cannot be written (a full disk).
  bool WriteLog(const std::string& text);

  // Beside the staging tree, so that nothing the project installs is overwritten, packed as a
  // member or written through.
  std::string WorkDirectory;
  std::vector<std::string> RegularFiles;
  std::uint64_t RegularBytes = 0;
};

#endif
