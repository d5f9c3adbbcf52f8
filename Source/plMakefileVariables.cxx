// Variables, variable scopes and the cache bridge of plMakefile.
#include "plMakefile.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plLocalGenerator.h"
#include "plSystemTools.h"
#include "plVariableWatch.h"
#include "plon.h"

// ---- Name sets per scope -------------------------------------------------------------------

bool plMakefile::ScopedNameSet::Contains(const std::string& name) const
{
  // Searches from the innermost level outwards, and the first entry found decides, even when it is
  // false. With X true in level 0 and false in level 1, X is not contained until level 1 is
  // closed.
  for (auto level = this->Levels.rbegin(); level != this->Levels.rend(); ++level) {
    auto i = level->find(name);
    if (i != level->end()) {
      return i->second;
    }
  }
  return false;
}

void plMakefile::ScopedNameSet::Erase(const std::string& name)
{
  // With a single level the entry can really go. With more, the name may come from a level below
  // that must stay unchanged, so a false entry hides it here; a name that is not visible gets no
  // entry.
  if (this->Levels.size() == 1) {
    this->Levels.back().erase(name);
  } else if (this->Contains(name)) {
    this->Levels.back()[name] = false;
  }
}

// Closes the innermost level and carries its additions into the one below, leaving out the names
// in `except`, which belong to the closing scope itself. The bottom level stays, since the other
// methods rely on Levels.back().
void plMakefile::ScopedNameSet::Pop(const std::set<plsys::String>& except)
{
  if (this->Levels.size() < 2) {
    return;
  }
  if (this->Levels.back().empty()) {
    this->Levels.pop_back();
    return;
  }
  // Moved out first, because pop_back destroys the level.
  std::unordered_map<std::string, bool> top = std::move(this->Levels.back());
  this->Levels.pop_back();
  // Names inherited from below are already in the new top; a name hidden in the closed level
  // stays in the new top, as only additions are carried down.
  for (auto const& entry : top) {
    // With A true, B false and C true in the closed level and C in `except`, A alone is carried
    // down.
    if (entry.second && except.find(plsys::String(entry.first)) == except.end()) {
      this->Levels.back()[entry.first] = true;
    }
  }
}

std::set<std::string> plMakefile::ScopedNameSet::Flatten() const
{
  std::set<std::string> names;
  std::set<std::string> decided;
  for (auto level = this->Levels.rbegin(); level != this->Levels.rend(); ++level) {
    for (auto const& entry : *level) {
      // A name enters `decided` at the innermost level that mentions it, hidden or not, so a true
      // entry further out cannot bring a hidden name back.
      if (decided.insert(entry.first).second && entry.second) {
        names.insert(entry.first);
      }
    }
  }
  return names;
}

// Replaces the whole stack by one level, so the earlier nesting is lost and Pop does nothing until
// the next Push.
void plMakefile::ScopedNameSet::Assign(const std::set<std::string>& names)
{
  this->Levels.clear();
  this->Levels.emplace_back();
  for (std::string const& n : names) {
    this->Levels.back()[n] = true;
  }
}

// ---- Reading ---------------------------------------------------------------------------------

std::unordered_set<std::string>* plMakefile::DefinitionReadLog = nullptr;

// Looks in the variable scopes first and in the cache second, so a normal variable covers a cache
// entry of the same name. Returns null when neither has it. The pointer refers to stored text:
// copy it before anything that may change the variable. Without a driver there is neither cache
// nor watch, and the scope's answer is final.
const char* plMakefile::GetDefinition(const std::string& name) const
{
  // Logged before the lookup, so names that turn out to be unset are recorded too.
  if (DefinitionReadLog) {
    DefinitionReadLog->insert(name);
  }
  if (this->WarnUnused) {
    this->Internal->UsedVariables.Insert(name);
  }
  plDefinitions& scope = this->Internal->VariableScopes.back();
  const char* def = scope.Get(name);
  plon* pl = this->GetPlonInstance();
  if (!pl) {
    return def;
  }
  plCacheManager* cm = pl->GetCacheManager();
  if (!def && cm) {
    def = cm->GetCacheValue(name.c_str());
  }
  // A read no watch can see needs neither the report nor the second lookup after it.
  plVariableWatch* vv = pl->GetVariableWatch();
  if (vv && vv->MayBeWatched(name)) {
    if (def) {
      vv->VariableAccessed(name, plVariableWatch::VARIABLE_READ_ACCESS, def, this);
    } else {
      // Kept as a string: this runs on every read of an unset name.
      static const std::string allowName = "PLON_ALLOW_UNKNOWN_VARIABLE_READ_ACCESS";
      // Read straight from the scope. Going through GetDefinition would report this name as well
      // and, if it were unset and watched, would call itself without end.
      const char* allow = scope.Get(allowName);
      vv->VariableAccessed(name,
                           plSystemTools::IsOn(allow)
                             ? plVariableWatch::ALLOWED_UNKNOWN_VARIABLE_READ_ACCESS
                             : plVariableWatch::UNKNOWN_VARIABLE_READ_ACCESS,
                           nullptr,
                           this);
    }
    // A watch may have changed the variable, which would leave `def` pointing at freed text.
    def = scope.Get(name);
    // Repeats the fallback of the first lookup, as the watch may also have removed the scope's
    // value.
    if (!def && cm) {
      def = cm->GetCacheValue(name.c_str());
    }
  }
  return def;
}

