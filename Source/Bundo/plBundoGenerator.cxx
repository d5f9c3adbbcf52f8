/*
 * Carries one packaging run from configuration to the finished package in the output directory.
 * Initialize must come first, because it stores the makefile through which the other methods read
 * and write options. DoPackage then fixes names and paths, clears the old top-level directory, has
 * the project installed into the staging tree, walks that tree, hands over to the format's
 * PackageFiles and copies the results out. The steps pass data partly as options, which a project
 * can preset, and partly as members such as StagedFiles, KeptLinks and PackageFileNames, which are
 * filled just before PackageFiles runs.
 */
#include "plBundoGenerator.h"

#include "plArchiveLibrary.h"
#include "plBundoLog.h"
#include "plFileReplacement.h"
#include "plGeneratedFileStream.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"
#include "plXMLSafe.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <thread>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// True when `path` is `other` or one of its parent directories.
bool Encloses(const std::string& path, const std::string& other)
{
  if (other == path) {
    return true;
  }
  // The added slash keeps the match on whole path components: "/a/b" encloses "/a/b/c" but not
  // "/a/bc". The root already ends in one, and "//" would match nothing below it.
  std::string base = path == "/" ? path : path + "/";
  return other.compare(0, base.size(), base) == 0;
}

// Puts a package in the output directory whole: a stop while it is copied leaves the previous
// package there, not part of the new one.
bool CopyPackage(const std::string& package, const std::string& dest)
{
  // An identical package already in place counts as success, and the destination is left
  // untouched.
  if (!plsys::SystemTools::FilesDiffer(package.c_str(), dest.c_str())) {
    return true;
  }
  plsys::SystemTools::MakeDirectory(plsys::SystemTools::GetFilenamePath(dest).c_str());
  // An installer script (STGZ) stays executable.
  mode_t mode = 0;
  // The chain below stops at the first failure, so Commit is reached only once both content and
  // mode are in place.
  plFileReplacement replacement(dest);
  return replacement.CopyFrom(package.c_str()) &&
    plsys::SystemTools::GetPermissions(package.c_str(), mode) && replacement.SetMode(mode) &&
    replacement.Commit();
}

} // namespace

plBundoGenerator::plBundoGenerator() = default;

plBundoGenerator::~plBundoGenerator()
{
  this->OptionsMakefile = nullptr;
}

bool plBundoGenerator::IsA(const char* type)
{
  // Each class answers for its own name and passes other names to its parent. The type must not be
  // null, since strcmp reads it.
  return strcmp(type, "plBundoGenerator") == 0 || this->plObject::IsA(type);
}

int plBundoGenerator::Initialize(const char* name, plMakefile* makefile)
{
  // Stored before anything else, because SetPlonRoot and the option methods dereference it without
  // a check.
  this->OptionsMakefile = makefile;
  this->GeneratorName = name;
  if (!this->SetPlonRoot()) {
    plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "Cannot initialize the generator\n");
    return 0;
  }
  // Set before the project's configuration file is read, so that the file can depend on which
  // generator is running.
  this->SetOption("BUNDO_GENERATOR", name);
  if (const char* config = this->GetOption("BUNDO_PROJECT_CONFIG_FILE")) {
    // The name is copied because reading the file can change definitions, and the pointer came
    // from one of them.
    std::string file = config;
    this->OptionsMakefile->ReadListFile(file.c_str());
  }
  int result = this->InitializeInternal();
  // The flag is checked as well as the result: an error raised while the configuration file was
  // read fails the generator even when InitializeInternal returned 1.
  if (plSystemTools::GetErrorOccuredFlag()) {
    return 0;
  }
  // Comes after InitializeInternal, so a prefix chosen by the format or by the configuration file
  // is kept and "/" is only the fallback.
  this->SetOptionIfNotSet("BUNDO_PACKAGING_INSTALL_PREFIX", "/");
  return result;
}

