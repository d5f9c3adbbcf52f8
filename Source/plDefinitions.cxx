// plDefinitions: a scope's own variables, the frozen tables a root scope shares with its
// closures, the lookup through the enclosing scopes, and the in-place append, which edits this
// scope's own entry (copying a frozen one first) instead of copying the whole value.
#include "plDefinitions.h"

#include <cstring>
#include <functional>
#include <utility>

namespace {
// How many frozen tables a root scope reads through before they are merged into one: each
// costs a lookup for a name none of them holds.
const std::size_t MaxFrozenDepth = 8;

// to = value, in the buffer `to` has.  Appending to a cleared string costs less than the
// general assignment, which is left to a value inside `to` itself.
void AssignText(std::string& to, const char* value)
{
  std::size_t const n = std::strlen(value);
  const char* const buffer = to.data();
  std::less<const char*> const before;
  if (before(value + n, buffer) || before(buffer + to.capacity(), value)) {
    to.clear();
    to.append(value, n);
  } else {
    to.assign(value, n);
  }
}
}

const plDefinitions::Def plDefinitions::NoDef;

plDefinitions::plDefinitions(plDefinitions* parent)
  : Up(parent)
{
}

plDefinitions::plDefinitions(plDefinitions* parent, plVariableTable storage)
  : Up(parent)
  , Map(std::move(storage))
{
  if (!this->Map.Empty()) {
    this->Map.Clear();
  }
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
    s->Map.ForEach([this](const std::string& name, const Def& def) {
      std::size_t const hash = plVariableTable::Hash(name);
      if (!this->Map.Find(name, hash)) {
        this->Map.Store(name, hash) = def;
      }
    });
  }
}

void plDefinitions::Reset(plDefinitions* parent)
{
  this->Up = parent;
  this->Map.Clear();
  this->Shared.reset();
}

plVariableTable plDefinitions::ReleaseStorage()
{
  this->Map.Clear();
  return std::move(this->Map);
}

void plDefinitions::Freeze() const
{
  if (this->Map.Empty()) {
    return;
  }
  auto frozen = std::make_shared<Frozen>();
  frozen->Depth = this->Shared ? this->Shared->Depth + 1 : 1;
  // Moved, not copied: the stored values stay where they are, so pointers handed out for
  // them stay valid.
  frozen->Map = std::move(this->Map);
  if (frozen->Depth <= MaxFrozenDepth) {
    frozen->Below = this->Shared;
  } else {
    frozen->Depth = 1;
    plVariableTable& merged = frozen->Map;
    for (const Frozen* f = this->Shared.get(); f; f = f->Below.get()) {
      f->Map.ForEach([&merged](const std::string& name, const Def& def) {
        std::size_t const hash = plVariableTable::Hash(name);
        if (!merged.Find(name, hash)) {
          merged.Store(name, hash) = def;
        }
      });
    }
    // The merged table is the bottom one: nothing is left for a marker to hide.
    merged.EraseIf([](const std::string&, const Def& def) { return !def.Exists; });
  }
  this->Shared = std::move(frozen);
}

const plDefinitions::Def& plDefinitions::FindFrozen(const std::string& key, std::size_t hash) const
{
  for (const Frozen* f = this->Shared.get(); f; f = f->Below.get()) {
    if (const Def* def = f->Map.Find(key, hash)) {
      return *def;
    }
  }
  return NoDef;
}

const plDefinitions::Def& plDefinitions::Resolve(const std::string& key, std::size_t hash)
{
  // A root answers from its frozen tables, or NoDef, without storing anything.
  if (!this->Up) {
    return this->Shared ? this->FindFrozen(key, hash) : NoDef;
  }
  // Find the nearest enclosing scope that answers; a chain without an answer ends at the root.
  plDefinitions* answering = this->Up;
  const Def* found = &NoDef;
  for (;;) {
    if (const Def* def = answering->Map.Find(key, hash)) {
      found = def;
      break;
    }
    if (!answering->Up) {
      found = &answering->FindFrozen(key, hash);
      break;
    }
    answering = answering->Up;
  }
  // Every scope passed on the way had no entry for the name: pin the answer in each of them.
  // Table entries never move, so `found` survives the insertions into other scopes.
  const Def* stored = nullptr;
  for (plDefinitions* s = this; s != answering; s = s->Up) {
    Def& copy = s->Map.Store(key, hash);
    copy = *found;
    if (!stored) {
      stored = &copy;
    }
  }
  return *stored;
}

const char* plDefinitions::Set(const std::string& name, const char* value)
{
  std::size_t const hash = plVariableTable::Hash(name);
  if (value) {
    // Assigned in place: most sets replace a value of the same scope.
    Def& stored = this->Map.Store(name, hash);
    AssignText(stored.Value, value);
    stored.Exists = true;
    stored.Items.reset();
    return stored.Value.c_str();
  }
  if (this->Up || this->Shared) {
    this->Map.Store(name, hash) = Def();
  } else {
    // A root scope without frozen tables has nothing to hide, so an unset there simply
    // forgets the name.
    this->Map.Erase(name, hash);
  }
  return nullptr;
}

std::set<plsys::String> plDefinitions::LocalKeys() const
{
  // A root scope's frozen tables are its own variables too.
  if (!this->Up) {
    return this->ClosureKeys();
  }
  std::set<plsys::String> keys;
  this->Map.ForEach([&keys](const std::string& name, const Def& def) {
    if (def.Exists) {
      keys.insert(name);
    }
  });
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
  auto add = [&defined, &hidden](const std::string& name, const Def& def) {
    if (defined.find(name) != defined.end() || hidden.find(name) != hidden.end()) {
      return;
    }
    if (def.Exists) {
      defined.insert(name);
    } else {
      hidden.insert(name);
    }
  };
  const plDefinitions* root = this;
  for (const plDefinitions* s = this; s; s = s->Up) {
    s->Map.ForEach(add);
    root = s;
  }
  for (const Frozen* f = root->Shared.get(); f; f = f->Below.get()) {
    f->Map.ForEach(add);
  }
}

const char* plDefinitions::Append(const std::string& name, const std::string& text)
{
  std::size_t const hash = plVariableTable::Hash(name);
  const Def& def = this->GetInternal(name, hash);
  if (&def == &NoDef || !def.Exists) {
    return nullptr;
  }
  // GetInternal answers with an entry of this scope's own table whenever the name is set, so
  // editing it changes this scope only, as a Set here would; only a root scope may answer
  // from a frozen table, which is copied into its own first.
  Def* own = &const_cast<Def&>(def);
  if (!this->Up && this->Shared) {
    own = &this->Map.Store(name, hash);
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
  const Def& def = this->GetInternal(name, plVariableTable::Hash(name));
  if (!def.Exists || def.Value.c_str() != value) {
    return nullptr;
  }
  if (!def.Items) {
    def.Items = std::make_shared<plListItems>(def.Value);
  }
  return def.Items;
}
