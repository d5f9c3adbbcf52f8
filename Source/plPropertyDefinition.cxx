/*
 * Fills in the record of one property and hands its name and texts out as a documentation entry.
 * DefineProperty overwrites the name, scope and chain flag on each call, while a null text keeps
 * the earlier one.
 */
#include "plPropertyDefinition.h"

void plPropertyDefinition::DefineProperty(const char* name,
                                          plProperty::ScopeType scope,
                                          const char* shortDescription,
                                          const char* fullDescription,
                                          const char* documentationSection,
                                          bool chained)
{
  this->Name = name;
  this->Scope = scope;
  this->Chained = chained;
  // Assigning a null pointer to a std::string is undefined, hence the test before each text.
  if (shortDescription) {
    this->ShortDescription = shortDescription;
  }
  if (fullDescription) {
    this->FullDescription = fullDescription;
  }
  if (documentationSection) {
    this->DocumentationSection = documentationSection;
  }
}

plDocumentationEntry plPropertyDefinition::GetDocumentation() const
{
  plDocumentationEntry e;
  e.Name = this->Name;
  e.Brief = this->ShortDescription;
  e.Full = this->FullDescription;
  return e;
}
