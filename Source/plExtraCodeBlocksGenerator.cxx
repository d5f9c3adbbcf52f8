/*
 * Writes one XML project file per project, whose targets run make on the generated makefiles.
 * Generate hands each group of local generators to CreateProjectFile, which takes the file name
 * from the first of them, and CreateNewProjectFile then writes from top to bottom: header,
 * targets, sources with their headers, build scripts. The scripts are gathered in a Tree
 * beforehand, because its folder list belongs in the header while its files come at the end. Names
 * and paths of the project pass through plXMLSafe on their way into the markup.
 */
#include "plExtraCodeBlocksGenerator.h"

#include "plDocumentationEntry.h"
#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plXMLSafe.h"

#include "hosys/SystemTools.h"

#include <ostream>
#include <set>
#include <unordered_set>

namespace {

// The directories of the tree's build scripts, relative to the top source directory, for the
// virtual folders of the IDE.
struct Tree
{
  // Empty in the root, where BuildVirtualFolder and BuildUnit do not read it.
  std::string name;
  std::vector<Tree> folders;
  // Bare file names; the directory is put together again from the folder names on the way down.
  std::vector<std::string> files;

  // `start` is the index in `splitted` of the first folder name to place below this node; the
  // names before it are ignored.
  void InsertPath(const std::vector<std::string>& splitted,
                  std::vector<std::string>::size_type start,
                  const std::string& fileName);
  void BuildVirtualFolder(std::string& virtualFolders) const;
  void BuildVirtualFolderImpl(std::string& virtualFolders, const std::string& prefix) const;
  void BuildUnit(std::string& unitString, const std::string& fsPath) const;
  void BuildUnitImpl(std::string& unitString,
                     const std::string& virtualFolderPath,
                     const std::string& fsPath) const;
};

// Both texts come unescaped and are escaped here. A folder that is not empty must end in a
// backslash, to match the folders declared by BuildVirtualFolder: "a\b\" gives "Plon Files\a\b\",
// and an empty one gives the top folder "Plon Files\".
void AppendScriptUnit(std::string& out, const std::string& path, const std::string& folder)
{
  out += "      <Unit filename=\"" + plXMLSafe(path).str() + "\">\n";
  out += "          <Option virtualFolder=\"Plon Files\\" + plXMLSafe(folder).str() + "\" />\n";
  out += "      </Unit>\n";
}

// Walks down one folder name per call and makes the folders that are not there yet. With the
// components "", "a", "b", a start of 1 and the file x, it finds or makes a, then b below it, and
// puts x into b.
void Tree::InsertPath(const std::vector<std::string>& splitted,
                      std::vector<std::string>::size_type start,
                      const std::string& fileName)
{
  // No folder name is left, so the file belongs to this node. The first call ends here for a
  // script that lies directly in the top source directory, as only component 0 remains then.
  if (start == splitted.size()) {
    this->files.push_back(fileName);
    return;
  }
  for (Tree& folder : this->folders) {
    if (folder.name == splitted[start]) {
      if (start + 1 < splitted.size()) {
        folder.InsertPath(splitted, start + 1, fileName);
      } else {
        folder.files.push_back(fileName);
      }
      return;
    }
  }
  // The new branch is filled completely before it is moved into the vector. Adding to `folders`
  // may relocate its elements, so no reference to a folder may be kept across the push_back.
  Tree newFolder;
  newFolder.name = splitted[start];
  if (start + 1 < splitted.size()) {
    newFolder.InsertPath(splitted, start + 1, fileName);
  } else {
    newFolder.files.push_back(fileName);
  }
  this->folders.push_back(std::move(newFolder));
}

void Tree::BuildVirtualFolder(std::string& virtualFolders) const
{
  virtualFolders += "<Option virtualFolders=\"Plon Files\\;";
  for (Tree const& folder : this->folders) {
    folder.BuildVirtualFolderImpl(virtualFolders, "");
  }
  virtualFolders += "\" />";
}

// Declares this folder before the ones inside it, each with its whole path and a closing "\;". A
// folder a that holds b adds "Plon Files\a\;" and then "Plon Files\a\b\;". The prefix is handed on
// unescaped and escaped once, together with the name.
void Tree::BuildVirtualFolderImpl(std::string& virtualFolders, const std::string& prefix) const
{
  virtualFolders += "Plon Files\\" + plXMLSafe(prefix + this->name).str() + "\\;";
  for (Tree const& folder : this->folders) {
    folder.BuildVirtualFolderImpl(virtualFolders, prefix + this->name + "\\");
  }
}

// `fsPath` must end in a slash, since names are simply appended to it. Files of the root get the
// empty folder.
void Tree::BuildUnit(std::string& unitString, const std::string& fsPath) const
{
  for (std::string const& f : this->files) {
    AppendScriptUnit(unitString, fsPath + f, "");
  }
  for (Tree const& folder : this->folders) {
    folder.BuildUnitImpl(unitString, "", fsPath);
  }
}

// Both paths grow by this folder's name on the way down, the real one with "/" and the virtual one
// with "\". With "/src/" as `fsPath`, an empty virtual path and the folder a, the file x becomes
// "/src/a/x" in the folder "a\".
void Tree::BuildUnitImpl(std::string& unitString,
                         const std::string& virtualFolderPath,
                         const std::string& fsPath) const
{
  for (std::string const& f : this->files) {
    AppendScriptUnit(
      unitString, fsPath + this->name + "/" + f, virtualFolderPath + this->name + "\\");
  }
  for (Tree const& folder : this->folders) {
    folder.BuildUnitImpl(
      unitString, virtualFolderPath + this->name + "\\", fsPath + this->name + "/");
  }
}

// Decides which targets get a full entry with a "/fast" twin, and whose sources are listed as
// units.
bool IsCompiled(plTarget::TargetType type)
{
  return type == plTarget::EXECUTABLE || type == plTarget::STATIC_LIBRARY ||
    type == plTarget::SHARED_LIBRARY || type == plTarget::MODULE_LIBRARY;
}

} // namespace

