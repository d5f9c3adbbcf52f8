// The driver's global properties, the property definitions of every scope, the record of
// property reads and the documentation queries of the help output.
#include "plon.h"

#include "plCacheManager.h"
#include "plCommand.h"
#include "plDocumentVariables.h"
#include "plDocumentationEntry.h"
#include "plDocumentationSection.h"
#include "plExternalMakefileProjectGenerator.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plPropertyDefinition.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plTest.h"

#include <cstdio>
#include <memory>

// Puts the property state back to its start. Clearing the definitions also destroys the objects
// that GetPropertyDefinition() has handed out pointers to, so such pointers must not be kept
// across this call.
void plon::InitializeProperties()
{
  this->Properties.clear();
  this->Properties.SetPlonInstance(this);
  this->AccessedProperties.clear();
  this->PropertyDefinitions.clear();
  // Makes the next call of Definitions() fill the map again; if the flag stayed set, that call
  // would hand out the emptied map and the built-in properties would count as undefined.
  this->PropertiesDefined = false;
}

// The methods here that look at a definition go through this one instead of reading
// PropertyDefinitions directly; a direct read could meet a map that has not been filled yet.
std::map<plProperty::ScopeType, plPropertyDefinitionMap>& plon::Definitions()
{
  // The built-in definitions (and their documentation) are made on first use: most tool-mode
  // runs of the program never look at one, and making them is most of their start-up.
  if (!this->PropertiesDefined) {
    // Set before the definitions are made, not after: DefineProperties() below calls
    // DefineProperty(), which calls this method again. With the flag still false that inner call
    // would start over and recurse without end.
    this->PropertiesDefined = true;
    // The first definition of a name wins, so this order decides whose documentation stands.
    plCacheManager::DefineProperties(this);
    plSourceFile::DefineProperties(this);
    plTarget::DefineProperties(this);
    plMakefile::DefineProperties(this);
    plTest::DefineProperties(this);
    plon::DefineProperties(this);
    plDocumentVariables::DefineVariables(this);
  }
  return this->PropertyDefinitions;
}