int plBundoGenerator::SetPlonRoot()
{
  const char* root = this->OptionsMakefile->GetDefinition("PLON_ROOT");
  if (!root) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Could not find PLON_ROOT !!!\n"
                  "Plon has most likely not been installed correctly.\n"
                  "Modules directory not found in\n");
    return 0;
  }
  this->PlonRoot = root;
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Looking for PLON_ROOT: " << root << "\n");
  // A separate copy, so that the value handed to SetOption does not point into the definition
  // being replaced.
  std::string value = root;
  this->SetOption("PLON_ROOT", value.c_str());
  return 1;
}

const char* plBundoGenerator::GetOption(const char* name)
{
  // Null means that the option is undefined, and callers have to test for it. The message is at
  // debug level because many options are optional.
  const char* value = this->OptionsMakefile->GetDefinition(name);
  if (!value) {
    plBundoLogger(
      this->Logger, plBundoLog::LOG_DEBUG, "Warning, GetOption return NULL for: " << name << "\n");
  }
  return value;
}

void plBundoGenerator::SetOption(const char* name, const char* value)
{
  if (!name) {
    return;
  }
  // A null value undefines the option instead of storing an empty one.
  if (!value) {
    this->OptionsMakefile->RemoveDefinition(name);
    return;
  }
  plBundoLogger(this->Logger,
                plBundoLog::LOG_DEBUG,
                this->GetNameOfClass() << "::SetOption(" << name << ", " << value << ")\n");
  this->OptionsMakefile->AddDefinition(name, value);
}

void plBundoGenerator::SetOptionIfNotSet(const char* name, const char* value)
{
  const char* old = this->OptionsMakefile->GetDefinition(name);
  // An empty value counts as not set, so a project cannot blank out a default this way: "" is
  // replaced, while "0" stays.
  if (old && *old) {
    return;
  }
  this->SetOption(name, value);
}

bool plBundoGenerator::IsSet(const char* name) const
{
  return this->OptionsMakefile->IsSet(name);
}

bool plBundoGenerator::IsOn(const char* name)
{
  return plSystemTools::IsOn(this->GetOption(name));
}

bool plBundoGenerator::ReadListFile(const char* moduleName)
{
  std::string path = this->OptionsMakefile->GetModulesFile(moduleName);
  return this->OptionsMakefile->ReadListFile(0, path.c_str());
}

const char* plBundoGenerator::GetInstallPath()
{
  // Filled on first use, so a path that a subclass stored earlier wins. The returned pointer
  // refers to the member and is valid only until that string changes.
  if (this->DefaultInstallPath.empty()) {
    this->DefaultInstallPath = "/usr/local/";
  }
  return this->DefaultInstallPath.c_str();
}

const char* plBundoGenerator::GetPackagingInstallPrefix()
{
  const char* prefix = this->GetOption("BUNDO_PACKAGING_INSTALL_PREFIX");
  plBundoLogger(this->Logger,
                plBundoLog::LOG_DEBUG,
                "GetPackagingInstallPrefix: '" << (prefix ? prefix : "") << "'\n");
  return prefix;
}

std::string plBundoGenerator::FindTemplate(const char* name)
{
  plBundoLogger(
    this->Logger, plBundoLog::LOG_DEBUG, "Look for template: " << (name ? name : "(NULL)") << "\n");
  std::string found = name ? this->OptionsMakefile->GetModulesFile(name) : std::string();
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Found template: " << found << "\n");
  return found;
}

bool plBundoGenerator::ConfigureString(const std::string& input, std::string& output)
{
  this->OptionsMakefile->ConfigureString(input, output, true, false);
  return true;
}

bool plBundoGenerator::ConfigureFile(const char* inName, const char* outName, bool copyOnly)
{
  return this->OptionsMakefile->ConfigureFile(inName, outName, copyOnly, true, false) == 1;
}

void plBundoGenerator::DisplayVerboseOutput(const char* message, float /*progress*/)
{
  plBundoLogger(this->Logger, plBundoLog::LOG_VERBOSE, message << "\n");
}