// Never returns null, so an unset variable and an empty one look the same to the caller.
const char* plMakefile::GetSafeDefinition(const std::string& name) const
{
  const char* def = this->GetDefinition(name);
  return def ? def : "";
}

// Reports a missing variable but still returns an empty string, so the caller carries on and needs
// no null check.
const char* plMakefile::GetRequiredDefinition(const std::string& name) const
{
  const char* def = this->GetDefinition(name);
  if (!def) {
    plSystemTools::Error("Error required internal Plon variable not set, plon may be not be "
                         "built correctly.\n",
                         "Missing variable is:\n",
                         name.c_str());
    return "";
  }
  return def;
}

// Tests for existence, not content: a variable set to an empty string counts as set here, while
// IsSet says no. The watch hears of the query just when the name is found in neither the scopes
// nor the cache.
bool plMakefile::IsDefinitionSet(const std::string& name) const
{
  if (DefinitionReadLog) {
    DefinitionReadLog->insert(name);
  }
  const char* def = this->Internal->VariableScopes.back().Get(name);
  if (this->TracksVariableNames()) {
    this->Internal->UsedVariables.Insert(name);
  }
  if (!def) {
    if (plCacheManager* cm = this->GetCacheManager()) {
      def = cm->GetCacheValue(name.c_str());
    }
  }
  if (!def) {
    if (plVariableWatch* vv = this->GetVariableWatch()) {
      vv->VariableAccessed(name, plVariableWatch::UNKNOWN_VARIABLE_DEFINED_ACCESS, nullptr, this);
    }
  }
  return def != nullptr;
}

bool plMakefile::IsOn(const std::string& name) const
{
  return plSystemTools::IsOn(this->GetDefinition(name));
}

// False for an unset variable, an empty one and one holding a not-found marker. Unlike IsOn, it
// makes no test for truth.
bool plMakefile::IsSet(const std::string& name) const
{
  const char* value = this->GetDefinition(name);
  return value && *value && !plSystemTools::IsNOTFOUND(value);
}

// The names pass through a set, so the result is sorted and a name held by both a scope and the
// cache appears once. ClosureKeys brings in the enclosing scopes; with `cacheOnly` they are left
// out.
std::vector<std::string> plMakefile::GetDefinitions(bool cacheOnly) const
{
  std::set<std::string> names;
  if (!cacheOnly) {
    for (plsys::String const& k : this->Internal->VariableScopes.back().ClosureKeys()) {
      names.insert(k);
    }
  }
  if (plCacheManager* cm = this->GetCacheManager()) {
    for (plCacheManager::CacheIterator it = cm->GetCacheIterator(); !it.IsAtEnd(); it.Next()) {
      names.insert(it.GetName());
    }
  }
  return std::vector<std::string>(names.begin(), names.end());
}

// ---- Writing ---------------------------------------------------------------------------------

void plMakefile::AddDefinition(const std::string& name, const char* value)
{
  // A null value leaves the variable as it was; unsetting takes RemoveDefinition.
  if (!value) {
    return;
  }
  // The stored copy: `value` may point at the text this call replaces.
  const char* stored = this->Internal->VariableScopes.back().Set(name, value);
  this->NoteVariableChanged("changing definition", name);
  plVariableWatch* vv = this->GetVariableWatch();
  if (vv && vv->MayBeWatched(name)) {
    vv->VariableAccessed(name, plVariableWatch::VARIABLE_MODIFIED_ACCESS, stored, this);
  }
}

void plMakefile::AddDefinition(const std::string& name, bool value)
{
  this->AddDefinition(name, value ? "ON" : "OFF");
}

