/*
 * Holds property values by name and answers lookups, asking the driver about chaining when a
 * property is absent. Setting and appending create the entry on demand and ignore a null name.
 */
#include "plPropertyMap.h"

#include "plon.h"

plProperty* plPropertyMap::GetOrCreateProperty(const char* name)
{
  return &(*this)[name];
}

void plPropertyMap::SetProperty(const char* name, const char* value, plProperty::ScopeType)
{
  if (!name) {
    return;
  }
  if (!value) {
    this->erase(name);
    return;
  }
  this->GetOrCreateProperty(name)->Set(name, value);
}

void plPropertyMap::AppendProperty(const char* name, const char* value, plProperty::ScopeType)
{
  if (!name || !value || !*value) {
    return;
  }
  this->GetOrCreateProperty(name)->Append(name, value);
}

const char* plPropertyMap::GetPropertyValue(const char* name,
                                            plProperty::ScopeType scope,
                                            bool& chain) const
{
  chain = false;
  if (!name) {
    return nullptr;
  }
  const_iterator it = this->find(name);
  // An existing entry ends the lookup with chain false, even when its value was never set and null
  // comes back.
  if (it != this->end()) {
    return it->second.GetValue();
  }
  // Without a driver, chain stays false and the holder gets a plain null.
  if (this->PlonInstance) {
    chain = this->PlonInstance->IsPropertyChained(name, scope);
  }
  return nullptr;
}
