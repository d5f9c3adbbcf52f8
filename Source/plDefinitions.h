// plDefinitions: one scope of script variables, linked to the scope that encloses it.
// The directory interpreter owns its scopes as a stack; a scope never owns its parent.  A root
// scope may also read frozen tables shared with the closures made from it.
#ifndef plDefinitions_h
#define plDefinitions_h

#include "hosys/String.h"
#include "plListItems.h"
#include "plVariableTable.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>

class plDefinitions
{
public:
  using Def = plVariableTable::Def;

  // What a lookup that finds nothing answers.
  static const Def NoDef;

  // Selects the constructor that flattens a scope chain.
  struct ClosureTag
  {
  };

  explicit plDefinitions(plDefinitions* parent);
  // A scope that keeps its variables in `storage` (emptied first), the table a closed scope
  // gave back, so that its storage serves again.
  plDefinitions(plDefinitions* parent, plVariableTable storage);
  plDefinitions(ClosureTag, const plDefinitions* source);

  void Reset(plDefinitions* parent);
  // This scope's own table, cleared, for a scope opened later; this scope is empty after.
  plVariableTable ReleaseStorage();

  // The value seen from this scope, or null.  Not const: the answer found in an enclosing
  // scope is copied here, so that the name is resolved through the chain only once.
  const char* Get(const std::string& name)
  {
    std::size_t const hash = plVariableTable::Hash(name);
    // Most reads find the name in the innermost scope itself.
    const Def* def = this->Map.Find(name, hash);
    if (!def) {
      def = &this->Resolve(name, hash);
    }
    return def->Exists ? def->Value.c_str() : nullptr;
  }

  // A null value unsets.  Returns the stored text, or null after an unset.
  const char* Set(const std::string& name, const char* value);

  std::set<plsys::String> LocalKeys() const;
  plDefinitions Closure() const;
  std::set<plsys::String> ClosureKeys() const;

  // The list items of the value seen from this scope, when that value is the text at `value`
  // (as Get answered it); null otherwise.
  std::shared_ptr<const plListItems> GetItems(const std::string& name, const char* value);

  // list(APPEND) grows a value where it is stored instead of copying the whole list for each
  // item: `text` is added to the value the name has when seen from this scope, resolved (and
  // pinned here) as Get does.  Returns the stored text, or null (and nothing done) when the
  // name is not set.
  const char* Append(const std::string& name, const std::string& text);

private:
  // A table no scope changes any more, read below a root scope's own one.  A closure shares
  // the frozen tables of its source instead of copying every variable of the parent
  // directory; both sides then write only to their own tables.
  struct Frozen
  {
    plVariableTable Map;
    std::shared_ptr<const Frozen> Below;
    std::size_t Depth = 1;
  };

  // `hash` is plVariableTable::Hash(name): one hash serves every table of the chain.
  const Def& GetInternal(const std::string& name, std::size_t hash)
  {
    const Def* def = this->Map.Find(name, hash);
    return def ? *def : this->Resolve(name, hash);
  }
  // The answer for a name this scope's own table lacks.
  const Def& Resolve(const std::string& name, std::size_t hash);
  const Def& FindFrozen(const std::string& name, std::size_t hash) const;
  void Freeze() const;
  void ClosureKeys(std::set<plsys::String>& defined, std::set<plsys::String>& hidden) const;

  plDefinitions* Up;
  // Mutable for Freeze: handing the table to a closure changes no visible value.
  mutable plVariableTable Map;
  mutable std::shared_ptr<const Frozen> Shared;
};

#endif
