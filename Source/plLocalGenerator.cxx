// plLocalGenerator: the configure steps of one directory, the backwards-compatibility checks,
// shell and script escaping, target directories and dependencies, rule comments and the Apple
// property lists.
#include "plLocalGenerator.h"

#include "hosys/System.h"
#include "hosys/SystemTools.h"
#include "plCustomCommand.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

#include <cstdio>
#include <cstring>
#include <string>

// Guards may nest: each remembers the generator that was current when it was built and puts that
// one back, so configuring a child inside its parent returns to the parent afterwards. GG is
// declared before Previous, and must stay so, because the initialiser of Previous reads it.
plLocalGeneratorCurrent::plLocalGeneratorCurrent(plLocalGenerator* lg)
  : GG(lg->GetGlobalGenerator())
  , Previous(this->GG ? this->GG->GetCurrentLocalGenerator() : nullptr)
{
  if (this->GG) {
    this->GG->SetCurrentLocalGenerator(lg);
  }
}

plLocalGeneratorCurrent::~plLocalGeneratorCurrent()
{
  if (this->GG) {
    this->GG->SetCurrentLocalGenerator(this->Previous);
  }
}

plLocalGenerator::plLocalGenerator() = default;

plLocalGenerator::~plLocalGenerator()
{
  delete this->Makefile;
}

// Each call replaces the plMakefile, so pointers obtained earlier from GetMakefile dangle
// afterwards. With a null generator, or one without a driver, the new plMakefile exists but gets
// no home directories.
void plLocalGenerator::SetGlobalGenerator(plGlobalGenerator* gg)
{
  this->GlobalGenerator = gg;
  delete this->Makefile;
  this->Makefile = new plMakefile;
  this->Makefile->SetLocalGenerator(this);
  if (plon* pl = gg ? gg->GetPlonInstance() : nullptr) {
    // Directory properties find their definitions (and chaining) through the driver.
    this->Makefile->GetProperties().SetPlonInstance(pl);
    this->Makefile->SetHomeDirectory(pl->GetHomeDirectory());
    this->Makefile->SetHomeOutputDirectory(pl->GetHomeOutputDirectory());
  }
}

// The order matters: the script runs first, then the children it left unconfigured, and only then
// are the settings read, so that they reflect the final variable values. Configured is set last
// because it also makes GetBackwardsCompatibility keep its next result for good.
void plLocalGenerator::Configure()
{
  plLocalGeneratorCurrent current(this);

  std::string filesDir = this->Makefile->GetStartOutputDirectory();
  filesDir += "/PlonFiles";
  plsys::SystemTools::MakeDirectory(filesDir.c_str());

  this->ReadInputFile();

  // Children added by the script without being configured at once follow the whole parent
  // script; a copy, since configuring a child may add children here.
  std::vector<plLocalGenerator*> children = this->Children;
  for (plLocalGenerator* child : children) {
    if (!child->GetConfigured()) {
      this->Makefile->ConfigureSubDirectory(child);
    }
  }

  this->UseRelativePaths = this->Makefile->IsOn("PLON_USE_RELATIVE_PATHS");
  this->ComputeObjectMaxPath();
  this->Configured = true;
}

std::vector<std::string> const& plLocalGenerator::GetSettingVariables()
{
  static const std::vector<std::string> names = { "PLON_USE_RELATIVE_PATHS",
                                                  "PLON_OBJECT_PATH_MAX",
                                                  "PLON_BACKWARDS_COMPATIBILITY" };
  return names;
}