// As the first entry, this is also the global generator that GetGlobalGeneratorName returns for
// the extra name alone.
plExtraCodeBlocksGenerator::plExtraCodeBlocksGenerator()
{
  this->SupportedGlobalGenerators.push_back("Unix Makefiles");
}

void plExtraCodeBlocksGenerator::GetDocumentation(plDocumentationEntry& entry, const char*) const
{
  entry.Name = this->GetName();
  entry.Brief = "Generates CodeBlocks project files.";
  entry.Full =
    "Project files for CodeBlocks will be created in the top directory and in every "
    "subdirectory which features a PlonLists.txt file containing a PROJECT() call. "
    "Additionally a hierarchy of makefiles is generated into the build tree.  The appropriate "
    "make program can build the project through the default make target.  A \"make install\" "
    "target is also provided.";
}

void plExtraCodeBlocksGenerator::Generate()
{
  for (auto const& project : this->GlobalGenerator->GetProjectMap()) {
    // CreateProjectFile and CreateNewProjectFile read the first element without a test, so empty
    // groups must be held back here.
    if (!project.second.empty()) {
      this->CreateProjectFile(project.second);
    }
  }
}

// The file goes into the build directory of the project's first local generator: the project demo
// in /b/sub is written to /b/sub/demo.cbp.
void plExtraCodeBlocksGenerator::CreateProjectFile(const std::vector<plLocalGenerator*>& lgs)
{
  plMakefile* mf = lgs[0]->GetMakefile();
  std::string filename =
    std::string(mf->GetStartOutputDirectory()) + "/" + mf->GetProjectName() + ".cbp";
  this->CreateNewProjectFile(lgs, filename);
}

