// plMakefile: appending text to a variable of the current scope in place, with the change
// notice and the variable watch a Set would give.
#include "plMakefile.h"

#include "plVariableWatch.h"

bool plMakefile::AppendToDefinition(const std::string& name, const std::string& text)
{
  const char* value = this->Internal->VariableScopes.back().Append(name, text);
  if (!value) {
    return false;
  }
  this->NoteVariableChanged("changing definition", name);
  if (plVariableWatch* vv = this->GetVariableWatch()) {
    vv->VariableAccessed(name, plVariableWatch::VARIABLE_MODIFIED_ACCESS, value, this);
  }
  return true;
}

std::shared_ptr<const plListItems> plMakefile::GetDefinitionItems(const std::string& name,
                                                                  const char** value) const
{
  // Read as GetDefinition reads, with its logging and watches; the items kept beside the
  // value when a scope holds it, a fresh split of a cache value.
  const char* def = this->GetDefinition(name);
  if (value) {
    *value = def;
  }
  if (!def) {
    return nullptr;
  }
  if (auto items = this->Internal->VariableScopes.back().GetItems(name, def)) {
    return items;
  }
  return std::make_shared<const plListItems>(std::string(def));
}
