// Where a target's files go and how they are named, per configuration: output directories,
// prefix/base/suffix, versioned library and executable names, full paths and locations,
// versions, the export macro and the Apple architectures.
#include "plTarget.h"

#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsBinaryType(plTarget::TargetType type)
{
  return type == plTarget::EXECUTABLE || type == plTarget::STATIC_LIBRARY ||
    type == plTarget::SHARED_LIBRARY || type == plTarget::MODULE_LIBRARY;
}

std::string UpperConfig(const char* config)
{
  return config && *config ? plsys::SystemTools::UpperCase(config) : std::string();
}

const char* TypeName(plTarget::TargetType type)
{
  return type >= plTarget::EXECUTABLE && type <= plTarget::UNKNOWN_LIBRARY
    ? plTarget::TargetTypeNames[type]
    : "";
}

} // namespace

plTarget::OutputInfo* plTarget::GetOutputInfo(const char* config)
{
  if (this->IsImported) {
    return nullptr;
  }
  if (!IsBinaryType(this->Type)) {
    // A caller's mistake, reported so that generation fails, but never a reason to stop.
    std::string msg = "plTarget::GetOutputInfo called for ";
    msg += this->Name;
    msg += " which has type ";
    msg += TypeName(this->Type);
    this->Makefile->IssueMessage(plon::INTERNAL_ERROR, msg);
    return nullptr;
  }
  std::string key = UpperConfig(config);
  auto i = this->Internal->OutputInfoCache.find(key);
  if (i == this->Internal->OutputInfoCache.end()) {
    OutputInfo info;
    this->ComputeOutputDir(config, false, info.OutDir);
    this->ComputeOutputDir(config, true, info.ImpDir);
    i = this->Internal->OutputInfoCache.emplace(key, std::move(info)).first;
  }
  return &i->second;
}

std::string plTarget::GetDirectory(const char* config, bool implib)
{
  if (this->IsImported) {
    return plsys::SystemTools::GetFilenamePath(this->ImportedGetFullPath(config, implib));
  }
  if (OutputInfo* info = this->GetOutputInfo(config)) {
    return implib ? info->ImpDir : info->OutDir;
  }
  return std::string();
}

const char* plTarget::GetOutputTargetType(bool implib)
{
  switch (this->Type) {
    case EXECUTABLE:
      return implib ? "ARCHIVE" : "RUNTIME";
    case STATIC_LIBRARY:
      return "ARCHIVE";
    case SHARED_LIBRARY:
      if (this->IsDLLPlatform) {
        return implib ? "ARCHIVE" : "RUNTIME";
      }
      return "LIBRARY";
    case MODULE_LIBRARY:
      return implib ? "ARCHIVE" : "LIBRARY";
    default:
      return "";
  }
}

void plTarget::ComputeOutputDir(const char* config, bool implib, std::string& out)
{
  bool usesConfigSubdir = config && *config;
  out.clear();

  // A property set even to the empty text wins over everything after it.
  bool set = false;
  std::string kind = this->GetOutputTargetType(implib);
  if (!kind.empty()) {
    std::string configProp = kind + "_OUTPUT_DIRECTORY_" + UpperConfig(config);
    std::string generalProp = kind + "_OUTPUT_DIRECTORY";
    if (const char* dir = this->GetProperty(configProp.c_str())) {
      out = dir;
      set = true;
      // The user chose this configuration's directory; it gets no subdirectory.
      usesConfigSubdir = false;
    } else if (const char* dir = this->GetProperty(generalProp.c_str())) {
      out = dir;
      set = true;
    }
  }
  if (!set) {
    if (this->Type == EXECUTABLE) {
      out = this->Makefile->GetSafeDefinition("EXECUTABLE_OUTPUT_PATH");
    } else if (this->Type == STATIC_LIBRARY || this->Type == SHARED_LIBRARY ||
               this->Type == MODULE_LIBRARY) {
      out = this->Makefile->GetSafeDefinition("LIBRARY_OUTPUT_PATH");
    }
  }
  if (out.empty()) {
    out = ".";
  }
  out =
    plsys::SystemTools::CollapseFullPath(out.c_str(), this->Makefile->GetStartOutputDirectory());

  if (usesConfigSubdir) {
    plLocalGenerator* lg = this->Makefile->GetLocalGenerator();
    if (plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr) {
      gg->AppendDirectoryForConfig("/", config, "", out);
    }
  }
}