void plExtraCodeBlocksGenerator::CreateNewProjectFile(const std::vector<plLocalGenerator*>& lgs,
                                                      const std::string& filename)
{
  plMakefile* mf = lgs[0]->GetMakefile();
  plGeneratedFileStream fout(filename.c_str());
  // Gives up on this project alone; Generate goes on with the next one.
  if (!fout) {
    return;
  }

  // Every project file shows the build scripts of the whole tree.
  Tree tree;
  for (auto const& project : this->GlobalGenerator->GetProjectMap()) {
    if (project.second.empty()) {
      continue;
    }
    // The script paths are cut down to this directory here, and BuildUnit later puts the home
    // directory of the written project in front of them. The two must name the same directory for
    // the units to point at the real files.
    std::string topSource = project.second[0]->GetMakefile()->GetHomeDirectory();
    for (plLocalGenerator* lg : project.second) {
      for (std::string const& listFile : lg->GetMakefile()->GetListFiles()) {
        std::string relative = plSystemTools::RelativePath(topSource.c_str(), listFile.c_str());
        std::vector<std::string> splitted;
        plsys::SystemTools::SplitPath(relative.c_str(), splitted, false);
        if (splitted.empty()) {
          continue;
        }
        std::string fileName = splitted.back();
        splitted.pop_back();
        // Scripts in a PlonFiles directory are left out of the IDE. The text may stand anywhere in
        // the relative path.
        if (splitted.empty() || relative.find("PlonFiles") != std::string::npos) {
          continue;
        }
        // Starts at 1 because component 0 is not a folder name; it only tells that the path could
        // be split.
        tree.InsertPath(splitted, 1, fileName);
      }
    }
  }
  std::string virtualFolders;
  tree.BuildVirtualFolder(virtualFolders);
  std::string unitFiles;
  tree.BuildUnit(unitFiles, std::string(mf->GetHomeDirectory()) + "/");

  std::string compiler = GetCBCompilerId(mf, this->GlobalGenerator);
  const char* makeProgram = mf->GetRequiredDefinition("PLON_MAKE_PROGRAM");
  // A std::string must not be made from a null pointer, so a missing definition becomes an empty
  // text.
  std::string make = makeProgram ? makeProgram : "";

  fout << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
          "<CodeBlocks_project_file>\n"
          "   <FileVersion major=\"1\" minor=\"6\" />\n"
          "   <Project>\n"
          "      <Option title=\""
       << plXMLSafe(mf->GetProjectName())
       << "\" />\n"
          "      <Option makefile_is_custom=\"1\" />\n"
          "      <Option compiler=\""
       << compiler << "\" />\n"
       << "      " << virtualFolders << "\n"
       << "      <Build>\n";

  // There is no plTarget behind "all", and the null pointer makes AppendTarget write an entry that
  // just runs make.
  this->AppendTarget(fout, "all", nullptr, make, mf, compiler);
  std::string homeOutput = mf->GetHomeOutputDirectory();
  for (plLocalGenerator* lg : lgs) {
    plMakefile* dirMf = lg->GetMakefile();
    for (auto& t : dirMf->GetTargets()) {
      const std::string& name = t.first;
      plTarget::TargetType type = t.second.GetType();
      if (type == plTarget::GLOBAL_TARGET) {
        // Global targets are taken from the top build directory alone, so that one found in many
        // directories is offered once. A project that does not contain the top directory lists
        // none.
        if (homeOutput == dirMf->GetStartOutputDirectory() &&
            IsOfferedGlobalTarget(name, dirMf->GetDefinition("PLON_EDIT_COMMAND"))) {
          this->AppendTarget(fout, name.c_str(), nullptr, make, dirMf, compiler);
        }
      } else if (type == plTarget::UTILITY) {
        if (IsOfferedUtility(name)) {
          this->AppendTarget(fout, name.c_str(), nullptr, make, dirMf, compiler);
        }
      } else if (IsCompiled(type)) {
        this->AppendTarget(fout, name.c_str(), &t.second, make, dirMf, compiler);
        // The title is also the name handed to make, so the twin "app/fast" runs the make target
        // of that name with the same output and type as "app".
        std::string fastTarget = name + "/fast";
        this->AppendTarget(fout, fastTarget.c_str(), &t.second, make, dirMf, compiler);
      }
    }
  }
  fout << "      </Build>\n";

  // C and C++ implementation files first, then the rest with the headers found beside them.
  std::set<std::string> cFiles;
  std::set<std::string> otherFiles;
  const std::vector<std::string>& srcExts = mf->GetSourceExtensions();
  std::unordered_set<std::string> sourceExtensions(srcExts.begin(), srcExts.end());
  for (plLocalGenerator* lg : lgs) {
    for (auto& t : lg->GetMakefile()->GetTargets()) {
      if (!IsCompiled(t.second.GetType())) {
        continue;
      }
      for (plSourceFile* sf : t.second.GetSourceFiles()) {
        const char* lang = sf->GetLanguage();
        // A file needs both a language whose name begins with C and a known source extension to
        // count as an implementation file. Without a language, or with another extension, it goes
        // to the other files and no header is searched for it.
        bool isCFile = lang && lang[0] == 'C' && sourceExtensions.count(sf->GetExtension()) != 0;
        (isCFile ? cFiles : otherFiles).insert(sf->GetFullPath());
      }
    }
  }
  const std::vector<std::string>& headerExts = mf->GetHeaderExtensions();
  for (std::string const& cFile : cFiles) {
    std::string headerBasename = plsys::SystemTools::GetFilenamePath(cFile) + "/" +
      plsys::SystemTools::GetFilenameWithoutExtension(cFile);
    // The extensions are tried in order and the first hit ends the search. For /s/foo.c with the
    // extensions h and hh, /s/foo.hh is looked for only when there is no /s/foo.h. A header that a
    // target lists already counts as a hit, without a look at the directory.
    for (std::string const& ext : headerExts) {
      std::string header = headerBasename + "." + ext;
      if (otherFiles.count(header) != 0) {
        break;
      }
      if (this->FileExistsInListing(header)) {
        otherFiles.insert(header);
        break;
      }
    }
  }
  // The sets drop duplicates and sort by path, so a file used by several targets gives one unit,
  // and the order does not depend on that of the targets.
  for (auto const* files : { &cFiles, &otherFiles }) {
    for (std::string const& f : *files) {
      fout << "      <Unit filename=\"" << plXMLSafe(f)
           << "\">\n"
              "      </Unit>\n";
    }
  }
  fout << unitFiles
       << "   </Project>\n"
          "</CodeBlocks_project_file>\n";
}

