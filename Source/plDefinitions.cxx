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

const plDefinitions::Def& plDefinitions::GetInternal(const char* name)
{
  std::string_view const key(name);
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
  // Map nodes are stable, so `found` survives the insertions into other scopes.
  const Def* stored = nullptr;
  for (plDefinitions* s = this; s != answering; s = s->Up) {
    const Def& copy = s->Map.emplace(plsys::String(key), *found).first->second;
    if (!stored) {
      stored = &copy;
    }
  }
  return *stored;
}

const char* plDefinitions::Get(const char* name)
{
  const Def& def = this->GetInternal(name);
  return def.Exists ? def.Value.c_str() : nullptr;
}

const plDefinitions::Def& plDefinitions::SetInternal(const char* name, const Def& def)
{
  std::string_view const key(name);
  if (this->Up || def.Exists) {
    MapType::iterator i = this->Map.lower_bound(key);
    if (i != this->Map.end() && std::string_view(i->first) == key) {
      i->second = def;
    } else {
      i = this->Map.emplace_hint(i, plsys::String(key), def);
    }
    return i->second;
  }
  // A root scope has nothing to hide, so an unset there simply forgets the name.
  MapType::iterator i = this->Map.find(key);
  if (i != this->Map.end()) {
    this->Map.erase(i);
  }
  return NoDef;
}

const char* plDefinitions::Set(const char* name, const char* value)
{
  const Def& def = this->SetInternal(name, Def(value));
  return def.Exists ? def.Value.c_str() : nullptr;
}

std::set<plsys::String> plDefinitions::LocalKeys() const
{
  std::set<plsys::String> keys;
  for (auto const& entry : this->Map) {
    if (entry.second.Exists) {
      keys.emplace_hint(keys.end(), entry.first);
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
