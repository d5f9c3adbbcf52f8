// The driver object itself: its construction, the command and generator registries, the
// directories it works in and the progress callback.  The other plon*.cxx files hold the rest.
#include "plon.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plCommand.h"
#include "plCommands.h"
#include "plDocumentationEntry.h"
#include "plExternalMakefileProjectGenerator.h"
#include "plExtraCodeBlocksGenerator.h"
#include "plExtraEclipseCDT4Generator.h"
#include "plFileTimeComparison.h"
#include "plGeneratedFileTemporaries.h"
#include "plGlobalGenerator.h"
#include "plGlobalKdevelopGenerator.h"
#include "plGlobalUnixMakefileGenerator3.h"
#include "plPolicies.h"
#include "plSystemTools.h"
#include "plVariableWatch.h"

#include <string>
#include <utility>

namespace {

// Scripts written for releases before 1.6 relied on these variables being always defined.
void plNeedBackwardsCompatibility(const std::string& variable,
                                  int accessType,
                                  void*,
                                  const char*,
                                  const plMakefile*)
{
  // Other kinds of access pass silently; only a read of an undefined variable raises the error.
  if (accessType == plVariableWatch::UNKNOWN_VARIABLE_READ_ACCESS) {
    std::string message = "An attempt was made to access a variable: ";
    message += variable;
    message += " that has not been defined. Some variables were always defined "
               "by Plon in versions prior to 1.6. To fix this you might need to set the "
               "cache value of PLON_BACKWARDS_COMPATIBILITY to 1.4 or less. If you are "
               "writing a PlonList file, (or have already set "
               "PLON_BACKWARDS_COMPATABILITY to 1.4 or less) then you probably need to "
               "include a Plon module to test for the feature this variable defines.";
    plSystemTools::Error(message.c_str());
  }
}

// Macros and functions that scripts define; they live for one configure.
bool IsScriptDefined(plCommand* c)
{
  return c->IsA("plMacroHelperCommand") || c->IsA("plFunctionHelperCommand");
}

std::string LowerName(const char* name)
{
  // A null name turns into the empty string, so the table functions can pass their argument on
  // unchecked.
  return plsys::SystemTools::LowerCase(name ? name : "");
}

} // namespace

plon::plon()
{
  this->FileTimeComparison = new plFileTimeComparison;
  this->Policies = new plPolicies;
  this->InitializeProperties();
  this->CacheManager = new plCacheManager(this);
  // The watch table has to exist before the AddWatch calls below; one callback serves all three
  // variables and gets no client data.
  this->VariableWatch = new plVariableWatch;
  this->VariableWatch->AddWatch("PLON_WORDS_BIGENDIAN", plNeedBackwardsCompatibility, nullptr);
  this->VariableWatch->AddWatch("PLON_SIZEOF_INT", plNeedBackwardsCompatibility, nullptr);
  this->VariableWatch->AddWatch("PLON_X_LIBS", plNeedBackwardsCompatibility, nullptr);
  this->AddDefaultGenerators();
  this->AddDefaultExtraGenerators();
  this->AddDefaultCommands();
}

plon::~plon()
{
  // The reporter set by SetProgressCallback carries this object's address, so it is withdrawn
  // before any member is destroyed.
  plGeneratedFileTemporaries::ClearReporter(this);
  delete this->CacheManager;
  this->CacheManager = nullptr;
  delete this->Policies;
  this->Policies = nullptr;
  delete this->GlobalGenerator;
  this->GlobalGenerator = nullptr;
  // The lookup holds bare pointers to prototypes that Commands owns, so it is emptied first.
  this->CommandLookup.clear();
  this->Commands.clear();
  this->ShadowedCommands.clear();
  this->DroppedWhileRunning.clear();
  delete this->VariableWatch;
  this->VariableWatch = nullptr;
  delete this->FileTimeComparison;
  this->FileTimeComparison = nullptr;
}

// ---- Command table ----------------------------------------------------------------------

bool plon::CommandExists(const char* name) const
{
  return this->Commands.find(LowerName(name)) != this->Commands.end();
}