// Writes one target with its make commands. With a `target` the entry also gets the output, type,
// compiler and include directories; with null it has just a working directory and the type for
// plain commands.
void plExtraCodeBlocksGenerator::AppendTarget(std::ostream& fout,
                                              const char* targetName,
                                              plTarget* target,
                                              const std::string& make,
                                              plMakefile* makefile,
                                              const std::string& compiler)
{
  std::string makefileName = std::string(makefile->GetStartOutputDirectory()) + "/Makefile";
  // Escaped once and used twice, as the title and as the make target of the build command.
  // BuildMakeCommand adds its target as it comes, so the bare name must not be passed there.
  std::string title = plXMLSafe(targetName).str();
  fout << "      <Target title=\"" << title << "\">\n";
  if (target) {
    int cbTargetType = GetCBTargetType(target);
    // Stays the build directory for libraries, and for programs when neither output variable is
    // set. PLON_RUNTIME_OUTPUT_DIRECTORY goes before EXECUTABLE_OUTPUT_PATH.
    std::string workingDir = makefile->GetStartOutputDirectory();
    if (target->GetType() == plTarget::EXECUTABLE) {
      // Run the program where its outputs are placed.
      if (const char* runtimeOutputDir = makefile->GetDefinition("PLON_RUNTIME_OUTPUT_DIRECTORY")) {
        workingDir = runtimeOutputDir;
      } else if (const char* executableOutputDir =
                   makefile->GetDefinition("EXECUTABLE_OUTPUT_PATH")) {
        workingDir = executableOutputDir;
      }
    }
    const char* buildType = makefile->GetDefinition("PLON_BUILD_TYPE");
    std::string location = target->GetLocation(buildType);
    fout << "         <Option output=\"" << plXMLSafe(location)
         << "\" prefix_auto=\"0\" extension_auto=\"0\" />\n"
            "         <Option working_dir=\""
         << plXMLSafe(workingDir)
         << "\" />\n"
            "         <Option object_output=\"./\" />\n"
            "         <Option type=\""
         << cbTargetType
         << "\" />\n"
            "         <Option compiler=\""
         << compiler
         << "\" />\n"
            "         <Compiler>\n";
    for (std::string const& dir : target->GetMakefile()->GetIncludeDirectories()) {
      fout << "            <Add directory=\"" << plXMLSafe(dir) << "\" />\n";
    }
    fout << "         </Compiler>\n";
  } else {
    // The type 4 is the value GetCBTargetType gives for targets that are neither programs nor
    // libraries; keep the two alike.
    fout << "         <Option working_dir=\"" << plXMLSafe(makefile->GetStartOutputDirectory())
         << "\" />\n"
            "         <Option type=\"4\" />\n";
  }
  // The text $file is left for CodeBlocks to replace with the file being compiled. Its quotes are
  // written as entities already, because the target is not escaped again.
  fout << "         <MakeCommands>\n"
          "            <Build command=\""
       << BuildMakeCommand(make, makefileName.c_str(), title.c_str())
       << "\" />\n"
          "            <CompileFile command=\""
       << BuildMakeCommand(make, makefileName.c_str(), "&quot;$file&quot;")
       << "\" />\n"
          "            <Clean command=\""
       << BuildMakeCommand(make, makefileName.c_str(), "clean")
       << "\" />\n"
          "            <DistClean command=\""
       << BuildMakeCommand(make, makefileName.c_str(), "clean")
       << "\" />\n"
          "         </MakeCommands>\n"
          "      </Target>\n";
}

