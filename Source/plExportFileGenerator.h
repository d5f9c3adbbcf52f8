// plExportFileGenerator: the writer of target import files, scripts that another project
// includes to get targets of this one as imported targets.  It writes the file's frame and the
// code of one target and configuration; a subclass picks the targets and where their files
// lie.  Made by its caller for one file; it points at targets and owns none.
#ifndef plExportFileGenerator_h
#define plExportFileGenerator_h

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class plTarget;

class plExportFileGenerator
{
public:
  plExportFileGenerator();
  virtual ~plExportFileGenerator();
  plExportFileGenerator(const plExportFileGenerator&) = delete;
  plExportFileGenerator& operator=(const plExportFileGenerator&) = delete;

  // The main file and its directory, base name and last extension.
  void SetExportFile(const char* mainFile);
  const std::string& GetMainExportFileName() const { return this->MainFile; }
  // Put before every exported target name.
  void SetNamespace(const std::string& ns) { this->Namespace = ns; }
  // Appends to the main file instead of replacing it, and raises no missing-target complaint.
  void SetAppendMode(bool append) { this->AppendMode = append; }
  // An empty name stands for no configuration.
  void AddConfiguration(const char* config);

  // False when the main file cannot be opened (reported here) or GenerateMainFile fails; the
  // file is then left as it was.
  bool GenerateImportFile();

protected:
  // Property name to value, written in name order.  Values are script text, escaped where a
  // project text enters them, so the generator's own references such as ${_IMPORT_PREFIX}
  // stay references.
  typedef std::map<std::string, std::string> ImportPropertyMap;

  virtual bool GenerateMainFile(std::ostream& os) = 0;
  virtual void GenerateImportTargetsConfig(std::ostream& os,
                                           const char* config,
                                           std::string const& suffix) = 0;
  // An exported target's link interface names a target of the project not exported here.
  virtual void ComplainAboutMissingTarget(plTarget* depender, plTarget* dependee) = 0;

  // Null for the header without a configuration.
  void GenerateImportHeaderCode(std::ostream& os, const char* config = nullptr);
  void GenerateImportFooterCode(std::ostream& os);
  void GenerateImportVersionCode(std::ostream& os);
  void GenerateImportConfig(std::ostream& os, const char* config);
  void GenerateImportTargetCode(std::ostream& os, plTarget* target);
  void GenerateImportPropertyCode(std::ostream& os,
                                  const char* config,
                                  plTarget* target,
                                  ImportPropertyMap const& properties);
  void SetImportDetailProperties(const char* config,
                                 std::string const& suffix,
                                 plTarget* target,
                                 ImportPropertyMap& properties);
  void SetImportLinkProperty(std::string const& suffix,
                             plTarget* target,
                             const char* propName,
                             std::vector<std::string> const& libs,
                             ImportPropertyMap& properties);

  // The exported name of a target: the namespace and its name.
  std::string ExportedName(plTarget* target) const;

  std::string Namespace;
  std::vector<std::string> ConfigurationNames;
  std::string MainFile;
  std::string MainFileDirectory;
  std::string MainFileBase;
  std::string MainFileExtension;
  bool AppendMode = false;
  std::set<plTarget*> WrittenTargets;
};

#endif