// A missing script in the top directory is passed over silently, since there is no parent to
// report through. In a subdirectory the policy decides: OLD says nothing, WARN issues an author
// warning and carries on, and the remaining settings end in the fatal error at the bottom.
void plLocalGenerator::ReadInputFile()
{
  std::string listFile = this->Makefile->GetStartDirectory();
  listFile += "/PlonLists.txt";
  if (plsys::SystemTools::FileExists(listFile.c_str(), true)) {
    this->Makefile->ReadListFile(listFile.c_str(), nullptr, nullptr, true);
    return;
  }
  if (!this->Parent) {
    return;
  }

  // Reported through the parent, whose add_subdirectory call named this directory.
  plMakefile* parent = this->Parent->GetMakefile();
  std::string msg = "The source directory\n  ";
  msg += this->Makefile->GetStartDirectory();
  msg += "\ndoes not contain a PlonLists.txt file.";
  plPolicies* policies = parent->GetPolicies();
  switch (parent->GetPolicyStatus(plPolicies::PLP0014)) {
    case plPolicies::OLD:
      return;
    case plPolicies::WARN:
      msg += "\nPlon does not support this case but it used to work accidentally and is "
             "being allowed for compatibility.\n";
      if (policies) {
        msg += policies->GetPolicyWarning(plPolicies::PLP0014);
      }
      parent->IssueMessage(plon::AUTHOR_WARNING, msg);
      return;
    case plPolicies::NEW:
      break;
    // The required settings share the fatal error with NEW, but add the policy's own explanation
    // to the message first.
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      msg += "\n";
      if (policies) {
        msg += policies->GetRequiredPolicyError(plPolicies::PLP0014);
      }
      break;
  }
  parent->IssueMessage(plon::FATAL_ERROR, msg);
}

void plLocalGenerator::TraceDependencies()
{
  // The directory's targets are held in name order.
  for (auto& entry : this->Makefile->GetTargets()) {
    entry.second.TraceDependencies(nullptr);
  }
}

void plLocalGenerator::ConfigureFinalPass()
{
  this->Makefile->ConfigureFinalPass();
}

void plLocalGenerator::GenerateTargetManifest()
{
  std::vector<std::string> configNames;
  this->Makefile->GetConfigurations(configNames, true);
  for (auto& entry : this->Makefile->GetTargets()) {
    // Without any configuration the loop below would not run at all, so the manifest is made once
    // with a null configuration.
    if (configNames.empty()) {
      entry.second.GenerateTargetManifest(nullptr);
    }
    for (std::string const& config : configNames) {
      entry.second.GenerateTargetManifest(config.c_str());
    }
  }
}

// The level is packed so that versions compare as plain numbers: "2.4" gives 2 * 65536 + 4 * 256 +
// 0 = 132096. An undefined variable or a text that does not start with a number gives 0, which
// NeedBackwardsCompatibility takes as compatibility switched off.
unsigned int plLocalGenerator::GetBackwardsCompatibility()
{
  if (!this->BackwardsCompatibilityFinal) {
    unsigned int major = 0;
    unsigned int minor = 0;
    unsigned int patch = 0;
    if (const char* value = this->Makefile->GetDefinition("PLON_BACKWARDS_COMPATIBILITY")) {
      switch (sscanf(value, "%u.%u.%u", &major, &minor, &patch)) {
        case 1:
          minor = 0;
          patch = 0;
          break;
        case 2:
          patch = 0;
          break;
        case 3:
          break;
        default:
          major = minor = patch = 0;
          break;
      }
    }
    this->BackwardsCompatibility = major * 65536u + minor * 256u + patch;
    // While the scripts run the value may still change.
    this->BackwardsCompatibilityFinal = this->Configured;
  }
  return this->BackwardsCompatibility;
}

bool plLocalGenerator::NeedBackwardsCompatibility(unsigned int major,
                                                  unsigned int minor,
                                                  unsigned int patch)
{
  if (!this->Makefile) {
    return false;
  }
  // A policy set to NEW or required turns compatibility off whatever the variable says; only OLD
  // and WARN go on to the comparison.
  switch (this->Makefile->GetPolicyStatus(plPolicies::PLP0001)) {
    case plPolicies::OLD:
    case plPolicies::WARN:
      break;
    case plPolicies::NEW:
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      return false;
  }
  unsigned int const actual = this->GetBackwardsCompatibility();
  // True when the version asked about is at or above the level set. With the level at 2.4
  // (132096), asking for 2.4 with the default patch of 255 gives 132351 and is true; asking for
  // 2.2 gives 131839 and is false. The large default patch lets a question with two numbers cover
  // every patch level up to 255 of that minor version.
  return actual != 0 && major * 65536u + minor * 256u + patch >= actual;
}

void plLocalGenerator::WarnDroppedDefinition(const char* reason, std::string const& define) const
{
  std::string msg = "WARNING: ";
  msg += reason;
  msg += " may not be passed on the compiler command line because many compilers do not "
         "support it.\nPlon is dropping a preprocessor definition: ";
  msg += define;
  msg += "\nConsider defining the macro in a (configured) header file.\n";
  plSystemTools::Message(msg.c_str());
}