// The C++ compiler decides when that language is enabled, otherwise the C compiler. An id outside
// the table, or an empty one, ends as "gcc". The result goes into the XML without escaping, so
// table entries must hold no markup characters.
std::string plExtraCodeBlocksGenerator::GetCBCompilerId(const plMakefile* mf,
                                                        const plGlobalGenerator* gg)
{
  std::string compilerId = gg->GetLanguageEnabled("CXX")
    ? mf->GetSafeDefinition("PLON_CXX_COMPILER_ID")
    : mf->GetSafeDefinition("PLON_C_COMPILER_ID");
  static const char* const ids[][2] = { { "MSVC", "msvc8" }, { "Borland", "bcc" },
                                        { "SDCC", "sdcc" },  { "Intel", "icc" },
                                        { "Watcom", "ow" },  { "GNU", "gcc" } };
  for (auto const& id : ids) {
    if (compilerId == id[0]) {
      return id[1];
    }
  }
  return "gcc";
}

// Programs give 0 when WIN32_EXECUTABLE or MACOSX_BUNDLE is set and 1 otherwise, static libraries
// 2, shared and module libraries both 3, and the rest 4. The numbers are written to the file as
// they are.
int plExtraCodeBlocksGenerator::GetCBTargetType(plTarget* target)
{
  switch (target->GetType()) {
    case plTarget::EXECUTABLE:
      return (target->GetPropertyAsBool("WIN32_EXECUTABLE") ||
              target->GetPropertyAsBool("MACOSX_BUNDLE"))
        ? 0
        : 1;
    case plTarget::STATIC_LIBRARY:
      return 2;
    case plTarget::SHARED_LIBRARY:
    case plTarget::MODULE_LIBRARY:
      return 3;
    default:
      return 4;
  }
}

// With "make", "/b/Makefile" and "all" the command reads: make -f "/b/Makefile" VERBOSE=1 all,
// with the two quotes as entities since the whole stands in a quoted attribute.
std::string plExtraCodeBlocksGenerator::BuildMakeCommand(const std::string& make,
                                                         const char* makefile,
                                                         const char* makeTarget)
{
  // The makefile path stands between quotes, so it is written as it is: a backslash before a
  // blank would reach make as part of the name.  Only markup characters are escaped, and the
  // quote entities around it are markup already.  The make target comes escaped.
  std::string command = plXMLSafe(make).str();
  command += " -f &quot;";
  command += plXMLSafe(makefile).str();
  command += "&quot; ";
  command += " VERBOSE=1 ";
  command += makeTarget;
  return command;
}
