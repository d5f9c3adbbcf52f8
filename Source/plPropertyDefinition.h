// plPropertyDefinition: the documentation and chaining rule of one property name in one
// scope. Held by value in the plPropertyDefinitionMap of that scope.
#ifndef plPropertyDefinition_h
#define plPropertyDefinition_h

#include "plDocumentationEntry.h"
#include "plProperty.h"

#include <string>

class plPropertyDefinition
{
public:
  // Texts may be null (left as they were); the name may not.
  void DefineProperty(const char* name,
                      plProperty::ScopeType scope,
                      const char* ShortDescription,
                      const char* FullDescription,
                      const char* DocumentationSection,
                      bool chained);

  plDocumentationEntry GetDocumentation() const;

  const std::string& GetName() const { return this->Name; }
  const std::string& GetShortDescription() const { return this->ShortDescription; }
  const std::string& GetFullDescription() const { return this->FullDescription; }
  const std::string& GetDocumentationSection() const { return this->DocumentationSection; }
  plProperty::ScopeType GetScope() const { return this->Scope; }
  bool IsChained() const { return this->Chained; }

private:
  std::string Name;
  std::string ShortDescription;
  std::string FullDescription;
  std::string DocumentationSection;
  plProperty::ScopeType Scope = plProperty::TARGET;
  bool Chained = false;
};

#endif
