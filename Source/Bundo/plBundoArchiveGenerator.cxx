/*
 * Turns the staged files into package archives. PackageFiles chooses the layout from the grouping
 * flags, and each layout ends in WriteArchive, which opens the output, writes the header and hands
 * an archive writer to a callback that adds the files and then calls Finish. The component layouts
 * reach it through WriteComponentArchive and addOneComponentToArchive, after clearing
 * PackageFileNames and filling it with their own file names. Results are 1 for success and 0 for
 * failure, and a failure inside the callback makes WriteArchive discard the output.
 */
#include "plBundoArchiveGenerator.h"

#include "plBundoLog.h"
#include "plGeneratedFileStream.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"

#include "hosys/WorkingDirectory.h"

#include <cstring>
#include <memory>

plBundoArchiveGenerator::plBundoArchiveGenerator(plArchiveWrite::Compress compress,
                                                 plArchiveWrite::Type type)
  : Compress(compress)
  , Archive(type)
{
}

bool plBundoArchiveGenerator::IsA(const char* type)
{
  return strcmp(type, "plBundoArchiveGenerator") == 0 || this->plBundoGenerator::IsA(type);
}

int plBundoArchiveGenerator::InitializeInternal()
{
  // Set before the base initialization so that the default is already in place when that runs.
  this->SetOptionIfNotSet("BUNDO_INCLUDE_TOPLEVEL_DIRECTORY", "1");
  return this->plBundoGenerator::InitializeInternal();
}

bool plBundoArchiveGenerator::SupportsComponentInstallation()
{
  return this->IsOn("BUNDO_ARCHIVE_COMPONENT_INSTALL");
}

// This default writes nothing and reports success. An override that returns 0 makes WriteArchive
// discard the package file before any archive is started.
int plBundoArchiveGenerator::GenerateHeader(std::ostream*, const std::string&)
{
  return 1;
}

// Joins directory, package name, component or group name and extension: "/b", "foo-1.0", "dev" and
// ".tar.gz" give "/b/foo-1.0-dev.tar.gz".
std::string plBundoArchiveGenerator::ComponentPackageFileName(const std::string& name)
{
  return std::string(this->OptionsMakefile->GetSafeDefinition("BUNDO_TOPLEVEL_DIRECTORY")) + "/" +
    this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_FILE_NAME") + "-" + name +
    this->GetOutputExtension();
}

int plBundoArchiveGenerator::WriteArchive(const std::string& fileName,
                                          const std::function<bool(plArchiveWrite&)>& fill)
{
  plGeneratedFileStream gf;
  // A failed open is reported there; writing on would report it again with a stale reason.
  if (!gf.Open(fileName.c_str(), false, true)) {
    return 0;
  }
  // The header goes to the stream before the writer exists, which is what puts it in front of the
  // archive data.
  if (!this->GenerateHeader(&gf, fileName)) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Problem to generate Header for archive < " << fileName << ">.\n");
    gf.Discard();
    return 0;
  }
  // Stays false when the writer starts with an error, so that case and a failed callback share the
  // discard below.
  bool filled = false;
  {
    plArchiveWrite archive(gf, this->Compress, this->Archive);
    // The staged files were listed with the links to follow followed; a link listed is kept.
    archive.SetLinksAsLinks(true);
    if (!archive.GetError().empty()) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "Problem to create archive < " << fileName << ">. ERROR =" << archive.GetError()
                                                   << "\n");
    } else {
      filled = fill(archive);
    }
  }
  // Only once the writer has ended (its compressing thread writes to the stream): a package
  // that failed is not put in place, whatever its stream took.
  if (!filled) {
    gf.Discard();
    return 0;
  }
  // A failure that shows only on closing still counts as a failed package.
  return gf.Close() ? 1 : 0;
}

// The order of the tests is the precedence: everything in one archive, then all groups in one,
// then one archive per group or per component. With component installation on but no groups and
// IgnoreGroups false, none of them applies and the whole staging tree is packed as a single
// archive.
int plBundoArchiveGenerator::PackageFiles()
{
  plBundoLogger(
    this->Logger, plBundoLog::LOG_DEBUG, "Toplevel: " << this->TopLevelDirectory << "\n");
  this->PrepareGroupingKind();
  if (this->SupportsComponentInstallation()) {
    if (this->AllComponentsInOne) {
      return this->PackageComponentsAllInOne(true);
    }
    if (this->AllGroupsInOne && !this->ComponentGroupMap.empty()) {
      return this->PackageComponentsAllInOne(false);
    }
    if (!this->ComponentGroupMap.empty() || this->IgnoreGroups) {
      return this->PackageComponents(this->IgnoreGroups);
    }
  }

  // Needs at least one entry in PackageFileNames. The reference stays valid in the callback
  // because this path, unlike the component ones, never clears the list.
  std::string const& fileName = this->PackageFileNames[0];
  return this->WriteArchive(fileName, [this, &fileName](plArchiveWrite& archive) {
    plsys::WorkingDirectory cwd;
    // The names handed to the archive are relative to this directory, so the change has to come
    // before AddFiles.
    cwd.Change(this->TopLevelDirectory);
    // The trailing slash belongs to the comparison: with "/s/" the file "/s/bin/a" becomes
    // "bin/a", while "/s2/a" does not match and takes the RelativePath branch.
    std::string const top = this->TopLevelDirectory + "/";
    std::vector<std::string> names;
    names.reserve(this->StagedFiles.size());
    for (std::string const& file : this->StagedFiles) {
      // The staged files were found below the top directory, so the name is their tail.
      names.push_back(
        file.compare(0, top.size(), top) == 0
          ? file.substr(top.size())
          : plSystemTools::RelativePath(this->TopLevelDirectory.c_str(), file.c_str()));
    }
    // The names keep the order and count of StagedFiles, so an index into one fits the other. The
    // error message relies on this, since the names themselves have been moved away.
    std::size_t failed = 0;
    if (!archive.AddFiles(std::move(names), &failed)) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "Problem while adding file< " << this->StagedFiles[failed] << "> to archive <"
                                                  << fileName << "> .ERROR =" << archive.GetError()
                                                  << "\n");
      return false;
    }
    if (!archive.Finish()) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "Problem to create archive < " << fileName << ">. ERROR =" << archive.GetError()
                                                   << "\n");
      return false;
    }
    return true;
  });
}

