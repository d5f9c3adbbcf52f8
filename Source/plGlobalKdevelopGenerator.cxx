/*
 * Writes KDevelop 3 project files beside the makefiles of another generator: a file list, a
 * project file and a session file for each project. The file list comes first, because building it
 * also extends the pattern of script files and picks the source to open, which the project and
 * session files then use. An existing project file is merged line by line, renewing only the
 * elements managed here, while a missing one is written from a template together with its session.
 * User additions survive in both places: old list entries stay while their files exist, and
 * unmanaged project lines are copied unchanged.
 */
#include "plGlobalKdevelopGenerator.h"

#include "plDocumentationEntry.h"
#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plXMLSafe.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"

#include <fstream>
#include <set>

namespace {

// A path with every "<project dir>/" removed: relative to the project directory when it lies
// below it, otherwise still a full path.
std::string RelativeForm(std::string path, const std::string& projectDirSlash)
{
  // With the project directory "/src/app/", "/src/app/lib/a.cxx" becomes "lib/a.cxx" and
  // "/usr/include/x.h" stays as it is. The trailing slash matters: without it "/src/app2/b.c"
  // would be cut as well.
  plsys::SystemTools::ReplaceString(path, projectDirSlash.c_str(), "");
  return path;
}

// Relies on RelativeForm having run first: a path that still starts with a slash lies outside the
// project. Files under a "PlonFiles/" directory are generated ones and are kept out too.
bool IsListable(const std::string& relative)
{
  return relative.empty() ||
    (relative[0] != '/' && relative.find("PlonFiles/") == std::string::npos);
}

} // namespace

plGlobalKdevelopGenerator::plGlobalKdevelopGenerator()
{
  // The project files written here name make as the build tool, so they only fit a generator that
  // writes makefiles.
  this->SupportedGlobalGenerators.push_back("Unix Makefiles");
}

void plGlobalKdevelopGenerator::GetDocumentation(plDocumentationEntry& entry, const char*) const
{
  entry.Name = this->GetName();
  entry.Brief = "Generates KDevelop 3 project files.";
  entry.Full =
    "Project files for KDevelop 3 will be created in the top directory and in every "
    "subdirectory which features a PlonLists.txt file containing a PROJECT() call. If you "
    "change the settings using KDevelop plon will try its best to keep your changes when "
    "regenerating the project files. Additionally a hierarchy of UNIX makefiles is generated "
    "into the build tree.  Any standard UNIX-style make program can build the project through "
    "the default make target.  A \"make install\" target is also provided.";
}

// GlobalGenerator must be set and must have its local generators before this runs. Each project is
// handled on its own, with the first local generator of its list supplying names and directories.
void plGlobalKdevelopGenerator::Generate()
{
  for (auto const& project : this->GlobalGenerator->GetProjectMap()) {
    const std::vector<plLocalGenerator*>& lgs = project.second;
    // The first element is used without a further check below, so an empty list has to be skipped
    // here.
    if (lgs.empty()) {
      continue;
    }
    plMakefile* mf = lgs[0]->GetMakefile();
    // The project files go to the start output directory of the project's first makefile, whereas
    // the listed paths are relative to the home directory.
    std::string outputDir = mf->GetStartOutputDirectory();
    std::string projectDir = mf->GetHomeDirectory();
    std::string projectName = mf->GetProjectName();
    // Passed by reference to CreateFilelistFile, which appends to it. Starting afresh for each
    // project keeps one project's script names out of the next one's pattern.
    std::string plonFilePattern = "PlonLists.txt;*.plon;";
    std::string fileToOpen;
    if (!this->CreateFilelistFile(
          lgs, outputDir, projectDir, projectName, plonFilePattern, fileToOpen)) {
      plSystemTools::Error("Can not create filelist file");
      // Leaves the whole function, so projects later in the map get no files either.
      return;
    }
    std::string executable;
    // Looks for one executable to offer as the main program. The inner break ends the search in
    // one makefile only; the outer loop goes on while the path is still empty, as it is when an
    // executable has no location.
    for (plLocalGenerator* lg : lgs) {
      for (auto& t : lg->GetMakefile()->GetTargets()) {
        if (t.second.GetType() == plTarget::EXECUTABLE) {
          const char* location = t.second.GetProperty("LOCATION");
          executable = location ? location : "";
          break;
        }
      }
      if (!executable.empty()) {
        break;
      }
    }
    // Must follow CreateFilelistFile, which has by now completed the pattern and chosen the file
    // to open. The executable may be empty.
    this->CreateProjectFile(
      outputDir, projectDir, projectName, executable, plonFilePattern, fileToOpen);
  }
}