void plBundoGeneratorProgress(const char* message, float progress, void* generator)
{
  // The cast is unchecked: whoever registers this callback must pass a plBundoGenerator pointer as
  // the data.
  static_cast<plBundoGenerator*>(generator)->DisplayVerboseOutput(message, progress);
}

int plBundoGenerator::PrepareNames()
{
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Create temp directory.\n");
  // With package directory "/b", tag "Linux" and generator "DEB" this builds
  // "/b/_Bundo_Packages/Linux/DEB". Without a tag that level is left out.
  std::string tempDirectory = this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_DIRECTORY");
  tempDirectory += "/_Bundo_Packages/";
  if (const char* tag = this->GetOption("BUNDO_TOPLEVEL_TAG")) {
    tempDirectory += tag;
    tempDirectory += "/";
  }
  tempDirectory += this->OptionsMakefile->GetSafeDefinition("BUNDO_GENERATOR");
  // Taken before the package name is appended, so it stays the parent of the staging tree and of
  // the temporary package file.
  std::string topDirectory = tempDirectory;

  const char* fileName = this->GetOption("BUNDO_PACKAGE_FILE_NAME");
  if (!fileName) {
    plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "BUNDO_PACKAGE_FILE_NAME not specified\n");
    return 0;
  }
  std::string outName = fileName;
  tempDirectory += "/" + outName;
  const char* extension = this->GetOutputExtension();
  if (!extension) {
    plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "No output extension specified\n");
    return 0;
  }
  // Added only after the staging directory was named. For "app-1.0" and ".deb" the tree is
  // "app-1.0" and the package "app-1.0.deb", side by side in the top-level directory.
  outName += extension;
  const char* packageDirectory = this->GetOption("BUNDO_PACKAGE_DIRECTORY");
  if (!packageDirectory) {
    plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "BUNDO_PACKAGE_DIRECTORY not specified\n");
    return 0;
  }
  std::string packageDir = packageDirectory;
  std::string destFile = packageDir + "/" + outName;
  std::string tempFile = topDirectory + "/" + outName;
  std::string installPath = this->GetInstallPath();

  // Values the project has already given win over the ones computed here. Later steps must
  // therefore read the options again and not assume these default paths.
  this->SetOptionIfNotSet("BUNDO_OUTPUT_FILE_PREFIX", packageDir.c_str());
  this->SetOptionIfNotSet("BUNDO_TOPLEVEL_DIRECTORY", topDirectory.c_str());
  this->SetOptionIfNotSet("BUNDO_TEMPORARY_DIRECTORY", tempDirectory.c_str());
  this->SetOptionIfNotSet("BUNDO_OUTPUT_FILE_NAME", outName.c_str());
  this->SetOptionIfNotSet("BUNDO_OUTPUT_FILE_PATH", destFile.c_str());
  this->SetOptionIfNotSet("BUNDO_TEMPORARY_PACKAGE_FILE_NAME", tempFile.c_str());
  this->SetOptionIfNotSet("BUNDO_INSTALL_DIRECTORY", installPath.c_str());
  this->SetOptionIfNotSet("BUNDO_NATIVE_INSTALL_DIRECTORY",
                          plSystemTools::ConvertToOutputPath(installPath.c_str()).c_str());
  // By default the same path as BUNDO_TEMPORARY_DIRECTORY. DoPackage lists the files below that
  // one, while CleanTemporaryDirectory removes this one.
  this->SetOptionIfNotSet("BUNDO_TEMPORARY_INSTALL_DIRECTORY", tempDirectory.c_str());

  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Look for: BUNDO_PACKAGE_DESCRIPTION_FILE\n");
  if (const char* descFile = this->GetOption("BUNDO_PACKAGE_DESCRIPTION_FILE")) {
    std::string name = descFile;
    plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Look for: " << name << "\n");
    if (!plsys::SystemTools::FileExists(name.c_str())) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "Cannot find description file name: [" << name << "]\n");
      return 0;
    }
    std::ifstream in(name.c_str());
    if (!in) {
      plBundoLogger(
        this->Logger, plBundoLog::LOG_ERROR, "Cannot open description file name: " << name << "\n");
      return 0;
    }
    plBundoLogger(this->Logger, plBundoLog::LOG_VERBOSE, "Read description file: " << name << "\n");
    std::string text;
    std::string line;
    // Every line is passed through plXMLSafe and gets its newline back, so the text ends in a
    // newline even when the file does not.
    while (plsys::SystemTools::GetLineFromStream(in, line)) {
      text += plXMLSafe(line).MarkupOnly().str() + "\n";
    }
    // A description given directly takes precedence over the file, yet a file that is named must
    // still exist and open.
    this->SetOptionIfNotSet("BUNDO_PACKAGE_DESCRIPTION", text.c_str());
  }
  if (!this->GetOption("BUNDO_PACKAGE_DESCRIPTION")) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Project description not specified. Please specify BUNDO_PACKAGE_DESCRIPTION "
                  "or BUNDO_PACKAGE_DESCRIPTION_FILE.\n");
    return 0;
  }
  // Removal of the top-level directory is on by default; a project turns it off with a non-empty
  // false value such as "0".
  this->SetOptionIfNotSet("BUNDO_REMOVE_TOPLEVEL_DIRECTORY", "1");
  return 1;
}