// A name the compiler reads as one macro name, and nothing a shell or make could act on.
static bool plLocalGeneratorIsIdentifier(std::string const& name)
{
  if (name.empty()) {
    return false;
  }
  for (std::string::size_type i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // A digit is accepted except in first place, so "_x1" passes and "1x" does not. The ranges are
    // spelled out instead of using the character functions of the C library, which keeps the
    // answer independent of the locale.
    if (!alpha && (i == 0 || c < '0' || c > '9')) {
      return false;
    }
  }
  return true;
}

bool plLocalGenerator::CheckDefinition(std::string const& define) const
{
  std::string::size_type eq = define.find('=');
  std::string::size_type paren = define.find('(');
  // Only a parenthesis in the name part counts: "F(x)=x" is dropped, while "A=f(x)" is kept
  // because the '=' comes first. Without an '=', eq is npos, the largest value, so a parenthesis
  // anywhere is rejected. This test comes before the identifier test, which would also refuse such
  // a name but with a less exact warning.
  if (paren != std::string::npos && paren < eq) {
    this->WarnDroppedDefinition("Function-style preprocessor definitions", define);
    return false;
  }
  if (define.find('#') != std::string::npos) {
    this->WarnDroppedDefinition("Preprocessor definitions containing '#'", define);
    return false;
  }
  // With no '=' the substring is the whole text. An empty name, as in "=1", fails here too.
  if (!plLocalGeneratorIsIdentifier(define.substr(0, eq))) {
    this->WarnDroppedDefinition("Preprocessor definitions whose name is not an identifier", define);
    return false;
  }
  return true;
}

void plLocalGenerator::GetTargetObjectFileDirectories(plTarget* /*target*/,
                                                      std::vector<std::string>& /*dirs*/)
{
  // The base class only reports the call and leaves the list untouched; a generator that has
  // object directories must override this.
  plSystemTools::Error("GetTargetObjectFileDirectories called on plLocalGenerator");
}

std::string plLocalGenerator::GetTargetDirectory(plTarget const& /*target*/) const
{
  plSystemTools::Error("GetTargetDirectory called on plLocalGenerator");
  return "";
}

// ---- Escaping ---------------------------------------------------------------------------

// The texts that stand for themselves on a shell command line.
static bool plLocalGeneratorIsShellOperator(const char* str)
{
  static const char* const operators[] = { "<",  ">",  "<<", ">>", "|",    "||",
                                           "&&", "&>", "1>", "2>", "2>&1", "1>&2" };
  // The whole argument has to match: ">" is passed on bare and acts as a redirection, while "a>b"
  // is not in the list and goes through quoting.
  for (const char* op : operators) {
    if (strcmp(str, op) == 0) {
      return true;
    }
  }
  return false;
}

std::string plLocalGenerator::EscapeForShell(const char* str, bool makeVars, bool forEcho) const
{
  // A null argument is treated as the empty string, so it goes through the same quoting as an
  // empty one.
  if (!str) {
    str = "";
  }
  if (plLocalGeneratorIsShellOperator(str)) {
    return str;
  }
  // A link script is run by plon_link_script, not by make: no make quoting there.
  int flags = this->LinkScriptShell ? 0 : plsysShellFlags::Makefile;
  if (makeVars) {
    flags |= plsysShellFlags::AllowMakeVars;
  }
  if (forEcho) {
    flags |= plsysShellFlags::WindowsEcho;
  }
  // The size is asked for with the same text and flags as the conversion that fills the buffer; if
  // the two differed, the result might not fit.
  std::vector<char> buffer(plsysSystem_Shell_GetArgumentSizeForUnix(str, flags));
  plsysSystem_Shell_GetArgumentForUnix(str, buffer.data(), flags);
  return buffer.data();
}

std::string plLocalGenerator::EscapeForShellOldStyle(const char* str) const
{
  std::string result;
  for (const char* c = str ? str : ""; *c; ++c) {
    if (*c == ' ') {
      result += '\\';
    }
    result += *c;
  }
  return result;
}

std::string plLocalGenerator::EscapeForPlon(const char* str) const
{
  std::string result = "\"";
  for (const char* c = str ? str : ""; *c; ++c) {
    // These three characters would end the quoted argument, start a variable reference or begin an
    // escape. The text a"b$c is written as "a\"b\$c", and a null pointer gives an empty pair of
    // quotes.
    if (*c == '"' || *c == '$' || *c == '\\') {
      result += '\\';
    }
    result += *c;
  }
  result += '"';
  return result;
}