// Collects script files, target sources, matching headers and the still existing entries of the
// old list, then writes them as the new list. The last two parameters are results as well; false
// means only that the list could not be opened for writing.
bool plGlobalKdevelopGenerator::CreateFilelistFile(const std::vector<plLocalGenerator*>& lgs,
                                                   const std::string& outputDir,
                                                   const std::string& projectDir,
                                                   const std::string& projectName,
                                                   std::string& plonFilePattern,
                                                   std::string& fileToOpen)
{
  std::string filename = outputDir + "/" + projectName + ".kdevelop.filelist";
  std::string projectDirSlash = projectDir + "/";
  // A set, so a source used by two targets is listed once, and the output order is the sorted
  // order, independent of the order in which targets are visited.
  std::set<std::string> files;
  for (plLocalGenerator* lg : lgs) {
    plMakefile* mf = lg->GetMakefile();
    for (std::string const& listFile : mf->GetListFiles()) {
      std::string relative = RelativeForm(listFile, projectDirSlash);
      if (IsListable(relative)) {
        files.insert(relative);
      }
      std::string name = plsys::SystemTools::GetFilenameName(listFile);
      // Script names that the two initial patterns do not cover are added one by one: a list file
      // "Setup.inc" turns the pattern into "PlonLists.txt;*.plon;Setup.inc;". This happens even
      // for a script outside the project, which is not listed itself.
      if (name != "PlonLists.txt" && name.find(".plon") == std::string::npos) {
        plonFilePattern += name;
        plonFilePattern += ";";
      }
    }
    const std::vector<std::string>& headerExts = mf->GetHeaderExtensions();
    for (auto& t : mf->GetTargets()) {
      for (plSourceFile* sf : t.second.GetSourceFiles()) {
        const std::string& fullPath = sf->GetFullPath();
        std::string relative = RelativeForm(fullPath, projectDirSlash);
        // Skipping a source here also skips the search for its header, so sources outside the
        // project and .moc files bring in no headers.
        if (!IsListable(relative) || plsys::SystemTools::GetFilenameExtension(relative) == ".moc") {
          continue;
        }
        files.insert(relative);
        // The full path without its extension: "/src/app/lib/a.cxx" gives "/src/app/lib/a", and
        // the header extension "h" then asks for "/src/app/lib/a.h".
        std::string headerBase = plsys::SystemTools::GetFilenamePath(fullPath) + "/" +
          plsys::SystemTools::GetFilenameWithoutExtension(fullPath);
        for (std::string const& ext : headerExts) {
          std::string header = headerBase + "." + ext;
          // The first extension that fits wins, so the order of the header extensions decides. If
          // both a.h and a.hpp exist and "h" comes first, only a.h is added for this source.
          if (this->FileExistsInListing(header)) {
            files.insert(RelativeForm(header, projectDirSlash));
            break;
          }
        }
      }
    }
  }

  // Files the user added to the list by hand stay while they exist.
  std::ifstream oldList(filename.c_str());
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(oldList, line)) {
    // Full paths are not taken over from the old list, since the list holds only paths relative to
    // the project directory.
    if (line.empty() || line[0] == '/') {
      continue;
    }
    // Lines from an earlier run look just like lines added by hand. A source removed from its
    // target therefore stays listed as long as the file exists on disk.
    if (plsys::SystemTools::FileExists((projectDirSlash + line).c_str())) {
      files.insert(line);
    }
  }
  // The new list is written under the same name, so reading has to be finished and the stream
  // closed before the output is opened.
  oldList.close();

  plGeneratedFileStream fout(filename.c_str());
  if (!fout) {
    return false;
  }
  static const std::set<std::string> openable = { ".c", ".cc", ".cpp", ".cxx", ".C", ".h", ".hpp" };
  // Stays empty when no listed file has one of these extensions. With "PlonLists.txt", "lib/a.h"
  // and "main.c" in the set, the sorted order passes over the script and picks the full path of
  // "lib/a.h".
  fileToOpen.clear();
  for (std::string const& f : files) {
    // Resolves parts such as "..": "lib/../a.c" is written as "a.c", while "../x.c" turns into a
    // full path outside the project and is dropped by the test below.
    std::string full = plsys::SystemTools::CollapseFullPath(f.c_str(), projectDirSlash.c_str());
    if (fileToOpen.empty() && openable.count(plsys::SystemTools::GetFilenameExtension(full)) != 0) {
      fileToOpen = full;
    }
    std::string relative = RelativeForm(full, projectDirSlash);
    if (!relative.empty() && relative[0] != '/') {
      fout << relative << "\n";
    }
  }
  return true;
}

