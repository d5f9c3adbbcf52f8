// plDefinitions: a scope's own variables, the frozen tables a root scope shares with its
// closures, the lookup through the enclosing scopes, and the in-place append, which edits this
// scope's own entry (copying a frozen one first) instead of copying the whole value.
#include "plDefinitions.h"

#include <iterator>
#include <utility>

namespace {
// How many frozen tables a root scope reads through before they are merged into one: each
// costs a lookup for a name none of them holds.
const std::size_t MaxFrozenDepth = 8;
}

const plDefinitions::Def plDefinitions::NoDef;

plDefinitions::plDefinitions(plDefinitions* parent)
  : Up(parent)
{
}

plDefinitions::plDefinitions(ClosureTag, const plDefinitions* source)
  : Up(nullptr)
{
  if (!source) {
    return;
  }
  const plDefinitions* root = source;
  while (root->Up) {
    root = root->Up;
  }
  root->Freeze();
  this->Shared = root->Shared;
  // The scopes above the root are few and small: their entries, unset markers included (they
  // hide the shared ones), are copied, the nearest winning.
  for (const plDefinitions* s = source; s != root; s = s->Up) {
    for (auto const& entry : s->Map) {
      if (this->Map.emplace(entry.first, entry.second).second) {
        this->Names.Add(entry.first);
      }
    }
  }
}

void plDefinitions::Reset(plDefinitions* parent)
{
  this->Up = parent;
  this->Map.clear();
  this->Names.Clear();
  this->Shared.reset();
}

void plDefinitions::Freeze() const
{
  if (this->Map.empty()) {
    return;
  }
  auto frozen = std::make_shared<Frozen>();
  frozen->Depth = this->Shared ? this->Shared->Depth + 1 : 1;
  // Moved, not copied: the stored values stay where they are, so pointers handed out for
  // them stay valid.
  frozen->Map = std::move(this->Map);
  frozen->Names = this->Names;
  if (frozen->Depth <= MaxFrozenDepth) {
    frozen->Below = this->Shared;
  } else {
    frozen->Depth = 1;
    for (const Frozen* f = this->Shared.get(); f; f = f->Below.get()) {
      for (auto const& entry : f->Map) {
        if (frozen->Map.emplace(entry.first, entry.second).second) {
          frozen->Names.Add(entry.first);
        }
      }
    }
    // The merged table is the bottom one: nothing is left for a marker to hide.
    for (MapType::iterator i = frozen->Map.begin(); i != frozen->Map.end();) {
      i = i->second.Exists ? std::next(i) : frozen->Map.erase(i);
    }
  }
  this->Map.clear();
  this->Names.Clear();
  this->Shared = std::move(frozen);
}

const plDefinitions::Def& plDefinitions::FindFrozen(const std::string& key) const
{
  for (const Frozen* f = this->Shared.get(); f; f = f->Below.get()) {
    if (!f->Names.MayHold(key)) {
      continue;
    }
    MapType::const_iterator i = f->Map.find(key);
    if (i != f->Map.end()) {
      return i->second;
    }
  }
  return NoDef;
}

const plDefinitions::Def& plDefinitions::GetInternal(const std::string& key)
{
  // Find the nearest scope that answers; a chain without an answer ends at the root, which
  // answers from its frozen tables, or NoDef, without storing anything.
  plDefinitions* answering = this;
  const Def* found = &NoDef;
  for (;;) {
    if (answering->Names.MayHold(key)) {
      MapType::const_iterator i = answering->Map.find(key);
      if (i != answering->Map.end()) {
        found = &i->second;
        break;
      }
    }
    if (!answering->Up) {
      found = &answering->FindFrozen(key);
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
    s->Names.Add(key);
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
  if (this->Up || this->Shared || def.Exists) {
    Def& stored = this->Store(key);
    stored = def;
    return stored;
  }
  // A root scope without frozen tables has nothing to hide, so an unset there simply forgets
  // the name.
  MapType::iterator i = this->Map.find(key);
  if (i != this->Map.end()) {
    this->Map.erase(i);
  }
  return NoDef;
}

plDefinitions::Def& plDefinitions::Store(const std::string& key)
{
  this->Names.Add(key);
  return this->Map[key];
}

const char* plDefinitions::Set(const std::string& name, const char* value)
{
  if (value) {
    // Assigned in place: most sets replace a value of the same scope.
    Def& stored = this->Store(name);
    stored.Value.assign(value);
    stored.Exists = true;
    stored.Items.reset();
    return stored.Value.c_str();
  }
  this->SetInternal(name, Def(nullptr));
  return nullptr;
}

std::set<plsys::String> plDefinitions::LocalKeys() const
{
  // A root scope's frozen tables are its own variables too.
  if (!this->Up) {
    return this->ClosureKeys();
  }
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
  auto add = [&defined, &hidden](const MapType& map) {
    for (auto const& entry : map) {
      if (defined.find(entry.first) != defined.end() || hidden.find(entry.first) != hidden.end()) {
        continue;
      }
      if (entry.second.Exists) {
        defined.insert(entry.first);
      } else {
        hidden.insert(entry.first);
      }
    }
  };
  const plDefinitions* root = this;
  for (const plDefinitions* s = this; s; s = s->Up) {
    add(s->Map);
    root = s;
  }
  for (const Frozen* f = root->Shared.get(); f; f = f->Below.get()) {
    add(f->Map);
  }
}

const char* plDefinitions::Append(const std::string& name, const std::string& text)
{
  const Def& def = this->GetInternal(name);
  if (&def == &NoDef || !def.Exists) {
    return nullptr;
  }
  // GetInternal answers with an entry of this scope's own map whenever the name is set, so
  // editing it changes this scope only, as a Set here would; only a root scope may answer
  // from a frozen table, which is copied into its own first.
  Def* own = &const_cast<Def&>(def);
  if (!this->Up && this->Shared) {
    own = &this->Store(name);
    if (own != &def) {
      *own = def;
    }
  }
  own->Value.append(text);
  // Items shared with another entry or a reader stay as they are, for those.
  if (own->Items && (own->Items.use_count() != 1 || !own->Items->Extend(text))) {
    own->Items.reset();
  }
  return own->Value.c_str();
}

std::shared_ptr<const plListItems> plDefinitions::GetItems(const std::string& name,
                                                           const char* value)
{
  const Def& def = this->GetInternal(name);
  if (!def.Exists || def.Value.c_str() != value) {
    return nullptr;
  }
  if (!def.Items) {
    def.Items = std::make_shared<plListItems>(def.Value);
  }
  return def.Items;
}
