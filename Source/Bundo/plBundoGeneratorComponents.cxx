// The component records of plBundoGenerator, read from the configuration on first lookup, and
// the grouping switches that tell the generators how components map to package files.
#include "plBundoGenerator.h"

#include "plBundoLog.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"

#include <string>
#include <utility>

namespace {

// The settings of one installation type, component or group: the variables named by its
// prefix and a suffix.
class PrefixedSettings
{
public:
  // The makefile is borrowed, not owned, so it has to outlive this object; the lookups below build
  // one on the stack for each new record.
  PrefixedSettings(plMakefile* mf, std::string prefix)
    : Makefile(mf)
    , Prefix(std::move(prefix))
  {
  }

  // The value when the setting is set (not empty, not a NOTFOUND word), else null.
  const char* Value(const char* suffix) const
  {
    // The parts are joined as they stand, so the suffix brings its own underscore:
    // "BUNDO_COMPONENT_DEV" and "_GROUP" give BUNDO_COMPONENT_DEV_GROUP.
    std::string name = this->Prefix + suffix;
    return this->Makefile->IsSet(name) ? this->Makefile->GetDefinition(name) : nullptr;
  }

  // A flag counts when it holds a value that is not a false word ("0", "OFF", ...).
  bool IsOn(const char* suffix) const
  {
    const char* value = this->Value(suffix);
    return value && !plSystemTools::IsOff(value);
  }

private:
  plMakefile* Makefile;
  std::string Prefix;
};

// A grouping switch counts when defined, unless it holds a false word.
bool SwitchIsOn(const char* value)
{
  // An empty string passes before IsOff is asked, so a switch defined without a value is on, while
  // null is off. PrefixedSettings::IsOn differs: there an empty value counts as off.
  return value && (!*value || !plSystemTools::IsOff(value));
}

} // namespace

plBundoInstallationType* plBundoGenerator::GetInstallationType(const char* /*projectName*/,
                                                               const char* name)
{
  // The name is counted before operator[] runs, because operator[] inserts a missing entry and
  // would hide whether the record is new.
  bool existed = this->InstallationTypeMap.count(name) != 0;
  plBundoInstallationType* type = &this->InstallationTypeMap[name];
  if (existed) {
    return type;
  }
  type->Name = name;
  // Settings are looked up in upper case, so the names "full" and "Full" both read
  // BUNDO_INSTALL_TYPE_FULL_DISPLAY_NAME.
  PrefixedSettings settings(this->OptionsMakefile,
                            "BUNDO_INSTALL_TYPE_" + plsys::SystemTools::UpperCase(name));
  const char* displayName = settings.Value("_DISPLAY_NAME");
  type->DisplayName = displayName ? displayName : name;
  // The new entry is already in the map and is counted: the first type gets 1, the second 2. The
  // order of first lookups thus decides the index.
  type->Index = static_cast<unsigned int>(this->InstallationTypeMap.size());
  return type;
}

// Fills the record on the first lookup and returns the stored one afterwards, so a setting changed
// later is not picked up. Components, groups and types point at each other's map entries, which
// therefore must stay in place as long as the records are used.
plBundoComponent* plBundoGenerator::GetComponent(const char* projectName, const char* name)
{
  bool existed = this->ComponentMap.count(name) != 0;
  plBundoComponent* component = &this->ComponentMap[name];
  if (existed) {
    return component;
  }
  PrefixedSettings settings(this->OptionsMakefile,
                            "BUNDO_COMPONENT_" + plsys::SystemTools::UpperCase(name));
  component->Name = name;
  const char* displayName = settings.Value("_DISPLAY_NAME");
  component->DisplayName = displayName ? displayName : name;
  component->Hidden = settings.IsOn("_HIDDEN");
  component->Required = settings.IsOn("_REQUIRED");
  component->DisabledByDefault = settings.IsOn("_DISABLED");
  // Either the component's own flag or the global BUNDO_DOWNLOAD_ALL is enough; a false word in
  // the component's flag does not override the global one.
  component->Downloaded =
    settings.IsOn("_DOWNLOADED") || this->OptionsMakefile->IsOn("BUNDO_DOWNLOAD_ALL");
  if (const char* archive = settings.Value("_ARCHIVE_FILE")) {
    component->ArchiveFile = archive;
  }
  if (const char* group = settings.Value("_GROUP")) {
    // The name is copied before the nested lookup, which reads further settings from the same
    // makefile.
    std::string groupName = group;
    component->Group = this->GetComponentGroup(projectName, groupName.c_str());
    // This runs only on the component's first lookup, which keeps it from being entered in Members
    // twice.
    component->Group->Members.push_back(component);
  }
  if (const char* description = settings.Value("_DESCRIPTION")) {
    component->Description = description;
  }
  if (const char* types = settings.Value("_INSTALL_TYPES")) {
    std::vector<std::string> names;
    plSystemTools::ExpandListArgument(types, names);
    for (std::string const& t : names) {
      component->InstallTypes.push_back(this->GetInstallationType(projectName, t.c_str()));
    }
  }
  if (const char* depends = settings.Value("_DEPENDS")) {
    std::vector<std::string> names;
    plSystemTools::ExpandListArgument(depends, names);
    for (std::string const& d : names) {
      // The recursion ends even on a cycle, because each component enters the map before its
      // dependencies are read. If A depends on B and B on A, looking up A creates B, whose own
      // lookup of A returns the entry still being filled; both links are then recorded in both
      // directions.
      plBundoComponent* other = this->GetComponent(projectName, d.c_str());
      component->Dependencies.push_back(other);
      other->Dependents.push_back(component);
    }
  }
  return component;
}

