/*
 * Writes the Eclipse project description (.project) and the CDT settings (.cproject) of the top
 * build directory, and on request a small .project in the source directory. Generate first stores
 * the two home directories and the build flags in the object, which the other steps read.
 * CreateProjectFile then records the names of the linked resources it writes, and
 * CreateCProjectFile turns these names into source and output path entries, so it has to run
 * afterwards. The static Append methods each write one kind of XML element; two of them share a
 * set with their caller to keep entries unique.
 */
#include "plExtraEclipseCDT4Generator.h"

#include "plCacheManager.h"
#include "plDocumentationEntry.h"
#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plXMLSafe.h"

#include "hosys/SystemTools.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>

namespace {

// A std::string must not be made from a null pointer; this gives the empty text in its place.
std::string SafeValue(const char* value)
{
  return value ? value : "";
}

// Writes one key and value of the builder's arguments. The value is escaped but the key is not, so
// keys must be plain literals.
void AppendDictionary(std::ostream& fout, const char* key, const std::string& value)
{
  fout << "\t\t\t\t<dictionary>\n"
          "\t\t\t\t\t<key>"
       << key
       << "</key>\n"
          "\t\t\t\t\t<value>"
       << plXMLSafe(value)
       << "</value>\n"
          "\t\t\t\t</dictionary>\n";
}

} // namespace

// CreateCProjectFile casts the local generators to the Unix makefile kind and relies on this being
// the one supported name.
plExtraEclipseCDT4Generator::plExtraEclipseCDT4Generator()
{
  this->SupportedGlobalGenerators.push_back("Unix Makefiles");
}

void plExtraEclipseCDT4Generator::GetDocumentation(plDocumentationEntry& entry, const char*) const
{
  entry.Name = this->GetName();
  entry.Brief = "Generates Eclipse CDT 4.0 project files.";
  entry.Full =
    "Project files for Eclipse will be created in the top directory. In out of source builds, "
    "a linked resource to the top level source directory will be created.Additionally a "
    "hierarchy of makefiles is generated into the build tree. The appropriate make program can "
    "build the project through the default make target. A \"make install\" target is also "
    "provided.";
}

// Takes the first local generator as the top directory, so the list must not be empty when any of
// the writers runs.
plMakefile* plExtraEclipseCDT4Generator::GetTopMakefile() const
{
  return this->GlobalGenerator->GetLocalGenerators()[0]->GetMakefile();
}

void plExtraEclipseCDT4Generator::Generate()
{
  plMakefile* mf = this->GetTopMakefile();
  this->HomeDirectory = mf->GetHomeDirectory();
  this->HomeOutputDirectory = mf->GetHomeOutputDirectory();
  // A plain text comparison: two spellings of one directory would count as different.
  this->IsOutOfSourceBuild = this->HomeDirectory != this->HomeOutputDirectory;
  // In an in-source build both descriptions would be the same file, and CreateProjectFile would
  // write over the source project. The option therefore counts only when the trees are apart.
  this->GenerateSourceProject =
    this->IsOutOfSourceBuild && mf->IsOn("ECLIPSE_CDT4_GENERATE_SOURCE_PROJECT");
  if (this->GenerateSourceProject) {
    this->CreateSourceProjectFile();
  }
  this->CreateProjectFile();
  // Last: the settings name the linked resources that the project description made.
  this->CreateCProjectFile();
}

