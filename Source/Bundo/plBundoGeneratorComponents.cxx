// The component records of plBundoGenerator, read from the configuration on first lookup, and
// the grouping switches that tell the generators how components map to package files.
#include "plBundoGenerator.h"

#include "plBundoLog.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"

namespace {

// A component flag counts when it holds a value that is not a false word ("0", "OFF", ...).
bool FlagIsOn(plMakefile* mf, const std::string& name)
{
  return mf->IsSet(name) && !plSystemTools::IsOff(mf->GetDefinition(name));
}

// A grouping switch counts when defined, unless it holds a false word.
bool SwitchIsOn(const char* value)
{
  return value && (!*value || !plSystemTools::IsOff(value));
}

} // namespace

plBundoInstallationType* plBundoGenerator::GetInstallationType(const char* /*projectName*/,
                                                               const char* name)
{
  bool existed = this->InstallationTypeMap.count(name) != 0;
  plBundoInstallationType* type = &this->InstallationTypeMap[name];
  if (existed) {
    return type;
  }
  type->Name = name;
  std::string var = "BUNDO_INSTALL_TYPE_" + plsys::SystemTools::UpperCase(name) + "_DISPLAY_NAME";
  type->DisplayName = this->IsSet(var.c_str()) ? this->GetOption(var.c_str()) : name;
  type->Index = static_cast<unsigned int>(this->InstallationTypeMap.size());
  return type;
}

plBundoComponent* plBundoGenerator::GetComponent(const char* projectName, const char* name)
{
  bool existed = this->ComponentMap.count(name) != 0;
  plBundoComponent* component = &this->ComponentMap[name];
  if (existed) {
    return component;
  }
  std::string prefix = "BUNDO_COMPONENT_" + plsys::SystemTools::UpperCase(name);
  auto given = [this, &prefix](const char* suffix) -> const char* {
    std::string var = prefix + suffix;
    return this->IsSet(var.c_str()) ? this->OptionsMakefile->GetDefinition(var) : nullptr;
  };
  component->Name = name;
  const char* displayName = given("_DISPLAY_NAME");
  component->DisplayName = displayName ? displayName : name;
  component->Hidden = FlagIsOn(this->OptionsMakefile, prefix + "_HIDDEN");
  component->Required = FlagIsOn(this->OptionsMakefile, prefix + "_REQUIRED");
  component->DisabledByDefault = FlagIsOn(this->OptionsMakefile, prefix + "_DISABLED");
  component->Downloaded = FlagIsOn(this->OptionsMakefile, prefix + "_DOWNLOADED") ||
    this->OptionsMakefile->IsOn("BUNDO_DOWNLOAD_ALL");
  if (const char* archive = given("_ARCHIVE_FILE")) {
    component->ArchiveFile = archive;
  }
  if (const char* group = given("_GROUP")) {
    std::string groupName = group;
    component->Group = this->GetComponentGroup(projectName, groupName.c_str());
    component->Group->Members.push_back(component);
  }
  if (const char* description = given("_DESCRIPTION")) {
    component->Description = description;
  }
  if (const char* types = given("_INSTALL_TYPES")) {
    std::vector<std::string> names;
    plSystemTools::ExpandListArgument(types, names);
    for (std::string const& t : names) {
      component->InstallTypes.push_back(this->GetInstallationType(projectName, t.c_str()));
    }
  }
  if (const char* depends = given("_DEPENDS")) {
    std::vector<std::string> names;
    plSystemTools::ExpandListArgument(depends, names);
    for (std::string const& d : names) {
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
  plBundoComponentGroup* group = &this->ComponentGroupMap[name];
  if (existed) {
    return group;
  }
  std::string prefix = "BUNDO_COMPONENT_GROUP_" + plsys::SystemTools::UpperCase(name);
  auto given = [this, &prefix](const char* suffix) -> const char* {
    std::string var = prefix + suffix;
    return this->IsSet(var.c_str()) ? this->OptionsMakefile->GetDefinition(var) : nullptr;
  };
  group->Name = name;
  const char* displayName = given("_DISPLAY_NAME");
  group->DisplayName = displayName ? displayName : name;
  if (const char* description = given("_DESCRIPTION")) {
    group->Description = description;
  }
  group->BoldTitle = FlagIsOn(this->OptionsMakefile, prefix + "_BOLD_TITLE");
  group->ExpandedByDefault = FlagIsOn(this->OptionsMakefile, prefix + "_EXPANDED");
  if (const char* parent = given("_PARENT_GROUP")) {
    std::string parentName = parent;
    group->ParentGroup = this->GetComponentGroup(projectName, parentName.c_str());
    group->ParentGroup->Subgroups.push_back(group);
  }
  return group;
}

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