plBundoComponentGroup* plBundoGenerator::GetComponentGroup(const char* projectName,
                                                           const char* name)
{
  bool existed = this->ComponentGroupMap.count(name) != 0;
  // As with components, the entry exists before the parent is looked up, so groups that name each
  // other as parent do not recurse forever.
  plBundoComponentGroup* group = &this->ComponentGroupMap[name];
  if (existed) {
    return group;
  }
  PrefixedSettings settings(this->OptionsMakefile,
                            "BUNDO_COMPONENT_GROUP_" + plsys::SystemTools::UpperCase(name));
  group->Name = name;
  const char* displayName = settings.Value("_DISPLAY_NAME");
  group->DisplayName = displayName ? displayName : name;
  if (const char* description = settings.Value("_DESCRIPTION")) {
    group->Description = description;
  }
  group->BoldTitle = settings.IsOn("_BOLD_TITLE");
  group->ExpandedByDefault = settings.IsOn("_EXPANDED");
  if (const char* parent = settings.Value("_PARENT_GROUP")) {
    std::string parentName = parent;
    group->ParentGroup = this->GetComponentGroup(projectName, parentName.c_str());
    group->ParentGroup->Subgroups.push_back(group);
  }
  return group;
}

// Sets the three grouping switches and returns 1 in every case. It looks at the component and
// group maps, so the components must have been looked up before it is called.
int plBundoGenerator::PrepareGroupingKind()
{
  this->AllGroupsInOne = SwitchIsOn(this->GetOption("BUNDO_COMPONENTS_ALL_GROUPS_IN_ONE_PACKAGE"));
  this->AllComponentsInOne = SwitchIsOn(this->GetOption("BUNDO_COMPONENTS_ALL_IN_ONE_PACKAGE"));
  this->IgnoreGroups = SwitchIsOn(this->GetOption("BUNDO_COMPONENTS_IGNORE_GROUPS"));
  const char* grouping = this->GetOption("BUNDO_COMPONENTS_GROUPING");
  if (grouping && *grouping) {
    std::string value = grouping;
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_VERBOSE,
                  "[" << this->GeneratorName << "]"
                      << " requested component grouping = " << value << "\n");
    // The words are compared exactly, including case, and can only turn a switch on: with
    // BUNDO_COMPONENTS_IGNORE_GROUPS on and "ALL_COMPONENT_IN_ONE" requested, both switches end up
    // true. An unknown word changes nothing but logs a warning.
    if (value == "ALL_GROUP_IN_ONE") {
      this->AllGroupsInOne = true;
    } else if (value == "ALL_COMPONENT_IN_ONE") {
      this->AllComponentsInOne = true;
    } else if (value == "IGNORE") {
      this->IgnoreGroups = true;
    } else {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_WARNING,
                    "[" << this->GeneratorName << "]"
                        << " requested component grouping type <" << value
                        << "> UNKNOWN not in (ALL_GROUP_IN_ONE,ALL_COMPONENT_IN_ONE,IGNORE)\n");
    }
  }
  // Components without a single group leave nothing to group by, so groups are ignored. The
  // warning is skipped when IgnoreGroups was already set.
  if (this->ComponentGroupMap.empty() && !this->ComponentMap.empty() && !this->IgnoreGroups) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_WARNING,
                  "[" << this->GeneratorName << "]"
                      << " Some Components defined but NO component group:"
                      << " Ignoring component group.\n");
    this->IgnoreGroups = true;
  }
  return 1;
}