// Registers names and help texts at global scope and sets no values. A property listed here counts
// as defined for the undefined-property report even if no project ever sets it.
void plon::DefineProperties(plon* pl)
{
  // Generate() reads this after a generation without errors and passes the value to
  // ReportUndefinedPropertyAccesses(), which overwrites the named file.
  pl->DefineProperty("REPORT_UNDEFINED_PROPERTIES",
                     plProperty::GLOBAL,
                     "If set, report any undefined properties to this file.",
                     "If this property is set to a filename then when Plon runs it will "
                     "report any properties or variables that were accessed but not "
                     "defined into the filename specified in this property.");

  pl->DefineProperty("TARGET_SUPPORTS_SHARED_LIBS",
                     plProperty::GLOBAL,
                     "Does the target platform support shared libraries.",
                     "TARGET_SUPPORTS_SHARED_LIBS is a boolean specifying whether the target "
                     "platform supports shared libraries. Basically all current general "
                     "purpose OS do so, the exception are usually embedded systems with no "
                     "or special OSs.");

  pl->DefineProperty("TARGET_ARCHIVES_MAY_BE_SHARED_LIBS",
                     plProperty::GLOBAL,
                     "Set if shared libraries may be named like archives.",
                     "On platforms where a shared library may be named like an archive "
                     "(\"lib<name>.a\") this property is set to true.");

  pl->DefineProperty("FIND_LIBRARY_USE_LIB64_PATHS",
                     plProperty::GLOBAL,
                     "Whether FIND_LIBRARY should automatically search lib64 directories.",
                     "FIND_LIBRARY_USE_LIB64_PATHS is a boolean specifying whether the "
                     "FIND_LIBRARY command should automatically search the lib64 variant of "
                     "directories called lib in the search path when building 64-bit "
                     "binaries.");

  pl->DefineProperty("FIND_LIBRARY_USE_OPENBSD_VERSIONING",
                     plProperty::GLOBAL,
                     "Whether FIND_LIBRARY should find OpenBSD-style shared libraries.",
                     "This property is a boolean specifying whether the FIND_LIBRARY command "
                     "should find shared libraries with OpenBSD-style versioned extension: "
                     "\".so.<major>.<minor>\".  The property is set to true on OpenBSD and "
                     "false on other platforms.");

  pl->DefineProperty("ENABLED_FEATURES",
                     plProperty::GLOBAL,
                     "List of features which are enabled during the Plon run.",
                     "List of features which are enabled during the Plon run. By default "
                     "it contains the names of all packages which were found. This is "
                     "determined using the <NAME>_FOUND variables. Packages which are "
                     "searched QUIET are not listed. A project can add its own features to "
                     "this list. This property is used by the macros in "
                     "FeatureSummary.plon.");

  pl->DefineProperty("DISABLED_FEATURES",
                     plProperty::GLOBAL,
                     "List of features which are disabled during the Plon run.",
                     "List of features which are disabled during the Plon run. By default "
                     "it contains the names of all packages which were not found. This is "
                     "determined using the <NAME>_FOUND variables. Packages which are "
                     "searched QUIET are not listed. A project can add its own features to "
                     "this list. This property is used by the macros in "
                     "FeatureSummary.plon.");

  pl->DefineProperty("PACKAGES_FOUND",
                     plProperty::GLOBAL,
                     "List of packages which were found during the Plon run.",
                     "List of packages which were found during the Plon run. Whether a "
                     "package has been found is determined using the <NAME>_FOUND "
                     "variables.");

  pl->DefineProperty("PACKAGES_NOT_FOUND",
                     plProperty::GLOBAL,
                     "List of packages which were not found during the Plon run.",
                     "List of packages which were not found during the Plon run. Whether a "
                     "package has been found is determined using the <NAME>_FOUND "
                     "variables.");

  // Carries a request from the configure step back to Configure(). The value alternates names and
  // values: "A;1;B;2" asks for a new cache in which A and B are restored, and in "A;1;B" the last
  // name is dropped. HandleDeleteCacheVariables() empties the property before the next pass; a
  // value that comes back after three rebuilds ends the run with an error.
  pl->DefineProperty("__PLON_DELETE_CACHE_CHANGE_VARS_",
                     plProperty::GLOBAL,
                     "Internal property",
                     "Used to detect compiler changes, Do not set.");

  // GetDebugConfigs() expands this list and keeps the result, so a change has to go through
  // SetProperty() or AppendProperty(), which drop the kept list.
  pl->DefineProperty("DEBUG_CONFIGURATIONS",
                     plProperty::GLOBAL,
                     "Specify which configurations are for debugging.",
                     "The value must be a semi-colon separated list of configuration names.  "
                     "Currently this property is used only by the target_link_libraries "
                     "command (see its documentation for details).  "
                     "Additional uses may be defined in the future.  \n"
                     "This property must be set at the top level of the project and before "
                     "the first target_link_libraries command invocation.  "
                     "If any entry in the list does not match a valid configuration for the "
                     "project the behavior is undefined.");

  pl->DefineProperty("GLOBAL_DEPENDS_DEBUG_MODE",
                     plProperty::GLOBAL,
                     "Enable global target dependency graph debug mode.",
                     "Plon automatically analyzes the global inter-target dependency graph "
                     "at the beginning of native build system generation.  "
                     "This property causes it to display details of its analysis to stderr.");

  pl->DefineProperty("GLOBAL_DEPENDS_NO_CYCLES",
                     plProperty::GLOBAL,
                     "Disallow global target dependency graph cycles.",
                     "Plon automatically analyzes the global inter-target dependency graph "
                     "at the beginning of native build system generation.  "
                     "It reports an error if the dependency graph contains a cycle that does "
                     "not consist of all STATIC library targets.  "
                     "This property tells Plon to disallow all cycles completely, even "
                     "among static libraries.");

  pl->DefineProperty("ALLOW_DUPLICATE_CUSTOM_TARGETS",
                     plProperty::GLOBAL,
                     "Allow duplicate custom targets to be created.",
                     "Normally, calling add_custom_target with a target name already used by "
                     "another target is an error (see policy PLP0002).  "
                     "This property allows custom targets in different directories to use "
                     "the same name.  "
                     "Only the makefile generators support it; other generators refuse to "
                     "generate the project when it is set.");

  // GetProperty() overwrites this from InTryCompile on each read, so a value that a project sets
  // does not survive until it is read there.
  pl->DefineProperty("IN_TRY_COMPILE",
                     plProperty::GLOBAL,
                     "Read-only property that is true during a try-compile configuration.",
                     "True when building a project inside a TRY_COMPILE or TRY_RUN command.");

  // Also rewritten on each read through GetProperty(), from the languages that the global
  // generator reports at that moment.
  pl->DefineProperty("ENABLED_LANGUAGES",
                     plProperty::GLOBAL,
                     "Read-only property that contains the list of currently enabled "
                     "languages",
                     "Set to list of currently enabled languages.");

  pl->DefineProperty("RULE_LAUNCH_COMPILE",
                     plProperty::GLOBAL,
                     "Specify a launcher for compile rules.",
                     "Makefile generators prefix compiler commands with the given launcher "
                     "command line.  "
                     "This is intended to allow launchers to intercept build problems with "
                     "high granularity.  "
                     "Non-Makefile generators currently ignore this property.");

  pl->DefineProperty("RULE_LAUNCH_LINK",
                     plProperty::GLOBAL,
                     "Specify a launcher for link rules.",
                     "Makefile generators prefix link and archive commands with the given "
                     "launcher command line.  "
                     "This is intended to allow launchers to intercept build problems with "
                     "high granularity.  "
                     "Non-Makefile generators currently ignore this property.");

  pl->DefineProperty("RULE_LAUNCH_CUSTOM",
                     plProperty::GLOBAL,
                     "Specify a launcher for custom rules.",
                     "Makefile generators prefix custom commands with the given launcher "
                     "command line.  "
                     "This is intended to allow launchers to intercept build problems with "
                     "high granularity.  "
                     "Non-Makefile generators currently ignore this property.");

  // ActualConfigure() copies the cache entry into this property on each pass, before the
  // generator's Configure() runs, so a pass repeated on a rebuilt cache applies it again.
  pl->DefineProperty("RULE_MESSAGES",
                     plProperty::GLOBAL,
                     "Specify whether to report a message for each make rule.",
                     "This property specifies whether Makefile generators should add a "
                     "progress message describing what each build rule does.  "
                     "If the property is not set the default is ON.  "
                     "Set the property to OFF to disable granular messages and report only "
                     "as each target completes.  "
                     "This is intended to allow scripted builds to avoid the build time "
                     "cost of detailed reports.  "
                     "If a PLON_RULE_MESSAGES cache entry exists its value initializes the "
                     "value of this property.  "
                     "Non-Makefile generators currently ignore this property.");

  pl->DefineProperty("USE_FOLDERS",
                     plProperty::GLOBAL,
                     "Use the FOLDER target property to organize targets into folders.",
                     "If not set, Plon treats this property as OFF by default. "
                     "Plon generators that are capable of organizing into a hierarchy of "
                     "folders use the values of the FOLDER target property to name those "
                     "folders. See also the documentation for the FOLDER target property.");

  pl->DefineProperty("PREDEFINED_TARGETS_FOLDER",
                     plProperty::GLOBAL,
                     "Name of FOLDER for targets that are added automatically by Plon.",
                     "If not set, Plon uses \"PlonPredefinedTargets\" as a default "
                     "value for this property. Targets such as INSTALL, PACKAGE and "
                     "RUN_TESTS will be organized into this FOLDER. See also the "
                     "documentation for the FOLDER target property.");
}