// The last part of a path, with either kind of slash. Slashes at the end are cut first, so
// "/work/build/" gives "build" and not an empty text. A path without a slash is returned whole,
// and one that is empty or made of slashes alone gives an empty name.
std::string plExtraEclipseCDT4Generator::GetPathBasename(const std::string& path)
{
  std::string::size_type end = path.find_last_not_of("/\\");
  if (end == std::string::npos) {
    return std::string();
  }
  std::string trimmed = path.substr(0, end + 1);
  std::string::size_type slash = trimmed.find_last_of("/\\");
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// "demo", "Debug" and "build" give "demo-Debug@build"; with an empty type the dash goes too, which
// gives "demo@build". Project name, type and directory together keep several build trees of one
// project apart in a workspace.
std::string plExtraEclipseCDT4Generator::GenerateProjectName(const std::string& name,
                                                             const std::string& type,
                                                             const std::string& path)
{
  return name + (type.empty() ? "" : "-") + type + "@" + path;
}

std::string plExtraEclipseCDT4Generator::EscapeForXML(const std::string& value)
{
  return plXMLSafe(value).str();
}

// Describes the source tree as a project without builders or natures, so that it can be opened but
// not built. For the project demo in /work/src the name is "demo-Source@src". This is the one file
// written outside the build tree.
void plExtraEclipseCDT4Generator::CreateSourceProjectFile() const
{
  plMakefile* mf = this->GetTopMakefile();
  std::string name =
    GenerateProjectName(mf->GetProjectName(), "Source", GetPathBasename(this->HomeDirectory));
  plGeneratedFileStream fout((this->HomeDirectory + "/.project").c_str());
  if (!fout) {
    return;
  }
  fout << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<projectDescription>\n"
          "\t<name>"
       << plXMLSafe(name)
       << "</name>\n"
          "\t<comment></comment>\n"
          "\t<projects>\n"
          "\t</projects>\n"
          "\t<buildSpec>\n"
          "\t</buildSpec>\n"
          "\t<natures>\n"
          "\t</natures>\n"
          "</projectDescription>\n";
}

// Adds "NAME=value|" to the environment text. A variable known neither to the shell nor to the
// cache adds nothing.
void plExtraEclipseCDT4Generator::AddEnvVar(std::ostream& fout, const char* envVar, plMakefile* mf)
{
  // The shell that configured the tree may not be the one Eclipse starts from, so the value
  // is remembered in the cache and only replaced by one it does not already contain.
  std::string cacheEntryName = std::string("PLON_ECLIPSE_ENVVAR_") + envVar;
  const char* envVarValue = getenv(envVar);
  const char* cacheValue = mf->GetCacheManager()->GetCacheValue(cacheEntryName.c_str());
  std::string valueToUse;
  if (!envVarValue && !cacheValue) {
    return;
  }
  // The cached value stays when the variable is unset or its value is found inside the cached one.
  // With "/a:/b" in the cache, "/a" keeps the cache, while "/c" replaces it whole; the two are not
  // joined. An empty variable is found in every text and so keeps the cache as well.
  if (cacheValue && (!envVarValue || strstr(cacheValue, envVarValue))) {
    valueToUse = cacheValue;
  } else {
    valueToUse = envVarValue;
    mf->AddCacheDefinition(
      cacheEntryName, valueToUse.c_str(), cacheEntryName.c_str(), plCacheManager::STRING, true);
    // Stored on disk at once, for each variable whose value was replaced.
    mf->GetCacheManager()->SaveCache(mf->GetHomeOutputDirectory());
  }
  // A variable that is set but empty, and has no cache entry yet, comes here with an empty value
  // and is left out.
  if (!valueToUse.empty()) {
    fout << envVar << "=" << valueToUse << "|";
  }
}

// Writes the project with its make builder. The linked resources at the end are also noted in
// SrcLinkedResources and OutLinkedResources for CreateCProjectFile.
void plExtraEclipseCDT4Generator::CreateProjectFile()
{
  plMakefile* mf = this->GetTopMakefile();
  plGeneratedFileStream fout((this->HomeOutputDirectory + "/.project").c_str());
  if (!fout) {
    return;
  }
  std::string compilerId = mf->GetSafeDefinition("PLON_C_COMPILER_ID");
  // The C compiler decides, and the C++ compiler is asked only when there is no id for C.
  if (compilerId.empty()) {
    compilerId = mf->GetSafeDefinition("PLON_CXX_COMPILER_ID");
  }
  std::string projectName = GenerateProjectName(mf->GetProjectName(),
                                                mf->GetSafeDefinition("PLON_BUILD_TYPE"),
                                                GetPathBasename(this->HomeOutputDirectory));
  std::string make = SafeValue(mf->GetRequiredDefinition("PLON_MAKE_PROGRAM"));

  // Pairs of the form NAME=value, each closed by "|"; AddEnvVar continues in the same form, so it
  // can be called any number of times.
  std::ostringstream environment;
  environment << "VERBOSE=1|PLON_NO_VERBOSE=1|";
  std::string errorParsers;
  // These compilers find their headers, libraries or license through the environment, which
  // Eclipse may not have. Their own error parser is put in front of the general ones added below.
  if (compilerId == "MSVC") {
    for (const char* var : { "PATH", "INCLUDE", "LIB", "LIBPATH" }) {
      AddEnvVar(environment, var, mf);
    }
    errorParsers = "org.eclipse.cdt.core.VCErrorParser;";
  } else if (compilerId == "Intel") {
    AddEnvVar(environment, "INTEL_LICENSE_FILE", mf);
    errorParsers = "org.eclipse.cdt.core.ICCErrorParser;";
  }
  errorParsers += "org.eclipse.cdt.core.MakeErrorParser;org.eclipse.cdt.core.GCCErrorParser;"
                  "org.eclipse.cdt.core.GASErrorParser;org.eclipse.cdt.core.GLDErrorParser;";
  std::string buildLocation = GetEclipsePath(this->HomeOutputDirectory);

  fout << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<projectDescription>\n"
          "\t<name>"
       << plXMLSafe(projectName)
       << "</name>\n"
          "\t<comment></comment>\n"
          "\t<projects>\n"
          "\t</projects>\n"
          "\t<buildSpec>\n"
          "\t\t<buildCommand>\n"
          "\t\t\t<name>org.eclipse.cdt.make.core.makeBuilder</name>\n"
          "\t\t\t<triggers>clean,full,incremental,</triggers>\n"
          "\t\t\t<arguments>\n";
  // The values are written in this order and escaped by AppendDictionary, so they are passed as
  // plain text. Some settings go out under two keys with equal values, such as buildLocation and
  // build.location, or build.arguments and buildArguments; change both together.
  AppendDictionary(fout, "org.eclipse.cdt.make.core.cleanBuildTarget", "clean");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.enableCleanBuild", "true");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.append_environment", "true");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.stopOnError", "true");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.enabledIncrementalBuild", "true");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.build.command", GetEclipsePath(make));
  AppendDictionary(
    fout, "org.eclipse.cdt.make.core.contents", "org.eclipse.cdt.make.core.activeConfigSettings");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.build.target.inc", "all");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.build.arguments", "");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.buildLocation", buildLocation);
  // Set to false so that Eclipse takes the make program given as build.command and not its own
  // default.
  AppendDictionary(fout, "org.eclipse.cdt.make.core.useDefaultBuildCmd", "false");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.environment", environment.str());
  AppendDictionary(fout, "org.eclipse.cdt.make.core.enableFullBuild", "true");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.build.target.auto", "all");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.enableAutoBuild", "false");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.build.target.clean", "clean");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.fullBuildTarget", "all");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.buildArguments", "");
  AppendDictionary(fout, "org.eclipse.cdt.make.core.build.location", buildLocation);
  AppendDictionary(fout, "org.eclipse.cdt.make.core.autoBuildTarget", "all");
  AppendDictionary(fout, "org.eclipse.cdt.core.errorOutputParser", errorParsers);
  fout << "\t\t\t</arguments>\n"
          "\t\t</buildCommand>\n"
          "\t\t<buildCommand>\n"
          "\t\t\t<name>org.eclipse.cdt.make.core.ScannerConfigBuilder</name>\n"
          "\t\t\t<arguments>\n"
          "\t\t\t</arguments>\n"
          "\t\t</buildCommand>\n"
          "\t</buildSpec>\n"
          "\t<natures>\n"
          "\t\t<nature>org.eclipse.cdt.core.ccnature</nature>\n"
          "\t\t<nature>org.eclipse.cdt.make.core.makeNature</nature>\n"
          "\t\t<nature>org.eclipse.cdt.make.core.ScannerConfigNature</nature>\n"
          "\t\t<nature>org.eclipse.cdt.core.cnature</nature>\n"
          "\t</natures>\n";
  // In an in-source build the project directory holds the sources already and no links are
  // written. Both resource lists then stay empty here.
  if (this->IsOutOfSourceBuild) {
    fout << "\t<linkedResources>\n";
    std::string sourceLinkedResourceName = "[Source directory]";
    std::string linkSourceDirectory = GetEclipsePath(mf->GetStartDirectory());
    // A build tree inside the source tree is already part of the source link's tree.
    if (!plsys::SystemTools::IsSubDirectory(this->HomeOutputDirectory.c_str(),
                                            linkSourceDirectory.c_str())) {
      AppendLinkedResource(fout, sourceLinkedResourceName, linkSourceDirectory);
      // The same text must be used for the link and for the list, since the path entry in
      // .cproject finds the link by its name.
      this->SrcLinkedResources.push_back(sourceLinkedResourceName);
    }
    // In both calls the first variable goes before the second. The result is not needed here, as
    // the method itself records each link it writes.
    this->AppendOutLinkedResource(fout,
                                  mf->GetSafeDefinition("PLON_RUNTIME_OUTPUT_DIRECTORY"),
                                  mf->GetSafeDefinition("EXECUTABLE_OUTPUT_PATH"));
    this->AppendOutLinkedResource(fout,
                                  mf->GetSafeDefinition("PLON_LIBRARY_OUTPUT_DIRECTORY"),
                                  mf->GetSafeDefinition("LIBRARY_OUTPUT_PATH"));
    fout << "\t</linkedResources>\n";
  }
  fout << "</projectDescription>\n";
}