plCommand* plon::GetCommand(const char* name)
{
  // The cache key is the spelling as given, which saves lower-casing on a hit. "Foo" and "foo"
  // therefore get separate entries that lead to the same prototype.
  std::string const key = name ? name : "";
  auto hit = this->CommandLookup.find(key);
  if (hit != this->CommandLookup.end()) {
    return hit->second;
  }
  auto it = this->Commands.find(LowerName(name));
  plCommand* command = it == this->Commands.end() ? nullptr : it->second.get();
  // A miss is remembered too, as null. This is why adding a command must empty the lookup:
  // otherwise a name asked for earlier would stay unknown.
  this->CommandLookup.emplace(key, command);
  return command;
}

plCommand* plon::GetCommand(const plListFileFunction& call)
{
  // Equal numbers mean the table has not changed since the call was resolved, so its stored
  // pointer, null included, still holds and no string is looked up.
  if (call.CommandGeneration != this->CommandGeneration) {
    call.Command = this->GetCommand(call.Name.c_str());
    call.CommandGeneration = this->CommandGeneration;
  }
  return call.Command;
}

void plon::CommandTableChanged()
{
  // The counter is shared by all driver objects. If one driver's table is at 7, the next change in
  // another gives 8, so a call resolved by the first is resolved again by the second.
  static unsigned long long lastGeneration = 0;
  this->CommandLookup.clear();
  this->CommandGeneration = ++lastGeneration;
}

// Takes ownership of the command and files it under its lower-cased name, replacing an earlier
// holder of that name; null is ignored.
void plon::AddCommand(plCommand* command)
{
  if (!command) {
    return;
  }
  // Remembered pointers are invalidated before the old prototype can be destroyed.
  this->CommandTableChanged();
  // Assigning over an existing entry destroys the prototype it held.
  std::unique_ptr<plCommand>& slot = this->Commands[LowerName(command->GetName())];
  this->Drop(slot);
  slot.reset(command);
}

void plon::Drop(std::unique_ptr<plCommand>& slot)
{
  // A stateless prototype may be running the very call that drops it, and returns into it.
  if (slot && slot->IsRunning()) {
    // The move leaves the slot null, so the reset below destroys only a prototype that is not
    // running.
    this->DroppedWhileRunning.push_back(std::move(slot));
  }
  slot.reset();
}

// An unknown old name leaves the table and the remembered answers untouched. Otherwise the
// prototype moves to the new key, and what becomes of the previous holder depends on whether a
// script defined it.
void plon::RenameCommand(const char* oldName, const char* newName)
{
  std::string oldKey = LowerName(oldName);
  std::string newKey = LowerName(newName);
  // Moving a prototype onto its own key would destroy it.
  if (oldKey == newKey) {
    return;
  }
  auto pos = this->Commands.find(oldKey);
  if (pos == this->Commands.end()) {
    return;
  }
  this->CommandTableChanged();
  std::unique_ptr<plCommand> command = std::move(pos->second);
  this->Commands.erase(pos);
  // For a new key this creates an empty slot, which both the test below and Drop accept.
  std::unique_ptr<plCommand>& slot = this->Commands[newKey];
  if (slot && !IsScriptDefined(slot.get())) {
    // A script that shadows a built-in twice pushes it off the table; it is kept aside so
    // that the next configure finds it again.
    this->ShadowedCommands.push_back(std::move(slot));
  }
  this->Drop(slot);
  slot = std::move(command);
}

void plon::RemoveCommand(const char* name)
{
  this->CommandTableChanged();
  auto pos = this->Commands.find(LowerName(name));
  if (pos != this->Commands.end()) {
    // The slot is emptied through Drop before the entry is erased, because erasing alone would
    // destroy a prototype that is still running.
    this->Drop(pos->second);
    this->Commands.erase(pos);
  }
}

void plon::RemoveUnscriptableCommands()
{
  // Names are collected first because RemoveCommand erases from the very map this loop walks.
  std::vector<std::string> unscriptable;
  for (auto const& c : this->Commands) {
    if (!c.second->IsScriptable()) {
      unscriptable.push_back(c.first);
    }
  }
  for (std::string const& name : unscriptable) {
    this->RemoveCommand(name.c_str());
  }
}

