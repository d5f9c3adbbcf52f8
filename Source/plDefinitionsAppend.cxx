// plDefinitions: the in-place append to a variable's value, which edits this scope's own entry
// (copying a frozen one first) instead of copying the whole value.
#include "plDefinitions.h"

const char* plDefinitions::Append(const std::string& name, const std::string& text)
{
  const Def& def = this->GetInternal(name);
  if (&def == &NoDef || !def.Exists) {
    return nullptr;
  }
  // GetInternal answers with an entry of this scope's own map whenever the name is set, so
  // editing it changes this scope only, as a Set here would; only a root scope may answer
  // from a frozen table, which is copied into its own first.
  Def* own = &const_cast<Def&>(def);
  if (!this->Up && this->Shared) {
    own = &this->Store(name);
    if (own != &def) {
      *own = def;
    }
  }
  own->Value.append(text);
  // Items shared with another entry or a reader stay as they are, for those.
  if (own->Items && (own->Items.use_count() != 1 || !own->Items->Extend(text))) {
    own->Items.reset();
  }
  return own->Value.c_str();
}

std::shared_ptr<const plListItems> plDefinitions::GetItems(const std::string& name,
                                                           const char* value)
{
  const Def& def = this->GetInternal(name);
  if (!def.Exists || def.Value.c_str() != value) {
    return nullptr;
  }
  if (!def.Items) {
    def.Items = std::make_shared<plListItems>(def.Value);
  }
  return def.Items;
}