// ---- Custom commands --------------------------------------------------------------------

bool plLocalGenerator::GetRealDependency(const char* name, const char* config, std::string& dep)
{
  std::string const inName = name ? name : "";
  std::string base = plsys::SystemTools::GetFilenameName(inName);
  // A target is looked up by its bare name, so "bin/tool.exe" is searched for as "tool". Other
  // extensions are kept as part of the name.
  if (plsys::SystemTools::GetFilenameLastExtension(base) == ".exe") {
    base = plsys::SystemTools::GetFilenameWithoutLastExtension(base);
  }
  bool const fullPath = plsys::SystemTools::FileIsFullPath(inName.c_str());

  if (plTarget* target = this->Makefile->FindTargetToUse(base)) {
    plTarget::TargetType type = target->GetType();
    bool const linkable = type == plTarget::EXECUTABLE || type == plTarget::STATIC_LIBRARY ||
      type == plTarget::SHARED_LIBRARY || type == plTarget::MODULE_LIBRARY;
    bool sameFile = true;
    if (fullPath) {
      // A full path elsewhere names some other file that only shares the target's name.
      std::string targetDir;
      // For other target types targetDir stays empty and cannot equal the directory of a full
      // path, so such a path is treated as a plain file. For a target built at /b/bin/gen, the
      // name /b/bin/gen is taken as the target, while /usr/bin/gen is taken as a file.
      if (linkable) {
        targetDir = plsys::SystemTools::CollapseFullPath(
          plsys::SystemTools::GetFilenamePath(target->GetLocation(config)).c_str());
      }
      std::string nameDir =
        plsys::SystemTools::CollapseFullPath(plsys::SystemTools::GetFilenamePath(inName).c_str());
      sameFile = targetDir == nameDir;
    }
    if (sameFile) {
      switch (type) {
        case plTarget::EXECUTABLE:
        case plTarget::STATIC_LIBRARY:
        case plTarget::SHARED_LIBRARY:
        case plTarget::MODULE_LIBRARY:
        case plTarget::UNKNOWN_LIBRARY: {
          std::string location = target->GetLocation(config);
          // An empty location is not an answer: control leaves the switch and the name is resolved
          // as a file below.
          if (!location.empty()) {
            dep = location;
            return true;
          }
          break;
        }
        case plTarget::UTILITY:
        case plTarget::GLOBAL_TARGET:
          // These targets have no file to depend on, so the caller gets false and dep is left
          // unchanged.
          return false;
        case plTarget::INSTALL_FILES:
        case plTarget::INSTALL_PROGRAMS:
        case plTarget::INSTALL_DIRECTORY:
          // A target of an install type gives no location; its name is resolved as a file, like a
          // name that matches no target.
          break;
      }
    }
  }

  // A full path is used as it stands, a source known to the directory gives its own full path, and
  // any other name is placed below the source directory. Nothing here checks that the file exists,
  // so a wrong name still returns true.
  if (fullPath) {
    dep = inName;
  } else if (plSourceFile* sf = this->Makefile->GetSource(inName.c_str())) {
    dep = sf->GetFullPath();
  } else {
    dep = this->Makefile->GetStartDirectory();
    dep += "/";
    dep += inName;
  }
  return true;
}

std::string plLocalGenerator::ConstructComment(const plCustomCommand& cc,
                                               const char* defaultComment)
{
  // Any comment that is set wins, even an empty one, which gives an empty result instead of the
  // generated text.
  if (const char* comment = cc.GetComment()) {
    return comment;
  }
  std::vector<std::string> const& outputs = cc.GetOutputs();
  if (outputs.empty()) {
    return defaultComment ? defaultComment : "";
  }
  std::string comment = "Generating ";
  const char* sep = "";
  // The separator is empty for the first output only, so two outputs in the build directory give
  // "Generating a.c, a.h".
  for (std::string const& output : outputs) {
    comment += sep;
    comment += this->Convert(output.c_str(), ROOT_START_OUTPUT, FORMAT_UNCHANGED, false);
    sep = ", ";
  }
  return comment;
}

// ---- Bundle and framework property lists ------------------------------------------------

// Sets the variable `prop` to the target's property of that name when the target has it.
static void plLGInfoProp(plMakefile* mf, plTarget* target, const char* prop)
{
  // A missing property adds no definition, so the name keeps whatever value it already has.
  if (const char* value = target->GetProperty(prop)) {
    mf->AddDefinition(prop, value);
  }
}