bool plBundoGenerator::RemoveStagingDirectory(const std::string& path, const char* failure)
{
  // Both sides of the comparison below are brought to full paths first, since Encloses compares
  // text only.
  std::string target = plsys::SystemTools::CollapseFullPath(path.c_str());
  // Trees whose loss would be the user's: the packager only ever removes its own staging area.
  std::vector<std::string> kept = { "/" };
  if (const char* home = plsys::SystemTools::GetEnv("HOME")) {
    kept.push_back(home);
  }
  kept.push_back(plsys::SystemTools::GetCurrentWorkingDirectory());
  kept.push_back(this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_DIRECTORY"));
  std::vector<std::string> items;
  plSystemTools::ExpandListArgument(
    this->OptionsMakefile->GetSafeDefinition("BUNDO_INSTALLED_DIRECTORIES"), items);
  // The list is read in pairs and only the first of each is a source directory to protect:
  // "/src;/;/doc;share" keeps "/src" and "/doc".
  for (std::size_t i = 0; i < items.size(); i += 2) {
    kept.push_back(items[i]);
  }
  items.clear();
  plSystemTools::ExpandListArgument(
    this->OptionsMakefile->GetSafeDefinition("BUNDO_INSTALL_PLON_PROJECTS"), items);
  // Here the entries come in fours, and again the first one is the directory to protect.
  for (std::size_t i = 0; i < items.size(); i += 4) {
    kept.push_back(items[i]);
  }
  for (std::string const& k : kept) {
    // An undefined option arrives as an empty string and names no tree to protect.
    if (k.empty()) {
      continue;
    }
    std::string other = plsys::SystemTools::CollapseFullPath(k.c_str());
    // Only a target equal to a kept directory, or above it, is refused. With "/b" as package
    // directory, "/b" and "/" are rejected while "/b/_Bundo_Packages/DEB" may go.
    if (Encloses(target, other)) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "Refusing to remove " << target << ": it holds " << other << "\n");
      return false;
    }
  }
  if (!plSystemTools::RepeatedRemoveDirectory(target.c_str())) {
    plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, failure << target << "\n");
    return false;
  }
  return true;
}

int plBundoGenerator::CleanTemporaryDirectory()
{
  std::string dir = this->OptionsMakefile->GetSafeDefinition("BUNDO_TEMPORARY_INSTALL_DIRECTORY");
  // Nothing configured or nothing on disk leaves nothing to clean, which counts as success.
  if (!dir.empty() && plsys::SystemTools::FileExists(dir.c_str())) {
    plBundoLogger(this->Logger, plBundoLog::LOG_OUTPUT, "- Clean temporary : " << dir << "\n");
    if (!this->RemoveStagingDirectory(dir, "Problem removing temporary directory: ")) {
      return 0;
    }
  }
  return 1;
}

