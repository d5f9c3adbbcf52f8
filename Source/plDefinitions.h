// plDefinitions: one scope of script variables, linked to the scope that encloses it.
// The directory interpreter owns its scopes as a stack; a scope never owns its parent.
#ifndef plDefinitions_h
#define plDefinitions_h

#include "hosys/String.h"

#include <set>
#include <string>
#include <unordered_map>

class plDefinitions
{
public:
  // One stored value: a set variable, or (Exists false) an unset marker.
  struct Def
  {
    Def() = default;
    explicit Def(const char* value)
      : Value(value ? value : "")
      , Exists(value != nullptr)
    {
    }
    std::string Value;
    bool Exists = false;
  };

  // What a lookup that finds nothing answers.
  static const Def NoDef;

  // Selects the constructor that flattens a scope chain.
  struct ClosureTag
  {
  };

  explicit plDefinitions(plDefinitions* parent);
  plDefinitions(ClosureTag, const plDefinitions* source);

  void Reset(plDefinitions* parent);

  // The value seen from this scope, or null.  Not const: the answer found in an enclosing
  // scope is copied here, so that the name is resolved through the chain only once.
  const char* Get(const std::string& name);

  // A null value unsets.  Returns the stored text, or null after an unset.
  const char* Set(const std::string& name, const char* value);

  std::set<plsys::String> LocalKeys() const;
  plDefinitions Closure() const;
  std::set<plsys::String> ClosureKeys() const;

  // list(APPEND) grows a value where it is stored instead of copying the whole list for each
  // item.  The value the name has when seen from this scope, resolved (and pinned here) as Get
  // does, for the caller to edit in place; null when the name is not set.
  std::string* GetValueForAppend(const std::string& name);

private:
  // Hashed: a configure looks names up millions of times and never needs them in order here
  // (the key listings sort what they return).  Names are short, so a byte-wise hash costs
  // less than the library's general one.
  struct NameHash
  {
    std::size_t operator()(const std::string& name) const noexcept
    {
      std::size_t h = 14695981039346656037ull;
      for (unsigned char c : name) {
        h = (h ^ c) * 1099511628211ull;
      }
      return h;
    }
  };
  using MapType = std::unordered_map<std::string, Def, NameHash>;

  const Def& GetInternal(const std::string& name);
  const Def& SetInternal(const std::string& name, const Def& def);
  void ClosureImpl(std::set<plsys::String>& hidden, const plDefinitions* source);
  void ClosureKeys(std::set<plsys::String>& defined, std::set<plsys::String>& hidden) const;

  plDefinitions* Up;
  MapType Map;
};

#endif
