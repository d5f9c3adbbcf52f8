#include "plMakefile.h"

#include "plVariableWatch.h"

bool plMakefile::AppendToDefinition(const std::string& name, const std::string& text)
{
  std::string* value = this->Internal->VariableScopes.back().GetValueForAppend(name.c_str());
  if (!value) {
    return false;
  }
  value->append(text);
  // The bookkeeping of AddDefinition, for the changed value.
  if (this->Internal->InitializedVariables.Contains(name)) {
    this->CheckForUnused("changing definition", name);
    this->Internal->UsedVariables.Erase(name);
  }
  this->Internal->InitializedVariables.Insert(name);
  if (plVariableWatch* vv = this->GetVariableWatch()) {
    vv->VariableAccessed(name, plVariableWatch::VARIABLE_MODIFIED_ACCESS, value->c_str(), this);
  }
  return true;
}