void plBundoGenerator::FindFilesBelow(const std::string& dir,
                                      std::vector<std::string>& files,
                                      plStagingBoundary const& boundary,
                                      std::unordered_set<std::string>* keptLinks,
                                      bool enterLinks)
{
  // Holds what stays the same through the recursion, so that Walk takes only the directory and its
  // identity. The references point at the caller's objects, and the walker lives no longer than
  // the call.
  struct Walker
  {
    plBundoGenerator* Self;
    std::vector<std::string>& Files;
    plStagingBoundary const& Boundary;
    std::unordered_set<std::string>* KeptLinks;
    bool EnterLinks;
    // Device and inode of the directories between the start and the current one, not of all those
    // visited. This stops loops but still lets one directory be listed under several names.
    std::set<std::pair<dev_t, ino_t>> OnPath;
    void Keep(std::string const& link)
    {
      // The link goes into the file list in either case; the set only marks it as one to be packed
      // as a link.
      if (this->KeptLinks) {
        this->KeptLinks->insert(link);
      }
      this->Files.push_back(link);
    }
    // The key must be the device and inode of d itself, as the loop check relies on it.
    void Walk(const std::string& d, std::pair<dev_t, ino_t> const& key)
    {
      this->OnPath.insert(key);
      // The entry types of the listing spare a status call per file; only directories, links
      // and entries of unknown type are examined.
      std::vector<std::pair<std::string, unsigned char>> entries;
      // The listing is read completely and closed before any subdirectory is entered, so deep
      // trees do not hold one open handle per level.
      if (DIR* listing = opendir(d.c_str())) {
        while (struct dirent* entry = readdir(listing)) {
          std::string name = entry->d_name;
          if (name == "." || name == "..") {
            continue;
          }
          entries.emplace_back(name, entry->d_type);
        }
        closedir(listing);
      }
      // readdir returns entries in no fixed order; sorting makes the list the same for the same
      // tree.
      std::sort(entries.begin(), entries.end());
      for (auto const& entry : entries) {
        std::string path = d + "/" + entry.first;
        unsigned char type = entry.second;
        // Some file systems report no entry type. Links have to be recognised here, because stat
        // below follows them and would hide that they are links.
        if (type == DT_UNKNOWN && plsys::SystemTools::FileIsSymlink(path.c_str())) {
          type = DT_LNK;
        }
        struct stat st;
        // Comes first, so with EnterLinks false neither the boundary nor the loop check sees a
        // link, and KeptLinks gains nothing.
        if (type == DT_LNK && !this->EnterLinks) {
          this->Files.push_back(path);
        } else if (type == DT_LNK && this->Boundary.Leaves(path)) {
          // Decided before the stat below, so a link that leaves the tree is not followed to its
          // target.
          this->Keep(path);
        } else if ((type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN) &&
                   stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
          // Identity is compared rather than the path, which grows with each turn of a loop. If
          // "t/a/up" links to "t", its pair equals that of "t", which is still in OnPath, so the
          // walk stops there.
          auto inner = std::make_pair(st.st_dev, st.st_ino);
          if (this->OnPath.count(inner) == 0) {
            this->Walk(path, inner);
          } else {
            // A directory already on the path: a link that leads back to it is packed as the
            // link.
            plBundoLogger(this->Self->Logger,
                          plBundoLog::LOG_WARNING,
                          "Symbolic link loop not followed: " << path << "\n");
            // Only a link can stand in the list as itself. A real directory met again, as with a
            // bind mount, is logged and left out.
            if (type == DT_LNK) {
              this->Keep(path);
            }
          }
        } else if (type != DT_DIR) {
          // Regular files, special files, links to files and dangling links end up here. A
          // directory that was entered adds no entry of its own, so an empty one does not show in
          // the list.
          this->Files.push_back(path);
        }
      }
      // Removed on the way out, so a sibling may reach the same directory again: with "real" and a
      // link "alias" to it, the files appear under both names.
      this->OnPath.erase(key);
    }
  };
  struct stat st;
  // A start directory that cannot be examined leaves the list as it was, and no error is reported.
  if (stat(dir.c_str(), &st) != 0) {
    return;
  }
  Walker w{ this, files, boundary, keptLinks, enterLinks, {} };
  w.Walk(dir, std::make_pair(st.st_dev, st.st_ino));
}

