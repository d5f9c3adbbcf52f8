// plPropertyDefinitionMap: the property definitions of one scope, keyed by name. The driver
// owns one map per scope; the help output reads them as documentation sections.
#ifndef plPropertyDefinitionMap_h
#define plPropertyDefinitionMap_h

#include "hosys/String.h"
#include "plPropertyDefinition.h"

#include <map>
#include <string>

class plDocumentationSection;

class plPropertyDefinitionMap : public std::map<plsys::String, plPropertyDefinition>
{
public:
  // The first definition of a name wins; later ones are ignored.
  void DefineProperty(const char* name,
                      plProperty::ScopeType scope,
                      const char* ShortDescription,
                      const char* FullDescription,
                      const char* DocumentationSection,
                      bool chain);

  bool IsPropertyDefined(const char* name);
  bool IsPropertyChained(const char* name);

  // Adds each documented definition to its section, creating missing sections in `v`
  // (which then owns them).
  void GetPropertiesDocumentation(std::map<std::string, plDocumentationSection*>& v) const;
};

#endif