// Files the definition under its scope, so one name can have separate definitions for, say, TARGET
// and GLOBAL. A scope without definitions gets its map on first use.
void plon::DefineProperty(const char* name,
                          plProperty::ScopeType scope,
                          const char* ShortDescription,
                          const char* FullDescription,
                          bool chain,
                          const char* docSection)
{
  // The inner call takes docSection before chain, the reverse of this method's own parameter
  // order.
  this->Definitions()[scope].DefineProperty(
    name, scope, ShortDescription, FullDescription, docSection, chain);
}

// Returns null for a null or unknown name. The pointer refers to the entry in the definition map,
// which keeps ownership, and it is good until InitializeProperties() clears that map.
plPropertyDefinition* plon::GetPropertyDefinition(const char* name, plProperty::ScopeType scope)
{
  // The test must come before the lookup below: indexing a map with an unknown name adds an empty
  // entry, and a mere question would then leave a definition behind.
  if (!name || !this->IsPropertyDefined(name, scope)) {
    return nullptr;
  }
  return &this->Definitions()[scope][name];
}

// Looks at exactly one scope: a name defined for TARGET is not thereby defined for DIRECTORY. The
// first question about any property also makes all built-in definitions.
bool plon::IsPropertyDefined(const char* name, plProperty::ScopeType scope)
{
  return this->Definitions()[scope].IsPropertyDefined(name);
}