void plExtraEclipseCDT4Generator::AppendLinkedResource(std::ostream& fout,
                                                       const std::string& name,
                                                       const std::string& path)
{
  fout << "\t\t<link>\n"
          "\t\t\t<name>"
       << plXMLSafe(name)
       << "</name>\n"
          "\t\t\t<type>2</type>\n"
          "\t\t\t<location>"
       << plXMLSafe(path)
       << "</location>\n"
          "\t\t</link>\n";
}

// Links an output directory that lies outside the build tree. Returns false without writing when
// neither variable is set, when the directory is inside the build tree, or when a link of that
// name exists.
bool plExtraEclipseCDT4Generator::AppendOutLinkedResource(std::ostream& fout,
                                                          const std::string& defname,
                                                          const std::string& altdefname)
{
  if (defname.empty() && altdefname.empty()) {
    return false;
  }
  std::string outputPath = defname.empty() ? altdefname : defname;
  // Relative paths count from the top build directory: with the build tree /b, "bin" becomes
  // "/b/bin", which the next test then finds inside the tree.
  if (!plsys::SystemTools::FileIsFullPath(outputPath.c_str())) {
    outputPath = this->HomeOutputDirectory + "/" + outputPath;
  }
  // Eclipse shows everything below the project directory anyway, so such a directory needs no
  // link.
  if (plsys::SystemTools::IsSubDirectory(outputPath.c_str(), this->HomeOutputDirectory.c_str())) {
    return false;
  }
  std::string name = GetPathBasename(outputPath);
  // A link named like a project would hide that project in Eclipse's workspace.
  const plGlobalGenerator::ProjectMapType& projects = this->GlobalGenerator->GetProjectMap();
  // Underscores are added until the name is free: with projects called bin and bin_, the directory
  // /opt/bin is linked as "bin__".
  while (projects.find(name) != projects.end()) {
    name += "_";
  }
  // The comparison is by link name, after the underscores were added. Programs and libraries
  // placed in one common directory thus give a single link.
  if (std::find(this->OutLinkedResources.begin(), this->OutLinkedResources.end(), name) !=
      this->OutLinkedResources.end()) {
    return false;
  }
  AppendLinkedResource(fout, name, GetEclipsePath(outputPath));
  this->OutLinkedResources.push_back(name);
  return true;
}