// The null is stored in the current scope and enclosing scopes keep their values. A cache entry of
// the same name shows through again, so GetDefinition may still return a value afterwards. The
// watch is told even if the name was not set.
void plMakefile::RemoveDefinition(const std::string& name)
{
  this->Internal->VariableScopes.back().Set(name, nullptr);
  this->NoteVariableChanged("unsetting", name);
  if (plVariableWatch* vv = this->GetVariableWatch()) {
    vv->VariableAccessed(name, plVariableWatch::VARIABLE_REMOVED_ACCESS, nullptr, this);
  }
}

// `force` matters just for an entry that has a value but no type yet. There is no check for an
// entry that already has a type, so a caller that wants to keep one must test for it before
// calling.
void plMakefile::AddCacheDefinition(const std::string& name,
                                    const char* value,
                                    const char* doc,
                                    plCacheManager::CacheEntryType type,
                                    bool force)
{
  plCacheManager* cm = this->GetCacheManager();
  if (!cm) {
    // A directory without a driver has no cache.
    return;
  }
  // Kept apart from `val`, so that a null value reaches the cache as null and not as an empty
  // string.
  bool haveValue = value != nullptr;
  std::string val = value ? value : "";
  plCacheManager::CacheEntry* entry = cm->GetCacheEntry(name.c_str());
  if (entry && entry->Type == plCacheManager::UNINITIALIZED && entry->Initialized) {
    // A value given on the command line without a type wins over the script's default.
    if (!force) {
      val = entry->Value;
      haveValue = true;
    }
    // Relative paths typed by the user are meant from the current working directory, so list
    // elements are made absolute, except those that read as off. In /w, "lib;OFF" becomes
    // "/w/lib;OFF".
    if (type == plCacheManager::PATH || type == plCacheManager::FILEPATH) {
      std::vector<std::string> files;
      plSystemTools::ExpandListArgument(val, files);
      std::string joined;
      const char* sep = "";
      for (std::string const& f : files) {
        joined += sep;
        joined +=
          plSystemTools::IsOff(f.c_str()) ? f : plsys::SystemTools::CollapseFullPath(f.c_str());
        sep = ";";
      }
      cm->AddCacheEntry(name.c_str(), joined.c_str(), doc, type);
      // Read back so that the final AddCacheEntry passes on the text the cache holds, with the
      // joined list as fallback.
      const char* stored = cm->GetCacheValue(name.c_str());
      val = stored ? stored : joined;
      haveValue = true;
    }
  }
  cm->AddCacheEntry(name.c_str(), haveValue ? val.c_str() : nullptr, doc, type);
  // Inside this scope the cache value is seen from now on; enclosing scopes keep theirs.
  this->Internal->VariableScopes.back().Set(name, nullptr);
}

// Variables in the scopes are untouched, so a normal variable of this name stays visible.
void plMakefile::RemoveCacheDefinition(const std::string& name)
{
  if (plCacheManager* cm = this->GetCacheManager()) {
    cm->RemoveCacheEntry(name.c_str());
  }
}

// ---- Used and initialized names ------------------------------------------------------------

void plMakefile::MarkVariableAsUsed(const std::string& name)
{
  if (this->TracksVariableNames()) {
    this->Internal->UsedVariables.Insert(name);
  }
}

// Says whether the used and initialized sets need keeping, which spares most runs the cost on
// variable changes. A directory without a driver has no settings to ask and tracks.
bool plMakefile::TracksVariableNames() const
{
  plon* pl = this->GetPlonInstance();
  return !pl || this->WarnUnused || pl->GetWarnUnused() || pl->GetWarnUninitialized();
}

// A change ends the life of the old value, which is the moment to ask whether it was read. Setting
// X twice with no read between reports X at the second set; with a read between, nothing is
// reported.
void plMakefile::NoteVariableChanged(const char* reason, const std::string& name)
{
  if (!this->TracksVariableNames()) {
    return;
  }
  // The first assignment has no earlier value to judge. The check must precede Erase, which drops
  // the used mark so that the new value starts as unread.
  if (this->Internal->InitializedVariables.Contains(name)) {
    this->CheckForUnused(reason, name);
    this->Internal->UsedVariables.Erase(name);
  }
  this->Internal->InitializedVariables.Insert(name);
}

// Meaningful while names are tracked: otherwise NoteVariableChanged records nothing, and a
// variable that is set can still give false here.
bool plMakefile::VariableInitialized(const std::string& name) const
{
  return this->Internal->InitializedVariables.Contains(name);
}