// Resets the properties and rebuilds the command table without script-defined entries. Built-ins
// are filed again under the name they report, not under their current key, so renames made by a
// script are undone.
void plon::CleanupCommandsAndMacros()
{
  this->InitializeProperties();
  std::vector<std::unique_ptr<plCommand>> survivors;
  for (auto& c : this->Commands) {
    if (!IsScriptDefined(c.second.get())) {
      survivors.push_back(std::move(c.second));
    }
  }
  // Destroys the script-defined prototypes still in the map, along with the slots emptied above.
  // This bypasses Drop, so none of them may be running a call at this point.
  this->Commands.clear();
  this->CommandTableChanged();
  for (std::unique_ptr<plCommand>& c : survivors) {
    // AddCommand becomes the owner, hence release() rather than get().
    this->AddCommand(c.release());
  }
  for (std::unique_ptr<plCommand>& c : this->ShadowedCommands) {
    // A shadowed built-in returns only if its name is free after the survivors are back. If two
    // report the same name, the first one is restored and the other is destroyed by the clear
    // below.
    if (!this->CommandExists(c->GetName())) {
      this->AddCommand(c.release());
    }
  }
  this->ShadowedCommands.clear();
}

void plon::AddDefaultCommands()
{
  std::vector<plCommand*> commands;
  GetBootstrapCommands(commands);
  GetPredefinedCommands(commands);
  // AddCommand replaces equal names, so on a clash the predefined command wins over the bootstrap
  // one.
  for (plCommand* c : commands) {
    this->AddCommand(c);
  }
}

// ---- Generator registries ---------------------------------------------------------------

void plon::AddDefaultGenerators()
{
  this->Generators[plGlobalUnixMakefileGenerator3::GetActualName()] =
    &plGlobalUnixMakefileGenerator3::New;
}

void plon::AddExtraGenerator(const char* name, CreateExtraGeneratorFunctionType factory)
{
  if (!factory) {
    return;
  }
  // This instance is created only to ask which global generators it can work with, and is
  // destroyed on return.
  std::unique_ptr<plExternalMakefileProjectGenerator> probe(factory());
  if (!probe) {
    return;
  }
  for (std::string const& g : probe->GetSupportedGlobalGenerators()) {
    std::string fullName =
      plExternalMakefileProjectGenerator::CreateFullGeneratorName(g.c_str(), name);
    // One entry is made for each supported pairing, and all of them share the same factory.
    this->ExtraGenerators[fullName] = factory;
  }
}

void plon::AddDefaultExtraGenerators()
{
  // The temporary object serves only to supply the name; real instances come from the factory.
  this->AddExtraGenerator(plExtraCodeBlocksGenerator().GetName(), &plExtraCodeBlocksGenerator::New);
  this->AddExtraGenerator(plExtraEclipseCDT4Generator().GetName(),
                          &plExtraEclipseCDT4Generator::New);
  this->AddExtraGenerator(plGlobalKdevelopGenerator().GetName(), &plGlobalKdevelopGenerator::New);
  // "-G KDevelop3" alone also chooses it with the makefile generator.
  this->ExtraGenerators[plGlobalKdevelopGenerator().GetName()] = &plGlobalKdevelopGenerator::New;
}

// Names are appended without clearing the vector: first the global generators, then the extra
// ones, each group in map order.
void plon::GetRegisteredGenerators(std::vector<std::string>& names)
{
  for (auto const& g : this->Generators) {
    names.push_back(g.first);
  }
  for (auto const& g : this->ExtraGenerators) {
    names.push_back(g.first);
  }
}