// Writes the settings in one pass: binary parser, path entries, make targets, scanner profiles,
// project id. The storage modules are opened and closed by hand in the text pieces, so a section
// that is moved must take its opening and closing tags along.
void plExtraEclipseCDT4Generator::CreateCProjectFile() const
{
  plMakefile* mf = this->GetTopMakefile();
  plGeneratedFileStream fout((this->HomeOutputDirectory + "/.cproject").c_str());
  if (!fout) {
    return;
  }
  fout << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
          "<?fileVersion 4.0.0?>\n"
          "\n"
          "<cproject>\n"
          "<storageModule moduleId=\"org.eclipse.cdt.core.settings\">\n"
          "<cconfiguration id=\"org.eclipse.cdt.core.default.config.1\">\n"
          "<storageModule buildSystemId=\"org.eclipse.cdt.core.defaultConfigDataProvider\" "
          "id=\"org.eclipse.cdt.core.default.config.1\" "
          "moduleId=\"org.eclipse.cdt.core.settings\" name=\"Configuration\">\n"
          "<externalSettings/>\n"
          "<extensions>\n";
  std::string executableFormat = mf->GetSafeDefinition("PLON_EXECUTABLE_FORMAT");
  std::string systemName = mf->GetSafeDefinition("PLON_SYSTEM_NAME");
  // The executable format is asked first and holds for ELF on whatever system; the other formats
  // are told by the system name. With neither known, a marker element is written so that the gap
  // can be seen in the file.
  if (executableFormat == "ELF") {
    fout << "<extension id=\"org.eclipse.cdt.core.ELF\" "
            "point=\"org.eclipse.cdt.core.BinaryParser\"/>\n"
            "<extension id=\"org.eclipse.cdt.core.GNU_ELF\" "
            "point=\"org.eclipse.cdt.core.BinaryParser\">\n"
            "<attribute key=\"addr2line\" value=\"addr2line\"/>\n"
            "<attribute key=\"c++filt\" value=\"c++filt\"/>\n"
            "</extension>\n";
  } else if (systemName == "CYGWIN") {
    fout << "<extension id=\"org.eclipse.cdt.core.Cygwin_PE\" "
            "point=\"org.eclipse.cdt.core.BinaryParser\">\n"
            "<attribute key=\"addr2line\" value=\"addr2line\"/>\n"
            "<attribute key=\"c++filt\" value=\"c++filt\"/>\n"
            "<attribute key=\"cygpath\" value=\"cygpath\"/>\n"
            "<attribute key=\"nm\" value=\"nm\"/>\n"
            "</extension>\n";
  } else if (systemName == "Windows") {
    fout << "<extension id=\"org.eclipse.cdt.core.PE\" "
            "point=\"org.eclipse.cdt.core.BinaryParser\"/>\n";
  } else if (systemName == "Darwin") {
    fout << "<extension id=\"org.eclipse.cdt.core.MachO\" "
            "point=\"org.eclipse.cdt.core.BinaryParser\">\n"
            "<attribute key=\"c++filt\" value=\"c++filt\"/>\n"
            "</extension>\n";
  } else {
    fout << "<error_toolchain_type/>\n";
  }
  fout << "</extensions>\n"
          "</storageModule>\n"
          "<storageModule moduleId=\"org.eclipse.cdt.core.language.mapping\">\n"
          "<project-mappings/>\n"
          "</storageModule>\n"
          "<storageModule moduleId=\"org.eclipse.cdt.core.externalSettings\"/>\n"
          "<storageModule moduleId=\"org.eclipse.cdt.core.pathentry\">\n";

  std::string excludeFromOut;
  for (std::string const& name : this->SrcLinkedResources) {
    fout << "<pathentry kind=\"src\" path=\"" << plXMLSafe(name) << "\"/>\n";
    // A linked source tree that is no directory of the build tree is not built into it.
    if (!plsys::SystemTools::FileIsDirectory((this->HomeOutputDirectory + "/" + name).c_str())) {
      excludeFromOut += name + "/|";
    }
  }
  excludeFromOut += "**/PlonFiles/";
  fout << "<pathentry excluding=\"" << plXMLSafe(excludeFromOut) << "\" kind=\"out\" path=\"\"/>\n";
  for (std::string const& name : this->OutLinkedResources) {
    fout << "<pathentry kind=\"out\" path=\"" << plXMLSafe(name) << "\"/>\n";
  }

  const std::vector<plLocalGenerator*>& lgs = this->GlobalGenerator->GetLocalGenerators();
  // Names of the macros written so far. The first definition of a name wins, so the order of the
  // loops counts: the directories in their order, then the macros built into the C compiler, then
  // those of the C++ compiler.
  std::set<std::string> emitted;
  for (plLocalGenerator* lg : lgs) {
    const char* defs = lg->GetMakefile()->GetProperty("COMPILE_DEFINITIONS");
    if (!defs) {
      continue;
    }
    std::vector<std::string> defsList;
    plSystemTools::ExpandListArgument(defs, defsList);
    for (std::string const& def : defsList) {
      // Splits at the first "=" alone, so "A=B=C" is the macro A with the value "B=C". A
      // definition without "=" gets an empty value.
      std::string::size_type equals = def.find('=');
      if (equals == std::string::npos) {
        AppendMacro(fout, def, "", emitted);
      } else {
        AppendMacro(fout, def.substr(0, equals), def.substr(equals + 1), emitted);
      }
    }
  }
  for (const char* var :
       { "PLON_ECLIPSE_C_SYSTEM_DEFINED_MACROS", "PLON_ECLIPSE_CXX_SYSTEM_DEFINED_MACROS" }) {
    const char* macros = mf->GetDefinition(var);
    if (!macros) {
      continue;
    }
    std::vector<std::string> pairs;
    plSystemTools::ExpandListArgument(macros, pairs, true);
    // Names and values take turns in this list. With an odd count one of them is missing and the
    // pairs cannot be told apart, so the whole list is dropped. The even count also keeps the
    // access to i + 1 below in range.
    if (pairs.size() % 2 != 0) {
      continue;
    }
    for (size_t i = 0; i < pairs.size(); i += 2) {
      AppendMacro(fout, pairs[i], pairs[i + 1], emitted);
    }
  }

  // From here on the set holds include directories in place of macro names. It is shared by the
  // calls below, so a directory is written once, at its first place: those of the project come
  // before those of the compilers.
  emitted.clear();
  for (plLocalGenerator* lg : lgs) {
    AppendIncludeDirectories(fout, lg->GetMakefile()->GetIncludeDirectories(), emitted);
  }
  static const char* const systemIncludes[][2] = {
    { "PLON_C_COMPILER", "PLON_ECLIPSE_C_SYSTEM_INCLUDE_DIRS" },
    { "PLON_CXX_COMPILER", "PLON_ECLIPSE_CXX_SYSTEM_INCLUDE_DIRS" },
  };
  for (auto const& sys : systemIncludes) {
    // The include directories of a language are written only when a compiler is set for it.
    if (*mf->GetSafeDefinition(sys[0])) {
      std::vector<std::string> dirs;
      plSystemTools::ExpandListArgument(mf->GetSafeDefinition(sys[1]), dirs);
      AppendIncludeDirectories(fout, dirs, emitted);
    }
  }

  fout << "</storageModule>\n"
          "<storageModule moduleId=\"org.eclipse.cdt.make.core.buildtargets\">\n"
          "<buildTargets>\n";
  std::string make = SafeValue(mf->GetRequiredDefinition("PLON_MAKE_PROGRAM"));
  std::string makeArgs = mf->GetSafeDefinition("PLON_ECLIPSE_MAKE_ARGUMENTS");
  std::string allTarget = SafeValue(this->GlobalGenerator->GetAllTargetName());
  std::string cleanTarget = SafeValue(this->GlobalGenerator->GetCleanTargetName());
  for (plLocalGenerator* lg : lgs) {
    plMakefile* dirMf = lg->GetMakefile();
    std::string subdir = lg->Convert(dirMf->GetStartOutputDirectory(),
                                     plLocalGenerator::ROOT_HOME_OUTPUT,
                                     plLocalGenerator::FORMAT_UNCHANGED);
    // The top directory must have an empty path: the test for global targets below depends on it,
    // and the path goes into each target entry.
    if (subdir == ".") {
      subdir.clear();
    }
    for (auto& t : dirMf->GetTargets()) {
      const std::string& name = t.first;
      switch (t.second.GetType()) {
        case plTarget::GLOBAL_TARGET:
          // Global targets are listed for the top directory alone, not again for each
          // subdirectory.
          if (subdir.empty() &&
              IsOfferedGlobalTarget(name, dirMf->GetDefinition("PLON_EDIT_COMMAND"))) {
            AppendTarget(fout, name, make, makeArgs, subdir, ": ");
          }
          break;
        case plTarget::UTILITY:
          if (IsOfferedUtility(name)) {
            AppendTarget(fout, name, make, makeArgs, subdir, ": ");
          }
          break;
        // Programs and libraries get two entries, one for the name and one for its "/fast" twin.
        // The prefix groups them in Eclipse's list and is not part of what make receives.
        case plTarget::EXECUTABLE:
          AppendTarget(fout, name, make, makeArgs, subdir, "[exe] ");
          AppendTarget(fout, name + "/fast", make, makeArgs, subdir, "[exe] ");
          break;
        case plTarget::STATIC_LIBRARY:
        case plTarget::SHARED_LIBRARY:
        case plTarget::MODULE_LIBRARY:
          AppendTarget(fout, name, make, makeArgs, subdir, "[lib] ");
          AppendTarget(fout, name + "/fast", make, makeArgs, subdir, "[lib] ");
          break;
        default:
          break;
      }
    }
    // Written for each directory, with its path, so that a single directory can be built or
    // cleaned from the list.
    if (!allTarget.empty()) {
      AppendTarget(fout, allTarget, make, makeArgs, subdir, ": ");
    }
    if (!cleanTarget.empty()) {
      AppendTarget(fout, cleanTarget, make, makeArgs, subdir, ": ");
    }
    std::vector<std::string> fileTargets;
    // The cast is not checked. It holds as long as the global generator makes local generators of
    // this class, so a new entry in SupportedGlobalGenerators needs another way to get the file
    // targets.
    static_cast<plLocalUnixMakefileGenerator3*>(lg)->GetIndividualFileTargets(fileTargets);
    for (std::string const& ft : fileTargets) {
      const char* prefix = "[obj] ";
      // The last letter of the target tells its kind: "foo.s" is shown as "[to asm] foo.s",
      // "foo.i" as "[pre] foo.i", and the others, such as "foo.o", as "[obj] foo.o". The test for
      // an empty name must come first, as back() needs at least one character.
      if (!ft.empty() && ft.back() == 's') {
        prefix = "[to asm] ";
      } else if (!ft.empty() && ft.back() == 'i') {
        prefix = "[pre] ";
      }
      AppendTarget(fout, ft, make, makeArgs, subdir, prefix);
    }
  }
  fout << "</buildTargets>\n"
          "</storageModule>\n";
  AppendStorageScanners(fout, mf);
  plXMLSafe projectName(mf->GetProjectName());
  fout << "</cconfiguration>\n"
          "</storageModule>\n"
          "<storageModule moduleId=\"cdtBuildSystem\" version=\"4.0.0\">\n"
          "<project id=\""
       << projectName << ".null.1\" name=\"" << projectName
       << "\"/>\n"
          "</storageModule>\n"
          "</cproject>\n";
}