// Decides between merging and creating. A session file is written only along with a new project
// file, so an existing session is left alone when the project file is merged.
void plGlobalKdevelopGenerator::CreateProjectFile(const std::string& outputDir,
                                                  const std::string& projectDir,
                                                  const std::string& projectName,
                                                  const std::string& executable,
                                                  const std::string& plonFilePattern,
                                                  const std::string& fileToOpen)
{
  // The list is a member and this method runs once per project, so without clearing it the
  // directories hidden for one project would appear in the next.
  this->Blacklist.clear();
  std::string filename = outputDir + "/" + projectName + ".kdevelop";
  std::string sessionFilename = outputDir + "/" + projectName + ".kdevses";
  // Asked of the file itself, not of its readability: a file the user cannot read is still
  // theirs and must not be replaced by a new one.
  mode_t mode;
  if (plsys::SystemTools::GetPermissions(filename.c_str(), mode)) {
    this->MergeProjectFiles(
      outputDir, projectDir, filename, executable, plonFilePattern, fileToOpen, sessionFilename);
    return;
  }
  // Build trees and the generator's own files inside the source tree are hidden from KDevelop.
  plsys::Directory dir;
  // A directory that cannot be read just leaves the blacklist empty; the project file is still
  // written.
  if (dir.Load(projectDir.c_str())) {
    for (unsigned long i = 0; i < dir.GetNumberOfFiles(); ++i) {
      std::string entry = dir.GetFile(i);
      if (entry == "." || entry == "..") {
        continue;
      }
      std::string path = projectDir + "/" + entry;
      // A subdirectory "build" that holds a PlonCache.txt is recorded as "build". Only direct
      // children of the project directory are examined, so a build tree nested deeper is not found
      // here.
      if (plsys::SystemTools::FileIsDirectory(path.c_str()) &&
          (entry == "PlonFiles" ||
           plsys::SystemTools::FileExists((path + "/PlonCache.txt").c_str()))) {
        this->Blacklist.push_back(entry);
      }
    }
  }
  this->CreateNewProjectFile(
    outputDir, projectDir, filename, executable, plonFilePattern, fileToOpen, sessionFilename);
}