// Adds the members of the groups first, then the single components; groups may be null. The
// callers here fill only one of the two, and a component present in both would be added twice. The
// callback can capture by reference because WriteArchive runs it before returning.
int plBundoArchiveGenerator::WriteComponentArchive(
  const std::string& fileName,
  const std::vector<plBundoComponent*>& components,
  const std::vector<plBundoComponentGroup*>* groups)
{
  return this->WriteArchive(fileName, [this, &components, groups](plArchiveWrite& archive) {
    if (groups) {
      for (plBundoComponentGroup* group : *groups) {
        plBundoLogger(this->Logger,
                      plBundoLog::LOG_VERBOSE,
                      "Packaging component group: " << group->Name << "\n");
        for (plBundoComponent* c : group->Members) {
          if (!this->addOneComponentToArchive(archive, c)) {
            return false;
          }
        }
      }
    }
    for (plBundoComponent* c : components) {
      if (!this->addOneComponentToArchive(archive, c)) {
        return false;
      }
    }
    if (!archive.Finish()) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "ERROR while packaging files: " << archive.GetError() << "\n");
      return false;
    }
    return true;
  });
}

int plBundoArchiveGenerator::PackageComponents(bool ignoreGroups)
{
  this->PackageFileNames.clear();
  if (ignoreGroups) {
    for (auto& entry : this->ComponentMap) {
      std::string fileName = this->ComponentPackageFileName(entry.first);
      // A list of one, pointing at the record in the map; it owns nothing.
      std::vector<plBundoComponent*> one(1, &entry.second);
      if (!this->WriteComponentArchive(fileName, one, nullptr)) {
        return 0;
      }
      // Recorded only after the archive is written, so after a failure the list names just the
      // completed ones.
      this->PackageFileNames.push_back(fileName);
    }
    return 1;
  }
  // Only group members are visited further down, so an ungrouped component gets a warning here and
  // packaging goes on without it.
  for (auto& entry : this->ComponentMap) {
    if (!entry.second.Group) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_WARNING,
                    "Component " << entry.first
                                 << " belongs to no component group and is left out\n");
    }
  }
  for (auto& entry : this->ComponentGroupMap) {
    plBundoLogger(
      this->Logger, plBundoLog::LOG_VERBOSE, "Packaging component group: " << entry.first << "\n");
    std::string fileName = this->ComponentPackageFileName(entry.first);
    // Takes the group's direct Members; Subgroups is not walked here.
    if (!this->WriteComponentArchive(fileName, entry.second.Members, nullptr)) {
      return 0;
    }
    this->PackageFileNames.push_back(fileName);
  }
  return 1;
}

// Fills either the component list or the group list, never both. With groups, a component that is
// in no group's Members does not get into the archive.
int plBundoArchiveGenerator::PackageComponentsAllInOne(bool allComponents)
{
  this->PackageFileNames.clear();
  std::string fileName = this->ComponentPackageFileName("ALL");
  this->PackageFileNames.push_back(fileName);
  plBundoLogger(this->Logger,
                plBundoLog::LOG_VERBOSE,
                "Packaging all groups in one package...(BUNDO_COMPONENTS_ALL_GROUPS_IN_ONE_PACKAGE "
                "is set)\n");
  std::vector<plBundoComponent*> components;
  std::vector<plBundoComponentGroup*> groups;
  if (allComponents) {
    for (auto& entry : this->ComponentMap) {
      components.push_back(&entry.second);
    }
  } else {
    for (auto& entry : this->ComponentGroupMap) {
      groups.push_back(&entry.second);
    }
  }
  return this->WriteComponentArchive(fileName, components, &groups);
}

int plBundoArchiveGenerator::addOneComponentToArchive(plArchiveWrite& archive,
                                                      plBundoComponent* component)
{
  std::string const& name = component->Name;
  plBundoLogger(
    this->Logger, plBundoLog::LOG_VERBOSE, "   - packaging component: " << name << "\n");
  plsys::WorkingDirectory cwd;
  // Component Files are relative to the component's own staging directory, so it must be current
  // before they are added. The component name is therefore not part of the names passed on.
  cwd.Change(std::string(this->OptionsMakefile->GetSafeDefinition("BUNDO_TEMPORARY_DIRECTORY")) +
             "/" + name);
  std::size_t failed = 0;
  bool added = archive.AddFiles(component->Files, &failed);
  // Logged afterwards, up to the file that failed: the same lines as one Add per file gives.
  std::size_t logged = added ? component->Files.size() : failed + 1;
  // With five files and a failure at index 2, logged is 3 and files 0 to 2 are shown. The second
  // bound covers a failure with an empty list, where logged would be 1 but there is no file to
  // show.
  for (std::size_t i = 0; i < logged && i < component->Files.size(); ++i) {
    plBundoLogger(
      this->Logger, plBundoLog::LOG_DEBUG, "Adding file: " << component->Files[i] << "\n");
  }
  if (!added) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "ERROR while packaging files: " << archive.GetError() << "\n");
    return 0;
  }
  return 1;
}