// Writes a macro unless its name is in `emitted`, and adds it there. A later definition with
// another value is dropped without notice.
void plExtraEclipseCDT4Generator::AppendMacro(std::ostream& fout,
                                              const std::string& name,
                                              const std::string& value,
                                              std::set<std::string>& emitted)
{
  if (!emitted.insert(name).second) {
    return;
  }
  fout << "<pathentry kind=\"mac\" name=\"" << plXMLSafe(name) << "\" path=\"\" value=\""
       << EscapeForXML(value) << "\"/>\n";
}

// Writes the directories that are neither empty nor in `emitted`, and adds them there.
void plExtraEclipseCDT4Generator::AppendIncludeDirectories(
  std::ostream& fout,
  const std::vector<std::string>& includeDirs,
  std::set<std::string>& emitted)
{
  for (std::string const& dir : includeDirs) {
    if (dir.empty()) {
      continue;
    }
    // Brought to one form before the comparison, so that "/a/b/../c" and "/a/c" count as the same
    // directory. The set keeps this form, while the file gets the one from GetEclipsePath.
    std::string full = plsys::SystemTools::CollapseFullPath(dir.c_str());
    if (emitted.insert(full).second) {
      fout << "<pathentry include=\"" << plXMLSafe(GetEclipsePath(full))
           << "\" kind=\"inc\" path=\"\" system=\"true\"/>\n";
    }
  }
}