bool plon::IsPropertyChained(const char* name, plProperty::ScopeType scope)
{
  return this->Definitions()[scope].IsPropertyChained(name);
}

// Stores at global scope and ignores a null name. A write can change the storage behind a pointer
// that GetProperty() returned earlier, so callers that go on writing copy the text first, as
// Configure() does with its delete request.
void plon::SetProperty(const char* prop, const char* value)
{
  if (!prop) {
    return;
  }
  // The debug configurations are recomputed from the new value on their next use.
  if (std::string(prop) == "DEBUG_CONFIGURATIONS") {
    this->DebugConfigs.clear();
  }
  this->Properties.SetProperty(prop, value, plProperty::GLOBAL);
}

// The last parameter has no name and no effect here: the value is appended in the same way whether
// the caller passes true or false.
void plon::AppendProperty(const char* prop, const char* value, bool)
{
  if (!prop) {
    return;
  }
  // Without this, GetDebugConfigs() would go on returning the list it expanded before the append.
  if (std::string(prop) == "DEBUG_CONFIGURATIONS") {
    this->DebugConfigs.clear();
  }
  this->Properties.AppendProperty(prop, value, plProperty::GLOBAL);
}

// Shorthand for the global scope. It shares the refresh of the computed properties with the
// overload below, so both give the same answer.
const char* plon::GetProperty(const char* prop)
{
  return this->GetProperty(prop, plProperty::GLOBAL);
}

// Joins with semicolons: "C" and "CXX" become "C;CXX", and no items give an empty string. The
// separator depends on the text so far, not on the position, so empty items at the front leave no
// semicolon behind.
static std::string plJoinList(std::vector<std::string> const& items)
{
  std::string out;
  for (std::string const& item : items) {
    if (!out.empty()) {
      out += ";";
    }
    out += item;
  }
  return out;
}

// A read that may write: a computed property is first stored under its name and then fetched like
// any other. The stored copy is what lets the result outlive the local strings built here. The
// refresh goes by name alone and writes at global scope, whatever scope was asked for.
const char* plon::GetProperty(const char* prop, plProperty::ScopeType scope)
{
  if (!prop) {
    return nullptr;
  }
  // The computed properties are rebuilt only when one of them is asked for: no other
  // read can see them, and rebuilding the cache list on every read would cost a walk of
  // the whole cache per property lookup.
  std::string const name = prop;
  if (name == "CACHE_VARIABLES") {
    std::string output;
    // Without a cache manager the list is empty, and that empty list still replaces the value
    // stored by an earlier read.
    if (this->CacheManager) {
      plCacheManager::CacheIterator cit = this->CacheManager->GetCacheIterator();
      for (cit.Begin(); !cit.IsAtEnd(); cit.Next()) {
        if (!output.empty()) {
          output += ";";
        }
        output += cit.GetName();
      }
    }
    this->SetProperty("CACHE_VARIABLES", output.c_str());
  } else if (name == "COMMANDS") {
    std::string output;
    // Lists the names under which the commands are registered, that is the keys of the table,
    // without asking the command objects.
    for (auto const& command : this->Commands) {
      if (!output.empty()) {
        output += ";";
      }
      output += command.first;
    }
    this->SetProperty("COMMANDS", output.c_str());
  } else if (name == "IN_TRY_COMPILE") {
    this->SetProperty("IN_TRY_COMPILE", this->InTryCompile ? "1" : "0");
  } else if (name == "ENABLED_LANGUAGES") {
    std::vector<std::string> enLangs;
    // Before a generator has been chosen no language is enabled, so the property becomes an empty
    // string instead of keeping an older list.
    if (this->GlobalGenerator) {
      this->GlobalGenerator->GetEnabledLanguages(enLangs);
    }
    this->SetProperty("ENABLED_LANGUAGES", plJoinList(enLangs).c_str());
  }

  // Needed for the call only. Its value is not looked at afterwards, so the lookup ends with what
  // these properties hold and is not passed on to another scope.
  bool chain = false;
  return this->Properties.GetPropertyValue(prop, scope, chain);
}

