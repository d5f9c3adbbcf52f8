// plVariableTable: the variables one scope stores itself, by name, found through an open
// hash index.  Entries never move, so the text of a value stays where it is while other names
// come and go; a cleared table keeps its storage, so that the next function call's scope binds
// its arguments without allocating.  A scope owns its table; a table owns its entries.
#ifndef plVariableTable_h
#define plVariableTable_h

#include "plListItems.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class plVariableTable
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

  // Names are short words of capitals and underscores: mixing eight bytes at a time, and the
  // last few bytes in two overlapping reads, costs less than the library's general hash.  A
  // lookup through several tables hashes once.
  static std::size_t Hash(const std::string& name)
  {
    const unsigned long long m = 0xff51afd7ed558ccdull;
    const char* p = name.data();
    std::size_t n = name.size();
    // Mixed on its own, so that the length never cancels against the bytes.
    unsigned long long h = (0x9e3779b97f4a7c15ull ^ n) * m;
    for (; n >= 8; n -= 8, p += 8) {
      h = (h ^ Load(p, 8)) * m;
      h ^= h >> 32;
    }
    if (n >= 4) {
      h = (h ^ (Load(p, 4) | Load(p + n - 4, 4) << 32)) * m;
    } else if (n > 0) {
      h = (h ^ (Byte(p[0]) | Byte(p[n / 2]) << 8 | Byte(p[n - 1]) << 16)) * m;
    } else {
      h *= m;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  plVariableTable() = default;
  plVariableTable(const plVariableTable& other);
  plVariableTable& operator=(const plVariableTable& other);
  // A table moved from is empty.
  plVariableTable(plVariableTable&& other) noexcept;
  plVariableTable& operator=(plVariableTable&& other) noexcept;

  // `hash` is Hash(name).
  const Def* Find(const std::string& name, std::size_t hash) const
  {
    if (this->Live == 0) {
      return nullptr;
    }
    Slot const s = this->Slots[this->Probe(name, hash)];
    return s ? &this->Entries[PositionOf(s)]->Value : nullptr;
  }
  Def* Find(const std::string& name, std::size_t hash)
  {
    return const_cast<Def*>(static_cast<const plVariableTable*>(this)->Find(name, hash));
  }
  // The entry of the name, made as an unset marker when missing.
  Def& Store(const std::string& name, std::size_t hash);
  void Erase(const std::string& name, std::size_t hash);
  template<typename Predicate>
  void EraseIf(Predicate drop);
  // Forgets every name, keeping storage for the next use.
  void Clear();

  std::size_t Size() const { return this->Live; }
  bool Empty() const { return this->Live == 0; }

  // Calls visit(name, def) for each entry, in no particular order.
  template<typename Visit>
  void ForEach(Visit visit) const;

private:
  struct Entry
  {
    std::string Name;
    std::size_t Hash = 0;
    Def Value;
  };

  static unsigned long long Load(const char* p, std::size_t bytes)
  {
    unsigned long long k = 0;
    std::memcpy(&k, p, bytes);
    return k;
  }
  static unsigned long long Byte(char c) { return static_cast<unsigned char>(c); }
  // a == b; short names, the rule, are compared in a few overlapping reads.
  static bool SameName(const std::string& a, const std::string& b)
  {
    std::size_t const n = a.size();
    if (n != b.size()) {
      return false;
    }
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8 && n <= 16) {
      return Load(p, 8) == Load(q, 8) && Load(p + n - 8, 8) == Load(q + n - 8, 8);
    }
    if (n >= 4 && n < 8) {
      return Load(p, 4) == Load(q, 4) && Load(p + n - 4, 4) == Load(q + n - 4, 4);
    }
    if (n < 4) {
      return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
    }
    return std::memcmp(p, q, n) == 0;
  }

  // A slot of the index: zero when empty, else the entry's position plus one in the low half
  // and the high half of its hash above, so that most mismatches need not visit the entry.
  using Slot = std::uint64_t;
  static Slot MakeSlot(std::size_t position, std::size_t hash)
  {
    return (static_cast<Slot>(hash >> 32) << 32) | static_cast<Slot>(position + 1);
  }
  static std::size_t PositionOf(Slot slot) { return static_cast<std::uint32_t>(slot) - 1; }
  static bool SameHigh(Slot slot, std::size_t hash)
  {
    return (slot >> 32) == static_cast<Slot>(hash >> 32);
  }

  // The index of the slot that holds the name, or of the empty slot where it would go.
  std::size_t Probe(const std::string& name, std::size_t hash) const
  {
    std::size_t const mask = this->Slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot const s = this->Slots[i];
      if (s == 0) {
        return i;
      }
      if (SameHigh(s, hash)) {
        Entry const& e = *this->Entries[PositionOf(s)];
        if (e.Hash == hash && SameName(e.Name, name)) {
          return i;
        }
      }
    }
  }
  // The index of the slot that points at the entry at `position`.
  std::size_t SlotOf(std::size_t position) const;
  void Grow();
  void EraseAt(std::size_t slot);

  // Live entries first; those past Live are spares kept for reuse.
  std::vector<std::unique_ptr<Entry>> Entries;
  std::size_t Live = 0;
  // A power of two in size, at most half full; empty until the first store.
  std::vector<Slot> Slots;
};

template<typename Predicate>
void plVariableTable::EraseIf(Predicate drop)
{
  // Downwards: the entry an erase moves into place has been looked at already.
  for (std::size_t i = this->Live; i-- > 0;) {
    Entry const& e = *this->Entries[i];
    if (drop(e.Name, e.Value)) {
      this->EraseAt(this->SlotOf(i));
    }
  }
}

template<typename Visit>
void plVariableTable::ForEach(Visit visit) const
{
  for (std::size_t i = 0; i < this->Live; ++i) {
    visit(this->Entries[i]->Name, this->Entries[i]->Value);
  }
}

#endif
