// plVariableTable: the entries, their index by linear probing (erasing shifts the slots after
// a gap back, so lookups need no tombstones), and the storage a cleared table keeps.
#include "plVariableTable.h"

#include <algorithm>
#include <utility>

namespace {
// What a cleared table keeps for its next use: enough for the arguments and locals of a
// function call; a scope that held many names gives most of them back.
const std::size_t KeptEntries = 64;
const std::size_t KeptSlots = 256;
const std::size_t KeptValueCapacity = 1024;
const std::size_t FirstSlots = 16;
}

plVariableTable::plVariableTable(const plVariableTable& other)
  : Live(other.Live)
  , Slots(other.Slots)
{
  this->Entries.reserve(other.Live);
  for (std::size_t i = 0; i < other.Live; ++i) {
    this->Entries.push_back(std::make_unique<Entry>(*other.Entries[i]));
  }
}

plVariableTable& plVariableTable::operator=(const plVariableTable& other)
{
  if (this != &other) {
    plVariableTable copy(other);
    *this = std::move(copy);
  }
  return *this;
}

plVariableTable::plVariableTable(plVariableTable&& other) noexcept
  : Entries(std::move(other.Entries))
  , Live(std::exchange(other.Live, 0))
  , Slots(std::move(other.Slots))
{
  other.Entries.clear();
  other.Slots.clear();
}

plVariableTable& plVariableTable::operator=(plVariableTable&& other) noexcept
{
  if (this != &other) {
    this->Entries = std::move(other.Entries);
    this->Live = std::exchange(other.Live, 0);
    this->Slots = std::move(other.Slots);
    other.Entries.clear();
    other.Slots.clear();
  }
  return *this;
}

std::size_t plVariableTable::SlotOf(std::size_t position) const
{
  std::size_t const mask = this->Slots.size() - 1;
  std::size_t i = this->Entries[position]->Hash & mask;
  while (PositionOf(this->Slots[i]) != position) {
    i = (i + 1) & mask;
  }
  return i;
}

void plVariableTable::Grow()
{
  std::size_t const size = std::max(FirstSlots, this->Slots.size() * 2);
  this->Slots.assign(size, 0);
  std::size_t const mask = size - 1;
  for (std::size_t p = 0; p < this->Live; ++p) {
    std::size_t const hash = this->Entries[p]->Hash;
    std::size_t i = hash & mask;
    while (this->Slots[i] != 0) {
      i = (i + 1) & mask;
    }
    this->Slots[i] = MakeSlot(p, hash);
  }
}

plVariableTable::Def& plVariableTable::Store(const std::string& name, std::size_t hash)
{
  if ((this->Live + 1) * 2 > this->Slots.size()) {
    this->Grow();
  }
  std::size_t const i = this->Probe(name, hash);
  if (this->Slots[i] != 0) {
    return this->Entries[PositionOf(this->Slots[i])]->Value;
  }
  if (this->Live == this->Entries.size()) {
    this->Entries.push_back(std::make_unique<Entry>());
  }
  Entry& e = *this->Entries[this->Live];
  // A spare often had this very name: a scope of the same function call before.
  if (!SameName(e.Name, name)) {
    e.Name.assign(name);
  }
  e.Hash = hash;
  // A spare's text keeps its buffer for the value about to be stored.
  e.Value.Value.clear();
  e.Value.Exists = false;
  e.Value.Items.reset();
  this->Slots[i] = MakeSlot(this->Live, hash);
  ++this->Live;
  return e.Value;
}

void plVariableTable::Erase(const std::string& name, std::size_t hash)
{
  if (this->Live == 0) {
    return;
  }
  std::size_t const i = this->Probe(name, hash);
  if (this->Slots[i] != 0) {
    this->EraseAt(i);
  }
}

void plVariableTable::EraseAt(std::size_t slot)
{
  std::size_t const position = PositionOf(this->Slots[slot]);
  std::size_t const mask = this->Slots.size() - 1;
  // Close the gap: a later slot of the run moves into it unless its home lies after the gap.
  std::size_t gap = slot;
  this->Slots[gap] = 0;
  for (std::size_t j = (gap + 1) & mask; this->Slots[j] != 0; j = (j + 1) & mask) {
    std::size_t const home = this->Entries[PositionOf(this->Slots[j])]->Hash & mask;
    if (((j - home) & mask) >= ((j - gap) & mask)) {
      this->Slots[gap] = this->Slots[j];
      this->Slots[j] = 0;
      gap = j;
    }
  }
  // The last live entry takes the freed position; only the pointers move, not the entries.
  std::size_t const last = this->Live - 1;
  if (position != last) {
    this->Slots[this->SlotOf(last)] = MakeSlot(position, this->Entries[last]->Hash);
    std::swap(this->Entries[position], this->Entries[last]);
  }
  this->Entries[last]->Value = Def();
  this->Live = last;
}

void plVariableTable::Clear()
{
  for (std::size_t i = 0; i < this->Live; ++i) {
    Def& def = this->Entries[i]->Value;
    def.Items.reset();
    if (def.Value.capacity() > KeptValueCapacity) {
      std::string().swap(def.Value);
    }
  }
  this->Live = 0;
  if (this->Entries.size() > KeptEntries) {
    this->Entries.resize(KeptEntries);
  }
  if (this->Slots.size() > KeptSlots) {
    std::vector<Slot>().swap(this->Slots);
  } else {
    std::fill(this->Slots.begin(), this->Slots.end(), 0);
  }
}
