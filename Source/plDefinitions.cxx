#include "plDefinitions.h"

const plDefinitions::Def plDefinitions::NoDef;

plDefinitions::plDefinitions(plDefinitions* parent)
  : Up(parent)
{
}

plDefinitions::plDefinitions(ClosureTag, const plDefinitions* source)
  : Up(nullptr)
{
  std::set<plsys::String> hidden;
  this->ClosureImpl(hidden, source);
}

void plDefinitions::Reset(plDefinitions* parent)
{
  this->Up = parent;
  this->Map.clear();
}

const plDefinitions::Def& plDefinitions::GetInternal(const std::string& key)
{
  // Find the nearest scope that answers; a chain without an answer ends at the root, which
  // answers NoDef without storing anything.
  plDefinitions* answering = this;
  const Def* found = &NoDef;
  for (;;) {
    MapType::const_iterator i = answering->Map.find(key);
    if (i != answering->Map.end()) {
      found = &i->second;
      break;
    }
    if (!answering->Up) {
      break;
    }
    answering = answering->Up;
  }
  if (answering == this) {
    return *found;
  }
  // Every scope passed on the way had no entry for the name: pin the answer in each of them.
  // Hash map nodes are stable, so `found` survives the insertions into other scopes.
  const Def* stored = nullptr;
  for (plDefinitions* s = this; s != answering; s = s->Up) {
    const Def& copy = s->Map.emplace(key, *found).first->second;
    if (!stored) {
      stored = &copy;
    }
  }
  return *stored;
}

const char* plDefinitions::Get(const std::string& name)
{
  const Def& def = this->GetInternal(name);
  return def.Exists ? def.Value.c_str() : nullptr;
}

const plDefinitions::Def& plDefinitions::SetInternal(const std::string& key, const Def& def)
{
  if (this->Up || def.Exists) {
    Def& stored = this->Map[key];
    stored = def;
    return stored;
  }
  // A root scope has nothing to hide, so an unset there simply forgets the name.
  MapType::iterator i = this->Map.find(key);
  if (i != this->Map.end()) {
    this->Map.erase(i);
  }
  return NoDef;
}

const char* plDefinitions::Set(const std::string& name, const char* value)
{
  if (value) {
    // Assigned in place: most sets replace a value of the same scope.
    Def& stored = this->Map[name];
    stored.Value.assign(value);
    stored.Exists = true;
    return stored.Value.c_str();
  }
  this->SetInternal(name, Def(nullptr));
  return nullptr;
}

std::set<plsys::String> plDefinitions::LocalKeys() const
{
  std::set<plsys::String> keys;
  for (auto const& entry : this->Map) {
    if (entry.second.Exists) {
      keys.insert(entry.first);
    }
  }
  return keys;
}

plDefinitions plDefinitions::Closure() const
{
  return plDefinitions(ClosureTag(), this);
}

void plDefinitions::ClosureImpl(std::set<plsys::String>& hidden, const plDefinitions* source)
{
  // A scope without parent (a directory's own) flattens to itself, as a root keeps no unset
  // markers: copying the table whole costs a fraction of re-inserting it name by name, and
  // each new subdirectory starts from such a copy.
  if (source && !source->Up && this->Map.empty()) {
    this->Map = source->Map;
    return;
  }
  for (const plDefinitions* s = source; s; s = s->Up) {
    for (auto const& entry : s->Map) {
      if (this->Map.find(entry.first) != this->Map.end() ||
          hidden.find(entry.first) != hidden.end()) {
        continue;
      }
      if (entry.second.Exists) {
        this->Map.emplace(entry.first, entry.second);
      } else {
        hidden.insert(entry.first);
      }
    }
  }
}

std::set<plsys::String> plDefinitions::ClosureKeys() const
{
  std::set<plsys::String> defined;
  std::set<plsys::String> hidden;
  this->ClosureKeys(defined, hidden);
  return defined;
}

void plDefinitions::ClosureKeys(std::set<plsys::String>& defined,
                                std::set<plsys::String>& hidden) const
{
  for (const plDefinitions* s = this; s; s = s->Up) {
    for (auto const& entry : s->Map) {
      if (defined.find(entry.first) != defined.end() || hidden.find(entry.first) != hidden.end()) {
        continue;
      }
      if (entry.second.Exists) {
        defined.insert(entry.first);
      } else {
        hidden.insert(entry.first);
      }
    }
  }
}