std::string plTarget::GetOutputName(const char* config, bool implib)
{
  std::string kind = this->GetOutputTargetType(implib);
  std::string configUpper = UpperConfig(config);

  std::vector<std::string> props;
  if (!kind.empty() && !configUpper.empty()) {
    props.push_back(kind + "_OUTPUT_NAME_" + configUpper);
  }
  if (!kind.empty()) {
    props.push_back(kind + "_OUTPUT_NAME");
  }
  if (!configUpper.empty()) {
    props.push_back("OUTPUT_NAME_" + configUpper);
    props.push_back(configUpper + "_OUTPUT_NAME");
  }
  props.push_back("OUTPUT_NAME");

  for (std::string const& prop : props) {
    if (const char* outName = this->GetProperty(prop.c_str())) {
      return outName;
    }
  }
  return this->Name;
}

const char* plTarget::GetCreateRuleVariable()
{
  switch (this->Type) {
    case EXECUTABLE:
      return "_LINK_EXECUTABLE";
    case STATIC_LIBRARY:
      return "_CREATE_STATIC_LIBRARY";
    case SHARED_LIBRARY:
      return "_CREATE_SHARED_LIBRARY";
    case MODULE_LIBRARY:
      return "_CREATE_SHARED_MODULE";
    default:
      return "";
  }
}

const char* plTarget::GetPrefixVariableInternal(bool implib)
{
  switch (this->Type) {
    case EXECUTABLE:
      return implib ? "PLON_IMPORT_LIBRARY_PREFIX" : "";
    case STATIC_LIBRARY:
      return "PLON_STATIC_LIBRARY_PREFIX";
    case SHARED_LIBRARY:
      return implib ? "PLON_IMPORT_LIBRARY_PREFIX" : "PLON_SHARED_LIBRARY_PREFIX";
    case MODULE_LIBRARY:
      return implib ? "PLON_IMPORT_LIBRARY_PREFIX" : "PLON_SHARED_MODULE_PREFIX";
    default:
      return "";
  }
}

const char* plTarget::GetSuffixVariableInternal(bool implib)
{
  switch (this->Type) {
    case EXECUTABLE:
      return implib ? "PLON_IMPORT_LIBRARY_SUFFIX" : "PLON_EXECUTABLE_SUFFIX";
    case STATIC_LIBRARY:
      return "PLON_STATIC_LIBRARY_SUFFIX";
    case SHARED_LIBRARY:
      return implib ? "PLON_IMPORT_LIBRARY_SUFFIX" : "PLON_SHARED_LIBRARY_SUFFIX";
    case MODULE_LIBRARY:
      return implib ? "PLON_IMPORT_LIBRARY_SUFFIX" : "PLON_SHARED_MODULE_SUFFIX";
    default:
      return "";
  }
}

void plTarget::GetFullNameInternal(const char* config,
                                   bool implib,
                                   std::string& outPrefix,
                                   std::string& outBase,
                                   std::string& outSuffix)
{
  if (!IsBinaryType(this->Type)) {
    outPrefix.clear();
    outBase += this->Name;
    outSuffix.clear();
    return;
  }

  // Platforms without import libraries have no import-library names.
  if (implib && !this->Makefile->GetDefinition("PLON_IMPORT_LIBRARY_SUFFIX")) {
    outPrefix.clear();
    outBase.clear();
    outSuffix.clear();
    return;
  }
  if (this->Type == STATIC_LIBRARY) {
    implib = false;
  }

  const char* targetPrefix = this->GetProperty(implib ? "IMPORT_PREFIX" : "PREFIX");
  const char* targetSuffix = this->GetProperty(implib ? "IMPORT_SUFFIX" : "SUFFIX");

  const char* postfix = nullptr;
  if (config && *config) {
    std::string postfixProp = UpperConfig(config) + "_POSTFIX";
    postfix = this->GetProperty(postfixProp.c_str());
  }
  bool framework = this->IsFrameworkOnApple();
  if (postfix && (this->IsAppBundleOnApple() || framework)) {
    postfix = nullptr;
  }

  std::string prefixVar = this->GetPrefixVariableInternal(implib);
  std::string suffixVar = this->GetSuffixVariableInternal(implib);

  if (const char* lang = this->GetLinkerLanguage(config)) {
    if (!targetSuffix && !suffixVar.empty()) {
      targetSuffix = this->Makefile->GetDefinition(suffixVar + "_" + lang);
    }
    if (!targetPrefix && !prefixVar.empty()) {
      targetPrefix = this->Makefile->GetDefinition(prefixVar + "_" + lang);
    }
  }
  if (!targetPrefix) {
    targetPrefix = prefixVar.empty() ? "" : this->Makefile->GetSafeDefinition(prefixVar);
  }
  if (!targetSuffix) {
    targetSuffix = suffixVar.empty() ? "" : this->Makefile->GetSafeDefinition(suffixVar);
  }

  if (framework) {
    targetPrefix = "";
    targetSuffix = "";
  }

  outPrefix = targetPrefix;
  outBase += this->GetOutputName(config, implib);
  if (postfix) {
    outBase += postfix;
  }

  const char* soversion = this->GetProperty("SOVERSION");
  if (soversion && this->Type == SHARED_LIBRARY && !implib &&
      this->Makefile->IsOn("PLON_SHARED_LIBRARY_NAME_WITH_VERSION")) {
    outBase += "-";
    outBase += soversion;
  }

  outSuffix = targetSuffix;
}