std::string plBundoGenerator::WriteFailureLog(const char* name,
                                              const std::string& command,
                                              const char* dir,
                                              const std::string& output)
{
  std::string path = this->OptionsMakefile->GetSafeDefinition("BUNDO_TOPLEVEL_DIRECTORY");
  path += "/";
  path += name;
  // The name may contain directories of its own, so the parent of the whole path is created.
  plsys::SystemTools::MakeDirectory(plsys::SystemTools::GetFilenamePath(path).c_str());
  plGeneratedFileStream log(path.c_str());
  log << "# Run command: " << command << std::endl;
  if (dir) {
    log << "# Directory: " << dir << std::endl;
  }
  log << "# Output:" << std::endl << output << std::endl;
  // Closed before the path is returned, so that a caller can point the user to a finished log.
  log.Close();
  return path;
}

int plBundoGenerator::DoPackage()
{
  plBundoLogger(
    this->Logger, plBundoLog::LOG_OUTPUT, "Create package using " << this->GeneratorName << "\n");
  // Must precede the option reads below, as it supplies the defaults for the paths they fetch.
  if (!this->PrepareNames()) {
    return 0;
  }
  std::string topDir = this->OptionsMakefile->GetSafeDefinition("BUNDO_TOPLEVEL_DIRECTORY");
  if (this->IsOn("BUNDO_REMOVE_TOPLEVEL_DIRECTORY") &&
      plsys::SystemTools::FileExists(topDir.c_str())) {
    // Shown always, not only with -V: the path is removed with all it holds.
    plBundoLogger(
      this->Logger, plBundoLog::LOG_OUTPUT, "Remove toplevel directory: " << topDir << "\n");
    if (!this->RemoveStagingDirectory(topDir, "Problem removing toplevel directory: ")) {
      return 0;
    }
  }
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "About to install project \n");
  if (!this->InstallProject()) {
    return 0;
  }
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Done install project \n");

  const char* tempPackage = this->GetOption("BUNDO_TEMPORARY_PACKAGE_FILE_NAME");
  // The path is copied; the pointer is used afterwards only to tell an undefined option from an
  // empty one in the message.
  std::string tempPackageFile = tempPackage ? tempPackage : "";
  std::string tempDirectory = this->OptionsMakefile->GetSafeDefinition("BUNDO_TEMPORARY_DIRECTORY");
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Find files\n");
  std::vector<std::string> files;
  {
    // Mapping the library and its dependencies takes about as long as the walk.
    std::thread loader;
    // Loading runs beside the walk and only for formats that use the library, so the others do not
    // pay for it.
    if (this->UsesArchiveLibrary()) {
      loader = std::thread([] { plArchiveLibrary::Load(nullptr); });
    }
    this->PackedTree = plStagingBoundary(tempDirectory, "the staging tree");
    // Emptied so that links from an earlier run of the same generator are not taken for links of
    // this tree.
    this->KeptLinks.clear();
    this->FindFilesBelow(
      tempDirectory, files, this->PackedTree, &this->KeptLinks, this->EntersLinkedDirectories());
    // The join is required once the thread was started: destroying a joinable std::thread
    // terminates the program. It also means the loading attempt is over before PackageFiles
    // begins.
    if (loader.joinable()) {
      loader.join();
    }
  }

  plBundoLogger(this->Logger, plBundoLog::LOG_OUTPUT, "Create package\n");
  plBundoLogger(this->Logger,
                plBundoLog::LOG_VERBOSE,
                "Package files to: " << (tempPackage ? tempPackageFile : "(NULL)") << "\n");
  // Matters when the top-level directory was kept: a package left by an earlier run is removed
  // before the new one is written.
  if (plsys::SystemTools::FileExists(tempPackageFile.c_str())) {
    plBundoLogger(this->Logger, plBundoLog::LOG_VERBOSE, "Remove old package file\n");
    plsys::SystemTools::RemoveFile(tempPackageFile.c_str());
  }
  std::string packDirectory = tempDirectory;
  // Makes the parent of the staging tree the base directory. With the default paths, a file
  // "bin/x" relative to the tree becomes "app-1.0/bin/x" relative to this base.
  if (this->IsOn("BUNDO_INCLUDE_TOPLEVEL_DIRECTORY")) {
    packDirectory = topDir;
  }
  // The list is moved, not copied, so from here on only StagedFiles holds it.
  this->StagedFiles = std::move(files);
  if (!this->ComponentMap.empty()) {
    for (std::string const& file : this->StagedFiles) {
      // The first directory level names the component: "docs/man/a.1" gives component "docs" and
      // file "man/a.1". A file directly in the tree has no slash, and its name then serves as
      // both.
      std::string rel = plSystemTools::RelativePath(tempDirectory.c_str(), file.c_str());
      std::string::size_type slash = rel.find('/');
      std::string component = rel.substr(0, slash);
      std::string inComponent = slash == std::string::npos ? rel : rel.substr(slash + 1);
      plBundoComponent& record = this->ComponentMap[component];
      // A record made here for a directory no lookup named still needs its name to be packed.
      record.Name = component;
      record.Files.push_back(inComponent);
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_DEBUG,
                    "Adding file <" << inComponent << "> to component <" << component << ">\n");
    }
  }
  // Starts with the single default name. PackageFiles may change the list, and the copy loop below
  // works on whatever it holds afterwards.
  this->PackageFileNames.clear();
  this->PackageFileNames.push_back(tempPackageFile);
  this->TopLevelDirectory = packDirectory;

  // The error flag can fail the run even when PackageFiles reports success. The base version
  // returns 0, so a format has to override it to produce a package.
  if (!this->PackageFiles() || plSystemTools::GetErrorOccuredFlag()) {
    plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "Problem compressing the directory\n");
    return 0;
  }
  plBundoLogger(this->Logger,
                plBundoLog::LOG_VERBOSE,
                "Copying final package(s) [" << this->PackageFileNames.size() << "]:\n");
  std::string prefix = this->OptionsMakefile->GetSafeDefinition("BUNDO_OUTPUT_FILE_PREFIX");
  for (std::string const& entry : this->PackageFileNames) {
    // Only the file name is kept: by default "/b/_Bundo_Packages/DEB/app-1.0.deb" is copied to
    // "/b/app-1.0.deb".
    std::string dest = prefix + "/" + plsys::SystemTools::GetFilenameName(entry);
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_DEBUG,
                  "Copy final package(s): " << entry << " to " << dest << "\n");
    // A copy onto a directory would put the package inside it.
    if (plsys::SystemTools::FileIsDirectory(dest.c_str())) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "Cannot write the package " << dest << ": it is a directory\n");
      return 0;
    }
    if (!CopyPackage(entry, dest)) {
      // Fetched before anything is logged, because later system calls can overwrite the last
      // error.
      std::string const reason = plsys::SystemTools::GetLastSystemError();
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "Problem copying the package: " << entry << " to " << dest << ": " << reason
                                                    << "\n");
      // Packages copied in earlier rounds of the loop stay in the output directory.
      return 0;
    }
    plBundoLogger(this->Logger, plBundoLog::LOG_OUTPUT, "- package: " << dest << " generated.\n");
  }
  return 1;
}