// What distinguishes the property list of a bundle from that of a framework.
struct plLocalGeneratorInfoPList
{
  // TemplateProperty is the target property that may name another template, DefaultTemplate the
  // file used without it, and NameVariable the variable that receives the target name. Each entry
  // of Properties serves both as property name and as variable name. The pointers are not owned;
  // the tables below use string literals.
  const char* TemplateProperty;
  const char* DefaultTemplate;
  const char* NameVariable;
  std::vector<const char*> Properties;
};

static void plLocalGeneratorWriteInfoPList(plMakefile* mf,
                                           plTarget* target,
                                           const char* targetName,
                                           const char* fname,
                                           plLocalGeneratorInfoPList const& kind)
{
  std::string inFile;
  if (const char* in = target->GetProperty(kind.TemplateProperty)) {
    inFile = in;
  }
  // A property that is set but empty counts as not set.
  if (inFile.empty()) {
    inFile = kind.DefaultTemplate;
  }
  // A name that is not a full path is searched for among the modules. If that finds nothing the
  // name stays unchanged, so the existence test below tries it as given and the error message
  // shows it.
  if (!plsys::SystemTools::FileIsFullPath(inFile.c_str())) {
    std::string found = mf->GetModulesFile(inFile.c_str());
    if (!found.empty()) {
      inFile = found;
    }
  }
  if (!plsys::SystemTools::FileExists(inFile.c_str(), true)) {
    std::string e = "Target ";
    e += target->GetName();
    e += " Info.plist template \"";
    e += inFile;
    e += "\" could not be found.";
    plSystemTools::Error(e.c_str());
    return;
  }

  // A scope of its own, so that none of these variables stays visible to the directory.
  plMakefile::ScopePushPop scope(mf);
  // The definitions have to be in place before ConfigureFile reads them, and the scope has to last
  // until it returns.
  mf->AddDefinition(kind.NameVariable, targetName);
  for (const char* prop : kind.Properties) {
    plLGInfoProp(mf, target, prop);
  }
  mf->ConfigureFile(inFile.c_str(), fname, false, false, false);
}

void plLocalGenerator::GenerateAppleInfoPList(plTarget* target,
                                              const char* targetName,
                                              const char* fname)
{
  // Built once, on the first call, and shared by all generators; it is const, and what varies per
  // target is passed separately. To hand another property to the template, add its name to this
  // list.
  static plLocalGeneratorInfoPList const bundle = { "MACOSX_BUNDLE_INFO_PLIST",
                                                    "MacOSXBundleInfo.plist.in",
                                                    "MACOSX_BUNDLE_EXECUTABLE_NAME",
                                                    { "MACOSX_BUNDLE_INFO_STRING",
                                                      "MACOSX_BUNDLE_ICON_FILE",
                                                      "MACOSX_BUNDLE_GUI_IDENTIFIER",
                                                      "MACOSX_BUNDLE_LONG_VERSION_STRING",
                                                      "MACOSX_BUNDLE_BUNDLE_NAME",
                                                      "MACOSX_BUNDLE_SHORT_VERSION_STRING",
                                                      "MACOSX_BUNDLE_BUNDLE_VERSION",
                                                      "MACOSX_BUNDLE_COPYRIGHT" } };
  plLocalGeneratorWriteInfoPList(this->Makefile, target, targetName, fname, bundle);
}

void plLocalGenerator::GenerateFrameworkInfoPList(plTarget* target,
                                                  const char* targetName,
                                                  const char* fname)
{
  // The same steps as for a bundle, with the framework's own template, name variable and shorter
  // property list.
  static plLocalGeneratorInfoPList const framework = { "MACOSX_FRAMEWORK_INFO_PLIST",
                                                       "MacOSXFrameworkInfo.plist.in",
                                                       "MACOSX_FRAMEWORK_NAME",
                                                       { "MACOSX_FRAMEWORK_ICON_FILE",
                                                         "MACOSX_FRAMEWORK_IDENTIFIER",
                                                         "MACOSX_FRAMEWORK_SHORT_VERSION_STRING",
                                                         "MACOSX_FRAMEWORK_BUNDLE_VERSION" } };
  plLocalGeneratorWriteInfoPList(this->Makefile, target, targetName, fname, framework);
}