std::string plTarget::GetFullNameInternal(const char* config, bool implib)
{
  std::string prefix;
  std::string base;
  std::string suffix;
  this->GetFullNameInternal(config, implib, prefix, base, suffix);
  return prefix + base + suffix;
}

void plTarget::GetFullNameComponents(std::string& prefix,
                                     std::string& base,
                                     std::string& suffix,
                                     const char* config,
                                     bool implib)
{
  this->GetFullNameInternal(config, implib, prefix, base, suffix);
}

std::string plTarget::GetFullName(const char* config, bool implib)
{
  if (this->IsImported) {
    return this->GetFullNameImported(config, implib);
  }
  return this->GetFullNameInternal(config, implib);
}

void plTarget::GetLibraryNames(std::string& name,
                               std::string& soName,
                               std::string& realName,
                               std::string& impName,
                               std::string& pdbName,
                               const char* config)
{
  if (this->IsImported) {
    std::string msg = "GetLibraryNames called on imported target: ";
    msg += this->Name;
    this->Makefile->IssueMessage(plon::INTERNAL_ERROR, msg);
    return;
  }

  std::string flagVar = "PLON_SHARED_LIBRARY_SONAME";
  if (const char* lang = this->GetLinkerLanguage(config)) {
    flagVar += "_";
    flagVar += lang;
  }
  flagVar += "_FLAG";

  const char* version = this->GetProperty("VERSION");
  const char* soversion = this->GetProperty("SOVERSION");
  // Versioned names need a way to give the library its soname.
  if ((this->Type != SHARED_LIBRARY && this->Type != MODULE_LIBRARY) ||
      !this->Makefile->GetDefinition(flagVar) || this->IsFrameworkOnApple()) {
    version = nullptr;
    soversion = nullptr;
  }
  if (version && !soversion) {
    soversion = version;
  }

  bool apple = this->Makefile->IsOn("APPLE");

  std::string prefix;
  std::string base;
  std::string suffix;
  this->GetFullNameInternal(config, false, prefix, base, suffix);

  name = prefix + base + suffix;

  // Apple puts the version before the suffix, elsewhere after it.
  soName = apple ? prefix + base : name;
  if (soversion) {
    soName += ".";
    soName += soversion;
  }
  if (apple) {
    soName += suffix;
  }

  realName = apple ? prefix + base : name;
  if (version) {
    realName += ".";
    realName += version;
  } else if (soversion) {
    realName += ".";
    realName += soversion;
  }
  if (apple) {
    realName += suffix;
  }

  if (this->Type == SHARED_LIBRARY || this->Type == MODULE_LIBRARY) {
    impName = this->GetFullNameInternal(config, true);
  } else {
    impName.clear();
  }

  pdbName = prefix + base + ".pdb";
}

void plTarget::GetExecutableNames(std::string& name,
                                  std::string& realName,
                                  std::string& impName,
                                  std::string& pdbName,
                                  const char* config)
{
  if (this->IsImported) {
    std::string msg = "GetExecutableNames called on imported target: ";
    msg += this->Name;
    this->Makefile->IssueMessage(plon::INTERNAL_ERROR, msg);
  }

  const char* version = this->GetProperty("VERSION");
  if (this->Type != EXECUTABLE || this->Makefile->IsOn("XCODE")) {
    version = nullptr;
  }

  std::string prefix;
  std::string base;
  std::string suffix;
  this->GetFullNameInternal(config, false, prefix, base, suffix);

  name = prefix + base + suffix;
  realName = name;
  if (version) {
    realName += "-";
    realName += version;
  }
  impName = this->GetFullNameInternal(config, true);
  pdbName = prefix + base + ".pdb";
}

std::string plTarget::GetSOName(const char* config)
{
  if (this->IsImported) {
    ImportInfo* info = this->GetImportInfo(config);
    if (!info) {
      return std::string();
    }
    if (info->NoSoname) {
      return plsys::SystemTools::GetFilenameName(info->Location);
    }
    return info->Soname;
  }
  std::string name;
  std::string soName;
  std::string realName;
  std::string impName;
  std::string pdbName;
  this->GetLibraryNames(name, soName, realName, impName, pdbName, config);
  return soName;
}