bool plMakefile::VariableUsed(const std::string& name) const
{
  return this->Internal->UsedVariables.Contains(name);
}

// Does nothing unless unused warnings are on, the name has no used mark and there is a driver to
// issue the message.
void plMakefile::CheckForUnused(const char* reason, const std::string& name) const
{
  if (!this->WarnUnused || this->VariableUsed(name)) {
    return;
  }
  plon* pl = this->GetPlonInstance();
  if (!pl) {
    return;
  }
  plListFileContext lfc;
  if (!this->CallStack.empty()) {
    lfc = *this->CallStack.back().Context;
  } else {
    lfc.FilePath = this->plStartDirectory + "/PlonLists.txt";
    lfc.Line = 0;
  }
  std::string const& path = lfc.FilePath;
  // Scripts outside both trees (the modules directory) are exempt, and so are the files the
  // configure step generates in the build tree's working directory.
  std::string const filesDir = this->HomeOutputDirectory + "/PlonFiles";
  // With source /s and build tree /b, scripts in /s and /b are reported, while those in
  // /b/PlonFiles or /usr/share are not. CheckSystemVars lifts these exemptions.
  if (this->CheckSystemVars ||
      plsys::SystemTools::IsSubDirectory(path.c_str(), this->plHomeDirectory.c_str()) ||
      (plsys::SystemTools::IsSubDirectory(path.c_str(), this->HomeOutputDirectory.c_str()) &&
       !plsys::SystemTools::IsSubDirectory(path.c_str(), filesDir.c_str()))) {
    plListFileBacktrace bt;
    bt.push_back(lfc);
    pl->IssueMessage(
      plon::AUTHOR_WARNING, std::string("unused variable (") + reason + ") '" + name + "'", bt);
  }
}

void plMakefile::CheckForUnusedVariables() const
{
  if (!this->WarnUnused) {
    return;
  }
  // Covers the names of the innermost scope; those of enclosing scopes are not yet going away.
  for (plsys::String const& key : this->Internal->VariableScopes.back().LocalKeys()) {
    this->CheckForUnused("out of scope", key);
  }
}

// ---- Scopes ----------------------------------------------------------------------------------

void plMakefile::PushScope()
{
  // The new scope keeps this pointer to its parent. It stays valid because the scopes live in a
  // deque, where adding or removing at the end does not move the other elements.
  plDefinitions* parent = &this->Internal->VariableScopes.back();
  std::vector<plVariableTable>& spares = this->Internal->SpareScopeTables;
  if (spares.empty()) {
    this->Internal->VariableScopes.emplace_back(parent);
  } else {
    // Reuses the storage of a scope closed earlier. The table is moved from first, and its empty
    // shell then leaves the list.
    this->Internal->VariableScopes.emplace_back(parent, std::move(spares.back()));
    spares.pop_back();
  }
  // The two name sets gain a level with each variable scope, and PopScope closes all three
  // together; they must stay in step.
  this->Internal->InitializedVariables.Push();
  this->Internal->UsedVariables.Push();
}

// Closes the innermost scope. The order matters: its names are listed and checked while it and its
// used marks still exist, then its storage is saved, and the levels are popped last.
void plMakefile::PopScope()
{
  if (this->Internal->VariableScopes.size() < 2) {
    // The directory's own scope is never closed.
    return;
  }
  // The closing scope's names matter only to the name tracking; most runs track none, and a
  // function call then need not list its variables.
  std::set<plsys::String> locals;
  // The sets are tested too, because names can be tracked without WarnUnused, and Pop then needs
  // the local names.
  if (this->WarnUnused || !this->Internal->InitializedVariables.TopEmpty() ||
      !this->Internal->UsedVariables.TopEmpty()) {
    locals = this->Internal->VariableScopes.back().LocalKeys();
  }
  if (this->WarnUnused) {
    for (plsys::String const& name : locals) {
      if (!this->VariableUsed(name)) {
        this->CheckForUnused("out of scope", name);
      }
    }
  }
  // Must run before pop_back, which destroys the scope; PushScope takes the table up again.
  this->Internal->SpareScopeTables.push_back(
    this->Internal->VariableScopes.back().ReleaseStorage());
  this->Internal->VariableScopes.pop_back();
  // Marks for the scope's own variables end here, while marks for outer ones are carried down. A
  // function that reads an outer X thus leaves X marked as used for its caller.
  this->Internal->InitializedVariables.Pop(locals);
  this->Internal->UsedVariables.Pop(locals);
}