// Goes through GetProperty(), so a computed property is brought up to date before it is tested:
// with InTryCompile set, IN_TRY_COMPILE is stored as "1" and that text is what IsOn() sees.
bool plon::GetPropertyAsBool(const char* prop)
{
  return plSystemTools::IsOn(this->GetProperty(prop));
}

// Only notes the read and ignores a null name. Whether the property is defined is decided later,
// in ReportUndefinedPropertyAccesses(), so a definition made after the first read still counts.
void plon::RecordPropertyAccess(const char* name, plProperty::ScopeType scope)
{
  if (name) {
    this->AccessedProperties.insert(std::make_pair(std::string(name), scope));
  }
}

// Gives the scope word for a line of the undefined-property report. Scopes without a case of their
// own, GLOBAL among them, are printed as "unknown".
static const char* plReportScopeWord(plProperty::ScopeType scope)
{
  switch (scope) {
    case plProperty::TARGET:
      return "TARGET";
    case plProperty::SOURCE_FILE:
      return "SOURCE_FILE";
    case plProperty::DIRECTORY:
      return "DIRECTORY";
    case plProperty::TEST:
      return "TEST";
    case plProperty::VARIABLE:
      return "VARIABLE";
    case plProperty::CACHED_VARIABLE:
      return "CACHED_VARIABLE";
    default:
      break;
  }
  return "unknown";
}

// Replaces each occurrence: "X_<LANG>" with "CXX" gives "X_CXX". The text to look for must not be
// empty, because an empty string is found at every position and the loop would not end; both
// callers pass a fixed placeholder.
static std::string plReplaceAll(std::string text, std::string const& what, std::string const& with)
{
  std::string::size_type pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) {
    text.replace(pos, what.size(), with);
    // Continues behind the inserted text, so a replacement that itself contains the placeholder is
    // not expanded again.
    pos += with.size();
  }
  return text;
}

// Collects the names that the placeholder definitions stand for, then writes one line for each
// recorded read that is neither defined nor among them. A null name, a file that cannot be opened
// or a missing generator ends it silently, without a result for the caller.
void plon::ReportUndefinedPropertyAccesses(const char* filename)
{
  if (!filename) {
    return;
  }
  // The smart pointer closes the file on every way out and does not call fclose for a null handle.
  // Opening comes before the generator test, so without a generator an existing report is still
  // emptied.
  std::unique_ptr<FILE, int (*)(FILE*)> progFile(std::fopen(filename, "w"), &std::fclose);
  if (!progFile || !this->GlobalGenerator) {
    return;
  }

  std::vector<std::string> enLangs;
  // Only languages enabled by now fill in "<LANG>": with C alone, a read of "X_CXX" is reported
  // even though "X_<LANG>" is defined.
  this->GlobalGenerator->GetEnabledLanguages(enLangs);

  // The empty entry covers names formed without a configuration: "X_<CONFIG>" then also allows
  // "X_". The comparison is exact, so "X_DEBUG" is covered but "X_Debug" is not, and neither is a
  // configuration outside this list.
  static const char* const configs[] = { "", "DEBUG", "RELEASE", "MINSIZEREL", "RELWITHDEBINFO" };

  // Names that stand for a defined "<CONFIG>" or "<LANG>" property count as defined.
  std::set<std::pair<std::string, plProperty::ScopeType>> aliasedProperties;
  for (auto const& scopeDefs : this->Definitions()) {
    for (auto const& def : scopeDefs.second) {
      std::string const& name = def.first;
      if (name.find("<CONFIG>") != std::string::npos) {
        for (const char* config : configs) {
          // The scope goes in with the name: a "X_<CONFIG>" defined for targets excuses a read of
          // "X_DEBUG" on a target, but not the same read on a directory.
          aliasedProperties.insert(
            std::make_pair(plReplaceAll(name, "<CONFIG>", config), scopeDefs.first));
        }
      }
      if (name.find("<LANG>") != std::string::npos) {
        for (std::string const& lang : enLangs) {
          aliasedProperties.insert(
            std::make_pair(plReplaceAll(name, "<LANG>", lang), scopeDefs.first));
        }
      }
    }
  }

  // A read passes if its name is defined in the very scope it was read in or if the pair is in the
  // alias set. Otherwise it gives a line such as "FOO with scope TARGET".
  for (auto const& access : this->AccessedProperties) {
    if (!this->IsPropertyDefined(access.first.c_str(), access.second) &&
        aliasedProperties.find(access) == aliasedProperties.end()) {
      std::fprintf(progFile.get(),
                   "%s with scope %s\n",
                   access.first.c_str(),
                   plReportScopeWord(access.second));
    }
  }
}

