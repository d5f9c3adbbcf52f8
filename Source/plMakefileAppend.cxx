// plMakefile: appending text to a variable of the current scope in place, with the change
// notice and the variable watch a Set would give.
#include "plMakefile.h"

#include "plVariableWatch.h"

bool plMakefile::AppendToDefinition(const std::string& name, const std::string& text)
{
  std::string* value = this->Internal->VariableScopes.back().GetValueForAppend(name);
  if (!value) {
    return false;
  }
  value->append(text);
  this->NoteVariableChanged("changing definition", name);
  if (plVariableWatch* vv = this->GetVariableWatch()) {
    vv->VariableAccessed(name, plVariableWatch::VARIABLE_MODIFIED_ACCESS, value->c_str(), this);
  }
  return true;
}