std::string plTarget::NormalGetRealName(const char* config)
{
  if (this->IsImported) {
    std::string msg = "NormalGetRealName called on imported target: ";
    msg += this->Name;
    this->Makefile->IssueMessage(plon::INTERNAL_ERROR, msg);
  }
  std::string name;
  std::string soName;
  std::string realName;
  std::string impName;
  std::string pdbName;
  if (this->Type == EXECUTABLE) {
    this->GetExecutableNames(name, realName, impName, pdbName, config);
  } else {
    this->GetLibraryNames(name, soName, realName, impName, pdbName, config);
  }
  return realName;
}

std::string plTarget::GetPDBName(const char* config)
{
  std::string prefix;
  std::string base;
  std::string suffix;
  this->GetFullNameInternal(config, false, prefix, base, suffix);
  return prefix + base + ".pdb";
}

std::string plTarget::GetFullPath(const char* config, bool implib, bool realname)
{
  if (this->IsImported) {
    return this->ImportedGetFullPath(config, implib);
  }
  return this->NormalGetFullPath(config, implib, realname);
}

namespace {

// The bundle or framework directories between the output directory and the file.
std::string BundleDirectories(plTarget* target, const char* config)
{
  std::string dirs;
  if (target->IsAppBundleOnApple()) {
    dirs += target->GetFullName(config, false);
    dirs += ".app/Contents/MacOS/";
  }
  if (target->IsFrameworkOnApple()) {
    dirs += target->GetFullName(config, false);
    dirs += ".framework/Versions/";
    dirs += target->GetFrameworkVersion();
    dirs += "/";
  }
  return dirs;
}

} // namespace

std::string plTarget::NormalGetFullPath(const char* config, bool implib, bool realname)
{
  std::string fpath = this->GetDirectory(config, implib);
  fpath += "/";
  fpath += BundleDirectories(this, config);
  if (implib) {
    fpath += this->GetFullName(config, true);
  } else if (realname) {
    fpath += this->NormalGetRealName(config);
  } else {
    fpath += this->GetFullName(config, false);
  }
  return fpath;
}

std::string plTarget::GetLocation(const char* config)
{
  if (this->IsImported) {
    return this->ImportedGetLocation(config);
  }
  return this->NormalGetLocation(config);
}

std::string plTarget::NormalGetLocation(const char* config)
{
  if (config) {
    return this->GetFullPath(config, false, false);
  }
  // Without a configuration the location holds the build tool's configuration directory.
  std::string location = this->GetDirectory(nullptr, false);
  if (!location.empty()) {
    location += "/";
  }
  const char* cfgid = this->Makefile->GetDefinition("PLON_CFG_INTDIR");
  if (cfgid && strcmp(cfgid, ".") != 0) {
    location += cfgid;
    location += "/";
  }
  location += BundleDirectories(this, nullptr);
  location += this->GetFullName(nullptr, false);
  return location;
}

void plTarget::GetTargetVersion(int& major, int& minor)
{
  int patch;
  this->GetTargetVersion(false, major, minor, patch);
}

void plTarget::GetTargetVersion(bool soversion, int& major, int& minor, int& patch)
{
  major = 0;
  minor = 0;
  patch = 0;
  const char* version = this->GetProperty(soversion ? "SOVERSION" : "VERSION");
  if (!version) {
    return;
  }
  int parsedMajor = 0;
  int parsedMinor = 0;
  int parsedPatch = 0;
  switch (sscanf(version, "%d.%d.%d", &parsedMajor, &parsedMinor, &parsedPatch)) {
    case 3:
      patch = parsedPatch;
      // fall through
    case 2:
      minor = parsedMinor;
      // fall through
    case 1:
      major = parsedMajor;
      break;
    default:
      break;
  }
}

std::string plTarget::GetFrameworkVersion()
{
  if (const char* fversion = this->GetProperty("FRAMEWORK_VERSION")) {
    return fversion;
  }
  if (const char* tversion = this->GetProperty("VERSION")) {
    return tversion;
  }
  return "A";
}

std::string plTarget::GetExportMacro()
{
  if (this->Type != SHARED_LIBRARY && this->Type != MODULE_LIBRARY &&
      !this->IsExecutableWithExports()) {
    return std::string();
  }
  if (const char* custom = this->GetProperty("DEFINE_SYMBOL")) {
    return custom;
  }
  std::string name = this->Name + "_EXPORTS";
  return plsys::SystemTools::MakeCindentifier(name.c_str());
}

void plTarget::GetAppleArchs(const char* config, std::vector<std::string>& archVec)
{
  const char* archs = nullptr;
  if (config && *config) {
    std::string prop = "OSX_ARCHITECTURES_" + UpperConfig(config);
    archs = this->GetProperty(prop.c_str());
  }
  if (!archs) {
    archs = this->GetProperty("OSX_ARCHITECTURES");
  }
  if (archs) {
    plSystemTools::ExpandListArgument(archs, archVec);
  }
}

void plTarget::ComputeObjectFiles() {}
