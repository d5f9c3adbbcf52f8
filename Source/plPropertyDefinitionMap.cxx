/*
 * Keeps property definitions by name and turns them into documentation sections. DefineProperty
 * fills the map, the two queries look a name up without adding an entry, and
 * GetPropertiesDocumentation groups the definitions by section name, falling back on a name chosen
 * from the scope. A null name defines nothing and counts as neither defined nor chained.
 */
#include "plPropertyDefinitionMap.h"

#include "hosys/SystemTools.h"
#include "plDocumentationSection.h"

void plPropertyDefinitionMap::DefineProperty(const char* name,
                                             plProperty::ScopeType scope,
                                             const char* shortDescription,
                                             const char* fullDescription,
                                             const char* documentationSection,
                                             bool chain)
{
  if (!name) {
    return;
  }
  // Only a new name is filled in: the first definition keeps its texts and chain flag.
  auto inserted = this->emplace(name, plPropertyDefinition());
  if (inserted.second) {
    inserted.first->second.DefineProperty(
      name, scope, shortDescription, fullDescription, documentationSection, chain);
  }
}

bool plPropertyDefinitionMap::IsPropertyDefined(const char* name)
{
  return name && this->find(name) != this->end();
}

bool plPropertyDefinitionMap::IsPropertyChained(const char* name)
{
  if (!name) {
    return false;
  }
  iterator it = this->find(name);
  return it != this->end() && it->second.IsChained();
}

static const char* plDefaultSectionName(plProperty::ScopeType scope)
{
  switch (scope) {
    case plProperty::TARGET:
      return "Properties on Targets";
    case plProperty::SOURCE_FILE:
      return "Properties on Source Files";
    case plProperty::DIRECTORY:
      return "Properties on Directories";
    case plProperty::GLOBAL:
      return "Properties of Global Scope";
    case plProperty::CACHE:
      return "Properties on Cache Entries";
    case plProperty::TEST:
      return "Properties on Tests";
    case plProperty::VARIABLE:
      return "Variables";
    case plProperty::CACHED_VARIABLE:
      return "Cached Variables";
  }
  // Reached only for a scope number that matches no enumerator, which the enum's fixed underlying
  // type permits.
  return "Properties of Unknown Scope";
}

void plPropertyDefinitionMap::GetPropertiesDocumentation(
  std::map<std::string, plDocumentationSection*>& v) const
{
  for (const_iterator it = this->begin(); it != this->end(); ++it) {
    const plPropertyDefinition& def = it->second;
    std::string secName = def.GetDocumentationSection();
    if (secName.empty()) {
      secName = plDefaultSectionName(def.GetScope());
    }
    // This refers to the slot inside `v`: a missing name yields a null pointer there, and the
    // assignment below stores the new section in the map, so later definitions with the same
    // section name reuse it.
    plDocumentationSection*& sec = v[secName];
    if (!sec) {
      sec =
        new plDocumentationSection(secName.c_str(), plsys::SystemTools::UpperCase(secName).c_str());
    }
    plDocumentationEntry entry = def.GetDocumentation();
    // An entry without any text is left out, but its section exists by now and may stay empty.
    if (!entry.Brief.empty() || !entry.Full.empty()) {
      sec->Append(entry);
    }
  }
}