// Works out the list on first use and keeps it in DebugConfigs, where empty means not worked out
// yet. The caller gets a reference to that member, so setting or appending DEBUG_CONFIGURATIONS
// empties the list in the caller's hands too.
std::vector<std::string> const& plon::GetDebugConfigs()
{
  std::vector<std::string>& configs = this->DebugConfigs;
  if (configs.empty()) {
    if (const char* config_list = this->GetProperty("DEBUG_CONFIGURATIONS")) {
      plSystemTools::ExpandListArgument(config_list, configs);
      for (std::string& config : configs) {
        // "Debug;Profile" is kept as "DEBUG" and "PROFILE", so callers have to compare with
        // upper-case configuration names.
        config = plSystemTools::UpperCase(config);
      }
    }
    // Covers an unset property as well as one that expands to nothing. The fallback also keeps the
    // list from being empty, which would make each later call expand the property again.
    if (configs.empty()) {
      configs.push_back("DEBUG");
    }
  }
  return configs;
}

// Appends to v without clearing it. The two flags choose the groups independently: both true lists
// every command, both false none, and one alone gives just the current or just the discouraged
// commands.
void plon::GetCommandDocumentation(std::vector<plDocumentationEntry>& v,
                                   bool withCurrentCommands,
                                   bool withCompatCommands) const
{
  for (auto const& entry : this->Commands) {
    plCommand* command = entry.second.get();
    bool const discouraged = command->IsDiscouraged();
    if ((discouraged && !withCompatCommands) || (!discouraged && !withCurrentCommands)) {
      continue;
    }
    v.push_back(plDocumentationEntry(
      command->GetName(), command->GetTerseDocumentation(), command->GetFullDocumentation()));
  }
}

// Leaves v untouched when there is no policy table.
void plon::GetPolicyDocumentation(std::vector<plDocumentationEntry>& v)
{
  if (this->Policies) {
    this->Policies->GetDocumentation(v);
  }
}

// Asking for the definitions makes the built-in ones if need be, so the help output has them
// without any configure before it.
void plon::GetPropertiesDocumentation(std::map<std::string, plDocumentationSection*>& v)
{
  // Scope order: sections shared between scopes list the lower scope's entries first.
  for (auto const& scopeDefs : this->Definitions()) {
    scopeDefs.second.GetPropertiesDocumentation(v);
  }
}

// The tables hold functions that create generators, not generators, so each entry is created just
// to be asked for its description. The smart pointer destroys it at the end of its round, and an
// entry whose function returns null is left out.
void plon::GetGeneratorDocumentation(std::vector<plDocumentationEntry>& v)
{
  for (auto const& gen : this->Generators) {
    std::unique_ptr<plGlobalGenerator> generator(gen.second());
    if (!generator) {
      continue;
    }
    plDocumentationEntry e;
    generator->GetDocumentation(e);
    v.push_back(e);
  }
  for (auto const& extra : this->ExtraGenerators) {
    std::unique_ptr<plExternalMakefileProjectGenerator> generator(extra.second());
    if (!generator) {
      continue;
    }
    plDocumentationEntry e;
    generator->GetDocumentation(e, extra.first.c_str());
    // Has to follow GetDocumentation(), which is handed the whole entry: set last, the registered
    // name stands whatever that call put there.
    e.Name = extra.first;
    v.push_back(e);
  }
}