// Copies the old file, leaves out the managed elements and writes them again with current values
// right after the opening tag of their section. The unnamed parameters are not used: main program,
// file pattern and session remain as the user has them.
void plGlobalKdevelopGenerator::MergeProjectFiles(const std::string& outputDir,
                                                  const std::string& projectDir,
                                                  const std::string& filename,
                                                  const std::string&,
                                                  const std::string&,
                                                  const std::string&,
                                                  const std::string&)
{
  std::ifstream oldProjectFile(filename.c_str());
  if (!oldProjectFile) {
    // Writing over it would lose the user's edits; leave it for the user to repair.
    plSystemTools::Error("Can not read existing KDevelop project file: ", filename.c_str());
    return;
  }
  // The whole file is held in memory because the output goes to the same name; reading must be
  // complete before that stream is opened.
  std::vector<std::string> lines;
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(oldProjectFile, line)) {
    lines.push_back(line);
  }
  oldProjectFile.close();

  plGeneratedFileStream fout(filename.c_str());
  if (!fout) {
    return;
  }
  // Each tag listed here must also be written again in one of the three sections below, or a merge
  // would remove the element for good. The comparison works on lines, so whatever shares a line
  // with a managed tag is dropped with it.
  static const char* const managed[] = { "<projectdirectory>",    "<projectmanagement>",
                                         "<absoluteprojectpath>", "<filelistdirectory>",
                                         "<buildtool>",           "<builddir>" };
  for (std::string const& l : lines) {
    bool isManaged = false;
    for (const char* m : managed) {
      if (l.find(m) != std::string::npos) {
        isManaged = true;
        break;
      }
    }
    if (isManaged) {
      continue;
    }
    // The opening tag itself goes out first, so that the renewed elements land inside the section.
    // After a move of the build tree, for example, the old builddir line is dropped and the new
    // one follows "<build>".
    fout << l << "\n";
    if (l.find("<general>") != std::string::npos) {
      fout << "  <projectmanagement>KDevCustomProject</projectmanagement>\n"
           << "  <projectdirectory>" << plXMLSafe(projectDir) << "</projectdirectory>\n"
           << "  <absoluteprojectpath>true</absoluteprojectpath>\n";
    }
    if (l.find("<kdevcustomproject>") != std::string::npos) {
      fout << "    <filelistdirectory>" << plXMLSafe(outputDir) << "</filelistdirectory>\n";
    }
    // The closing bracket is part of the search text, so the buildtool and builddir tags do not
    // match it, and neither does the end tag of the section.
    if (l.find("<build>") != std::string::npos) {
      fout << "      <buildtool>make</buildtool>\n"
           << "      <builddir>" << plXMLSafe(outputDir) << "</builddir>\n";
    }
  }
}