// Writes one entry of Eclipse's make target list. `path` is relative to the top build directory
// and empty for that directory itself. `prefix` is not escaped and must be a plain literal.
void plExtraEclipseCDT4Generator::AppendTarget(std::ostream& fout,
                                               const std::string& target,
                                               const std::string& make,
                                               const std::string& makeArgs,
                                               const std::string& path,
                                               const char* prefix)
{
  plXMLSafe safeTarget(target);
  // The prefix stands in the displayed name only; buildTarget below carries the bare name, so
  // "[exe] app" runs the target "app".
  fout << "<target name=\"" << prefix << safeTarget << "\" path=\"" << plXMLSafe(path)
       << "\" targetID=\"org.eclipse.cdt.make.MakeTargetBuilder\">\n"
          "<buildCommand>"
       << plXMLSafe(GetEclipsePath(make))
       << "</buildCommand>\n"
          "<buildArguments>"
       << plXMLSafe(makeArgs)
       << "</buildArguments>\n"
          "<buildTarget>"
       << safeTarget
       << "</buildTarget>\n"
          "<stopOnError>true</stopOnError>\n"
          "<useDefaultCommand>false</useDefaultCommand>\n"
          "</target>\n";
}

// Writes the two profiles with which Eclipse finds the built-in macros and include directories:
// one runs the compiler for the whole project, and this is the selected one; the other runs make
// per file.
void plExtraEclipseCDT4Generator::AppendStorageScanners(std::ostream& fout, plMakefile* mf)
{
  std::string compiler = mf->GetSafeDefinition("PLON_C_COMPILER");
  // Takes the C compiler, then the C++ compiler, and at last "gcc", so the command of the project
  // profile is not left empty.
  if (compiler.empty()) {
    compiler = mf->GetSafeDefinition("PLON_CXX_COMPILER");
  }
  if (compiler.empty()) {
    compiler = "gcc";
  }
  std::string make = SafeValue(mf->GetDefinition("PLON_MAKE_PROGRAM"));
  fout << "<storageModule moduleId=\"scannerConfiguration\">\n"
          "<autodiscovery enabled=\"true\" problemReportingEnabled=\"true\" "
          "selectedProfileId=\"org.eclipse.cdt.make.core.GCCStandardMakePerProjectProfile\"/>\n";
  // The names in "${...}" are not replaced here; they go into the file for Eclipse to fill in.
  AppendScannerProfile(fout,
                       "org.eclipse.cdt.make.core.GCCStandardMakePerProjectProfile",
                       true,
                       "",
                       true,
                       "specsFile",
                       "-E -P -v -dD ${plugin_state_location}/${specs_file}",
                       compiler,
                       true,
                       true);
  AppendScannerProfile(fout,
                       "org.eclipse.cdt.make.core.GCCStandardMakePerFileProfile",
                       true,
                       "",
                       true,
                       "makefileGenerator",
                       "-f ${project_name}_scd.mk",
                       make,
                       true,
                       true);
  fout << "</storageModule>\n";
}

