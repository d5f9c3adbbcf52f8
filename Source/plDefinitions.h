// plDefinitions: one scope of script variables, linked to the scope that encloses it.
// The directory interpreter owns its scopes as a stack; a scope never owns its parent.  A root
// scope may also read frozen tables shared with the closures made from it.
#ifndef plDefinitions_h
#define plDefinitions_h

#include "hosys/String.h"
#include "plListItems.h"

#include <cstddef>
#include <cstring>
#include <memory>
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
    // The value split into list items, made by the first list read and dropped (or extended
    // by an append) when the value changes.  Shared by the copies of the entry that other
    // scopes pin, and by readers that walk it while the script runs on.
    mutable std::shared_ptr<plListItems> Items;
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

  // The list items of the value seen from this scope, when that value is the text at `value`
  // (as Get answered it); null otherwise.
  std::shared_ptr<const plListItems> GetItems(const std::string& name, const char* value);

  // list(APPEND) grows a value where it is stored instead of copying the whole list for each
  // item: `text` is added to the value the name has when seen from this scope, resolved (and
  // pinned here) as Get does.  Returns the stored text, or null (and nothing done) when the
  // name is not set.
  const char* Append(const std::string& name, const std::string& text);

private:
  // Hashed: a configure looks names up millions of times and never needs them in order here
  // (the key listings sort what they return).  Names are short words of capitals and
  // underscores: mixing eight bytes at a time costs less than the library's general hash.
  struct NameHash
  {
    std::size_t operator()(const std::string& name) const noexcept
    {
      const unsigned long long m = 0xff51afd7ed558ccdull;
      const char* p = name.data();
      std::size_t n = name.size();
      unsigned long long h = 0x9e3779b97f4a7c15ull ^ n;
      for (; n >= 8; n -= 8, p += 8) {
        unsigned long long k;
        std::memcpy(&k, p, 8);
        h = (h ^ k) * m;
        h ^= h >> 32;
      }
      unsigned long long k = 0;
      std::memcpy(&k, p, n);
      h = (h ^ k) * m;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  using MapType = std::unordered_map<std::string, Def, NameHash>;

  // A bit per class of names held in a table, from the length and two characters: a lookup
  // whose bit is clear skips hashing the name for that table.  Bits are never cleared for a
  // single removal; a set bit only means "search".
  class NameFilter
  {
  public:
    void Add(const std::string& name) { this->Bits[Slot(name) >> 6] |= Bit(name); }
    bool MayHold(const std::string& name) const
    {
      return (this->Bits[Slot(name) >> 6] & Bit(name)) != 0;
    }
    void Clear() { *this = NameFilter(); }

  private:
    static std::size_t Slot(const std::string& name)
    {
      std::size_t const n = name.size();
      if (n == 0) {
        return 0;
      }
      std::size_t h = n * 131 + static_cast<unsigned char>(name[n - 1]);
      return (h * 31 + static_cast<unsigned char>(name[n / 2])) & 255;
    }
    static unsigned long long Bit(const std::string& name) { return 1ull << (Slot(name) & 63); }

    unsigned long long Bits[4] = { 0, 0, 0, 0 };
  };

  // A table no scope changes any more, read below a root scope's own one.  A closure shares
  // the frozen tables of its source instead of copying every variable of the parent
  // directory; both sides then write only to their own tables.
  struct Frozen
  {
    MapType Map;
    NameFilter Names;
    std::shared_ptr<const Frozen> Below;
    std::size_t Depth = 1;
  };

  const Def& GetInternal(const std::string& name);
  const Def& FindFrozen(const std::string& name) const;
  void Freeze() const;
  const Def& SetInternal(const std::string& name, const Def& def);
  // The entry of the name in this scope's own table, made empty when missing.
  Def& Store(const std::string& name);
  void ClosureKeys(std::set<plsys::String>& defined, std::set<plsys::String>& hidden) const;

  plDefinitions* Up;
  // Mutable for Freeze: handing the table to a closure changes no visible value.
  mutable MapType Map;
  mutable NameFilter Names;
  mutable std::shared_ptr<const Frozen> Shared;
};

#endif
