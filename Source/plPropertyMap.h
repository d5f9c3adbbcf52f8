// plPropertyMap: the property values of one build object (global scope, directory, target,
// source, test or cache entry). Owned by that object; the driver pointer is not owned.
#ifndef plPropertyMap_h
#define plPropertyMap_h

#include "hosys/String.h"
#include "plProperty.h"

#include <map>

class plon;

class plPropertyMap : public std::map<plsys::String, plProperty>
{
public:
  plPropertyMap() = default;

  plProperty* GetOrCreateProperty(const char* name);

  // A null value removes the property; the scope is accepted for symmetry and unused.
  void SetProperty(const char* name, const char* value, plProperty::ScopeType scope);
  // An empty or null value changes nothing.
  void AppendProperty(const char* name, const char* value, plProperty::ScopeType scope);

  // The value or null. For an absent property `chain` tells the holder whether the
  // property is defined as chained in `scope`, so it can ask its enclosing scope.
  const char* GetPropertyValue(const char* name, plProperty::ScopeType scope, bool& chain) const;

  void SetPlonInstance(plon* p) { this->PlonInstance = p; }
  plon* GetPlonInstance() const { return this->PlonInstance; }

private:
  plon* PlonInstance = nullptr;
};

#endif