// Sets or, with a null value, unsets a variable one level up: in the enclosing scope if there is
// one, else in the parent directory. The top directory's own scope has neither and gets a warning.
// An empty name is ignored.
void plMakefile::RaiseScope(const std::string& var, const char* value)
{
  if (var.empty()) {
    return;
  }
  std::deque<plDefinitions>& scopes = this->Internal->VariableScopes;
  if (scopes.size() > 1) {
    // Keeps the current scope seeing the value it saw so far.
    scopes.back().Get(var);
    // With three scopes open this writes index 1, the direct parent, and leaves index 0 alone.
    scopes[scopes.size() - 2].Set(var, value);
  } else if (plLocalGenerator* plg =
               this->LocalGenerator ? this->LocalGenerator->GetParent() : nullptr) {
    // Goes through the parent's own methods, so its innermost scope takes the value and its change
    // notices and watches run.
    plMakefile* up = plg->GetMakefile();
    if (value) {
      up->AddDefinition(var, value);
    } else {
      up->RemoveDefinition(var);
    }
  } else {
    this->IssueMessage(plon::AUTHOR_WARNING,
                       "Cannot set \"" + var + "\": current scope has no parent.");
  }
}

// ---- Source-tree guard and final-pass expansion ---------------------------------------------

bool plMakefile::CanIWriteThisFile(const char* fileName) const
{
  // The guard is opt-in: unless this variable is on, all files may be written.
  if (!this->IsOn("PLON_DISABLE_SOURCE_CHANGES")) {
    return true;
  }
  // When source and build tree are the same directory, paths cannot tell them apart, so a second
  // setting decides for all files.
  if (plsys::SystemTools::SameFile(this->plHomeDirectory.c_str(),
                                   this->HomeOutputDirectory.c_str())) {
    return !this->IsOn("PLON_DISABLE_IN_SOURCE_BUILD");
  }
  // Compare full, collapsed paths so that "build/../src/x" or a relative root cannot slip past.
  std::string file = plsys::SystemTools::CollapseFullPath(fileName);
  std::string source = plsys::SystemTools::CollapseFullPath(this->plHomeDirectory.c_str());
  std::string binary = plsys::SystemTools::CollapseFullPath(this->HomeOutputDirectory.c_str());
  // A build tree inside the source tree stays writable. With source /s and build /s/b, /s/a.txt is
  // refused, while /s/b/a.txt and /t/a.txt are allowed.
  return !(plsys::SystemTools::IsSubDirectory(file.c_str(), source.c_str()) &&
           !plsys::SystemTools::IsSubDirectory(file.c_str(), binary.c_str()));
}

void plMakefile::ExpandVariables()
{
  // The loops take references, so the stored strings themselves are replaced by their expanded
  // text.
  for (std::string& dir : this->IncludeDirectories) {
    this->ExpandVariablesInString(dir, true, true, false, 0, -1, false, true);
  }
  for (std::string& dir : this->LinkDirectories) {
    this->ExpandVariablesInString(dir, true, true, false, 0, -1, false, true);
  }
  for (auto& lib : this->LinkLibraries) {
    this->ExpandVariablesInString(lib.first, true, true, false, 0, -1, false, true);
  }
}

// Appending in place, with the change notice and the variable watch a Set would give.
bool plMakefile::AppendToDefinition(const std::string& name, const std::string& text)
{
  const char* value = this->Internal->VariableScopes.back().Append(name, text);
  // Nothing was appended: the caller gets false, with no change notice and no watch call, and has
  // to set the variable another way.
  if (!value) {
    return false;
  }
  this->NoteVariableChanged("changing definition", name);
  if (plVariableWatch* vv = this->GetVariableWatch()) {
    vv->VariableAccessed(name, plVariableWatch::VARIABLE_MODIFIED_ACCESS, value, this);
  }
  return true;
}

std::shared_ptr<const plListItems> plMakefile::GetDefinitionItems(const std::string& name,
                                                                  const char** value) const
{
  // Read as GetDefinition reads, with its logging and watches; the items kept beside the
  // value when a scope holds it, a fresh split of a cache value.
  const char* def = this->GetDefinition(name);
  if (value) {
    *value = def;
  }
  // Null marks an unset variable, as opposed to an empty list; `value`, if asked for, has been set
  // to null as well.
  if (!def) {
    return nullptr;
  }
  // The scope is given `def` along with the name, as the value just read may have come from the
  // cache instead.
  if (auto items = this->Internal->VariableScopes.back().GetItems(name, def)) {
    return items;
  }
  return std::make_shared<const plListItems>(std::string(def));
}