// Tries the name as a global generator first, then as an extra one that names its own global
// generator. An unresolved name gives null. The result is not installed here; SetGlobalGenerator
// does that.
plGlobalGenerator* plon::CreateGlobalGenerator(const char* name)
{
  if (!name) {
    return nullptr;
  }
  std::unique_ptr<plExternalMakefileProjectGenerator> extra;
  auto gen = this->Generators.find(name);
  if (gen == this->Generators.end()) {
    auto ext = this->ExtraGenerators.find(name);
    if (ext == this->ExtraGenerators.end()) {
      return nullptr;
    }
    extra.reset(ext->second());
    if (!extra) {
      return nullptr;
    }
    // The extra generator translates the registered name into the global one. If that is null or
    // not registered, the return below also frees the extra instance.
    const char* globalName = extra->GetGlobalGeneratorName(name);
    gen = globalName ? this->Generators.find(globalName) : this->Generators.end();
    if (gen == this->Generators.end()) {
      return nullptr;
    }
  }
  plGlobalGenerator* generator = gen->second();
  generator->SetPlonInstance(this);
  // Ownership of the extra generator is handed over here; for a plain global name the pointer is
  // null.
  generator->SetExternalMakefileProjectGenerator(extra.release());
  return generator;
}

// Takes ownership of the generator and deletes the previous one. A null argument reports an error
// and keeps the current generator.
void plon::SetGlobalGenerator(plGlobalGenerator* generator)
{
  if (!generator) {
    plSystemTools::Error("Error SetGlobalGenerator called with null");
    return;
  }
  if (this->GlobalGenerator) {
    delete this->GlobalGenerator;
    // The compiler variables go back to what they were when the old generator was installed, so
    // changes made to them since then do not reach the new one.
    std::string env = "CC=" + this->SavedCC;
    plsys::SystemTools::PutEnv(env.c_str());
    env = "CXX=" + this->SavedCXX;
    plsys::SystemTools::PutEnv(env.c_str());
  }
  this->GlobalGenerator = generator;
  plSystemTools::SetForceUnixPaths(generator->GetForceUnixPaths());
  // Read after the restore above, so repeated switches keep saving the same starting values. An
  // unset variable is saved as empty.
  const char* cxx = plsys::SystemTools::GetEnv("CXX");
  this->SavedCXX = cxx ? cxx : "";
  const char* cc = plsys::SystemTools::GetEnv("CC");
  this->SavedCC = cc ? cc : "";
  generator->SetPlonInstance(this);
}

// ---- Progress ---------------------------------------------------------------------------

void plon::SetProgressCallback(ProgressCallbackType f, void* clientData)
{
  this->ProgressCallback = f;
  this->ProgressCallbackClientData = clientData;
  // The leftovers a write removes are told where this run tells its other steps.
  if (f) {
    // The lambda captures nothing, so it converts to a plain function pointer, and the driver
    // travels as client data. Going through UpdateProgress keeps these messages subject to the
    // same callback and try-compile checks.
    plGeneratedFileTemporaries::SetReporter(
      [](const char* message, void* pl) { static_cast<plon*>(pl)->UpdateProgress(message, -1); },
      this);
  } else {
    plGeneratedFileTemporaries::ClearReporter(this);
  }
}

void plon::UpdateProgress(const char* msg, float prog)
{
  // Progress inside a try-compile is swallowed, so the callback hears only of the outer run.
  if (this->ProgressCallback && !this->InTryCompile) {
    this->ProgressCallback(msg, prog, this->ProgressCallbackClientData);
  }
}

// ---- Directories ------------------------------------------------------------------------

namespace {
void StoreDirectory(std::string& field, const char* dir)
{
  // Null clears the field. The slashes are converted in place, so the getters return the converted
  // path.
  field = dir ? dir : "";
  plsys::SystemTools::ConvertToUnixSlashes(field);
}
} // namespace

void plon::SetHomeDirectory(const char* dir)
{
  StoreDirectory(this->HomeDirectory, dir);
}

void plon::SetHomeOutputDirectory(const char* dir)
{
  StoreDirectory(this->HomeOutputDirectory, dir);
}

void plon::SetStartDirectory(const char* dir)
{
  StoreDirectory(this->StartDirectory, dir);
}

void plon::SetStartOutputDirectory(const char* dir)
{
  StoreDirectory(this->StartOutputDirectory, dir);
}