// `runActionCommand` is the one text escaped here, as it may be any path. The other texts are
// written as they come and must be free of markup characters.
void plExtraEclipseCDT4Generator::AppendScannerProfile(std::ostream& fout,
                                                       const char* profileID,
                                                       bool openActionEnabled,
                                                       const char* openActionFilePath,
                                                       bool pParserEnabled,
                                                       const char* scannerInfoProviderID,
                                                       const char* runActionArguments,
                                                       const std::string& runActionCommand,
                                                       bool runActionUseDefault,
                                                       bool sipParserEnabled)
{
  // A stream prints a bool as 1 or 0 by default, while these attributes need the words.
  auto word = [](bool b) { return b ? "true" : "false"; };
  fout << "<profile id=\"" << profileID
       << "\">\n"
          "<buildOutputProvider>\n"
          "<openAction enabled=\""
       << word(openActionEnabled) << "\" filePath=\"" << openActionFilePath
       << "\"/>\n"
          "<parser enabled=\""
       << word(pParserEnabled)
       << "\"/>\n"
          "</buildOutputProvider>\n"
          "<scannerInfoProvider id=\""
       << scannerInfoProviderID << "\">\n"
       << "<runAction arguments=\"" << runActionArguments << "\" command=\""
       << plXMLSafe(runActionCommand) << "\" useDefault=\"" << word(runActionUseDefault)
       << "\"/>\n"
          "<parser enabled=\""
       << word(sipParserEnabled)
       << "\"/>\n"
          "</scannerInfoProvider>\n"
          "</profile>\n";
}
