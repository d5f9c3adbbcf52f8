// plDefinitions: the in-place append to a variable's value, which edits this scope's own entry
// (copying a frozen one first) instead of copying the whole value.
#include "plDefinitions.h"

std::string* plDefinitions::GetValueForAppend(const std::string& name)
{
  const Def& def = this->GetInternal(name);
  if (&def == &NoDef || !def.Exists) {
    return nullptr;
  }
  // GetInternal answers with an entry of this scope's own map whenever the name is set, so
  // editing it changes this scope only, as a Set here would; only a root scope may answer
  // from a frozen table, which is copied into its own first.
  if (!this->Up && this->Shared) {
    Def& own = this->Store(name);
    if (&own != &def) {
      own = def;
    }
    return &own.Value;
  }
  return &const_cast<Def&>(def).Value;
}