// Writes a complete project file from literal pieces, with the parts for C and Fortran included
// only when those languages are enabled, and then the session file. Used only when no project file
// exists yet.
void plGlobalKdevelopGenerator::CreateNewProjectFile(const std::string& outputDir,
                                                     const std::string& projectDir,
                                                     const std::string& filename,
                                                     const std::string& executable,
                                                     const std::string& plonFilePattern,
                                                     const std::string& fileToOpen,
                                                     const std::string& sessionFilename)
{
  plGeneratedFileStream fout(filename.c_str());
  if (!fout) {
    return;
  }
  plGlobalGenerator* gg = this->GlobalGenerator;
  // Stays null when neither directory is found, and the versioncontrol element is then left out.
  // Subversion is tested first and wins if both are present.
  const char* versionControl = nullptr;
  if (plsys::SystemTools::FileExists((projectDir + "/.svn").c_str())) {
    versionControl = "kdevsubversion";
  } else if (plsys::SystemTools::FileExists((projectDir + "/CVS").c_str())) {
    versionControl = "kdevcvsservice";
  }
  // C and C++ count as one here, because KDevelop serves both with the same support part.
  bool enableC = gg->GetLanguageEnabled("C") || gg->GetLanguageEnabled("CXX");
  bool enableFortran = gg->GetLanguageEnabled("Fortran");
  // Fortran is primary only when it stands alone. C++ together with Fortran gives C++ as primary
  // and both Fortran and C as secondary languages; Fortran alone leaves the secondary list empty.
  std::string primaryLanguage = (enableFortran && !enableC) ? "Fortran77" : "C++";
  const char* buildTool =
    gg->GetLocalGenerators()[0]->GetMakefile()->GetRequiredDefinition("PLON_BUILD_TOOL");
  // The build directory is escaped once and inserted in three places: the file list directory, the
  // run directory and the build directory.
  plXMLSafe out(outputDir);

  // Keep the managed elements on lines of their own, and likewise the opening tags of general,
  // kdevcustomproject and build. MergeProjectFiles works line by line on this layout in later
  // runs. Paths go through plXMLSafe, since characters such as "&" would otherwise break the XML.
  fout << "<?xml version = '1.0'?>\n"
          "<kdevelop>\n"
          "  <general>\n"
          "  <author></author>\n"
          "  <email></email>\n"
          "  <version>$VERSION$</version>\n"
          "  <projectmanagement>KDevCustomProject</projectmanagement>\n"
          "  <primarylanguage>"
       << primaryLanguage
       << "</primarylanguage>\n"
          "  <ignoreparts/>\n"
          "  <projectdirectory>"
       << plXMLSafe(projectDir)
       << "</projectdirectory>\n"
          "  <absoluteprojectpath>true</absoluteprojectpath>\n"
          "  <secondaryLanguages>\n";
  if (enableC && enableFortran) {
    fout << "     <language>Fortran</language>\n";
  }
  if (enableC) {
    fout << "     <language>C</language>\n";
  }
  fout << "  </secondaryLanguages>\n";
  if (versionControl) {
    fout << "  <versioncontrol>" << versionControl << "</versioncontrol>\n";
  }
  // With no executable in the project the mainprogram element is written empty. The program is run
  // from the build directory, which is why the directory choice is set to custom.
  fout << "  </general>\n"
          "  <kdevcustomproject>\n"
          "    <filelistdirectory>"
       << out
       << "</filelistdirectory>\n"
          "    <run>\n"
          "      <mainprogram>"
       << plXMLSafe(executable)
       << "</mainprogram>\n"
          "      <directoryradio>custom</directoryradio>\n"
          "      <customdirectory>"
       << out
       << "</customdirectory>\n"
          "      <programargs></programargs>\n"
          "      <terminal>false</terminal>\n"
          "      <autocompile>true</autocompile>\n"
          "      <envvars/>\n"
          "    </run>\n"
          "    <build>\n"
          "      <buildtool>make</buildtool>\n"
          "      <builddir>"
       << out
       << "</builddir>\n"
          "    </build>\n"
          "    <make>\n"
          "      <abortonerror>false</abortonerror>\n"
          "      <numberofjobs>1</numberofjobs>\n"
          "      <dontact>false</dontact>\n"
          "      <makebin>"
       << plXMLSafe(buildTool ? buildTool : "")
       << " </makebin>\n"
          "      <selectedenvironment>default</selectedenvironment>\n"
          "      <environments>\n"
          "        <default>\n"
          "          <envvar value=\"1\" name=\"VERBOSE\" />\n"
          "          <envvar value=\"1\" name=\"PLON_NO_VERBOSE\" />\n"
          "        </default>\n"
          "      </environments>\n"
          "    </make>\n"
          "    <blacklist>\n";
  // Entries are bare names relative to the project directory, collected by CreateProjectFile just
  // before this call.
  for (std::string const& entry : this->Blacklist) {
    fout << "      <path>" << plXMLSafe(entry) << "</path>\n";
  }
  fout << "    </blacklist>\n"
          "  </kdevcustomproject>\n"
          "  <kdevfilecreate>\n"
          "    <filetypes/>\n"
          "    <useglobaltypes>\n"
          "      <type ext=\"ui\" />\n"
          "      <type ext=\"cpp\" />\n"
          "      <type ext=\"h\" />\n"
          "    </useglobaltypes>\n"
          "  </kdevfilecreate>\n"
          "  <kdevdoctreeview>\n"
          "    <projectdoc>\n"
          "      <userdocDir>html/</userdocDir>\n"
          "      <apidocDir>html/</apidocDir>\n"
          "    </projectdoc>\n"
          "    <ignoreqt_xml/>\n"
          "    <ignoredoxygen/>\n"
          "    <ignorekdocs/>\n"
          "    <ignoretocs/>\n"
          "    <ignoredevhelp/>\n"
          "  </kdevdoctreeview>\n";
  // This block and the Fortran one below contain complete elements, so either can be left out
  // without disturbing the nesting around it.
  if (enableC) {
    fout << "  <cppsupportpart>\n"
            "    <filetemplates>\n"
            "      <interfacesuffix>.h</interfacesuffix>\n"
            "      <implementationsuffix>.cpp</implementationsuffix>\n"
            "    </filetemplates>\n"
            "  </cppsupportpart>\n"
            "  <kdevcppsupport>\n"
            "    <codecompletion>\n"
            "      <includeGlobalFunctions>true</includeGlobalFunctions>\n"
            "      <includeTypes>true</includeTypes>\n"
            "      <includeEnums>true</includeEnums>\n"
            "      <includeTypedefs>false</includeTypedefs>\n"
            "      <automaticCodeCompletion>true</automaticCodeCompletion>\n"
            "      <automaticArgumentsHint>true</automaticArgumentsHint>\n"
            "      <automaticHeaderCompletion>true</automaticHeaderCompletion>\n"
            "      <codeCompletionDelay>250</codeCompletionDelay>\n"
            "      <argumentsHintDelay>400</argumentsHintDelay>\n"
            "      <headerCompletionDelay>250</headerCompletionDelay>\n"
            "    </codecompletion>\n"
            "    <references/>\n"
            "  </kdevcppsupport>\n";
  }
  if (enableFortran) {
    fout << "  <kdevfortransupport>\n"
            "    <ftnchek>\n"
            "      <division>false</division>\n"
            "      <extern>false</extern>\n"
            "      <declare>false</declare>\n"
            "      <pure>false</pure>\n"
            "      <argumentsall>false</argumentsall>\n"
            "      <commonall>false</commonall>\n"
            "      <truncationall>false</truncationall>\n"
            "      <usageall>false</usageall>\n"
            "      <f77all>false</f77all>\n"
            "      <portabilityall>false</portabilityall>\n"
            "      <argumentsonly/>\n"
            "      <commononly/>\n"
            "      <truncationonly/>\n"
            "      <usageonly/>\n"
            "      <f77only/>\n"
            "      <portabilityonly/>\n"
            "    </ftnchek>\n"
            "  </kdevfortransupport>\n";
  }
  // The groups element opened here is closed only in the common piece after the language groups,
  // so anything written in between has to be a group element. The pattern carries the extra script
  // names found by CreateFilelistFile.
  fout << "  <kdevfileview>\n"
          "    <groups>\n"
          "      <group pattern=\""
       << plXMLSafe(plonFilePattern) << "\" name=\"Plon\" />\n";
  if (enableC) {
    fout << "      <group pattern=\"*.h;*.hxx;*.hpp\" name=\"Header\" />\n"
            "      <group pattern=\"*.c\" name=\"C Sources\" />\n"
            "      <group pattern=\"*.cpp;*.C;*.cxx;*.cc\" name=\"C++ Sources\"/>\n";
  }
  if (enableFortran) {
    fout << "      <group pattern=\"*.f;*.F;*.f77;*.F77;*.f90;*.F90;*.for;*.f95;*.F95\" "
            "name=\"Fortran Sources\" />\n";
  }
  // Closes the groups, the file view and the document itself, so nothing more may be written to
  // this stream afterwards.
  fout << "      <group pattern=\"*.ui\" name=\"Qt Designer files\" />\n"
          "      <hidenonprojectfiles>true</hidenonprojectfiles>\n"
          "    </groups>\n"
          "    <tree>\n"
          "      <hidepatterns>*.o,*.lo,CVS,*~,plon*</hidepatterns>\n"
          "      <hidenonprojectfiles>true</hidenonprojectfiles>\n"
          "    </tree>\n"
          "  </kdevfileview>\n"
          "</kdevelop>\n";

  // An empty name means that no session is wanted. The project file is already written at this
  // point and does not depend on the session.
  if (sessionFilename.empty()) {
    return;
  }
  plGeneratedFileStream devses(sessionFilename.c_str());
  if (!devses) {
    return;
  }
  devses << "<?xml version = '1.0' encoding = 'UTF-8'?>\n"
            "<!DOCTYPE KDevPrjSession>\n"
            "<KDevPrjSession>\n"
            " <DocsAndViews NumberOfDocuments=\"1\" >\n"
            "  <Doc0 NumberOfViews=\"1\" URL=\"file://"
         << plXMLSafe(fileToOpen)
         << "\" >\n"
            "   <View0 line=\"0\" Type=\"Source\" />\n"
            "  </Doc0>\n"
            " </DocsAndViews>\n"
            "</KDevPrjSession>\n";
}
