// The link answers of a target: what it links (implementation), what its users must link
// too (interface), which languages take part and which drives the linker (closure), and its
// link computation per configuration.
#include "plTarget.h"

#include "hosys/SystemTools.h"
#include "plComputeLinkInformation.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The key of the implementation, interface and closure caches.
std::string LinkCacheKey(const char* config)
{
  // "Debug" and "DEBUG" share one entry, and a null configuration shares the empty key with an
  // empty one.
  return config && *config ? plsys::SystemTools::UpperCase(config) : std::string();
}

// Reports with the call stack recorded when the target was created, not the current one.
void IssueForTarget(plTarget* target, plon::MessageType kind, std::string const& text)
{
  // Without a plon instance the makefile reports the message itself; without a makefile the
  // message is dropped.
  plMakefile* mf = target->GetMakefile();
  if (plon* pl = mf ? mf->GetPlonInstance() : nullptr) {
    pl->IssueMessage(kind, text, target->GetBacktrace());
  } else if (mf) {
    mf->IssueMessage(kind, text);
  }
}

plGlobalGenerator* GlobalGeneratorOf(plMakefile* mf)
{
  plLocalGenerator* lg = mf ? mf->GetLocalGenerator() : nullptr;
  return lg ? lg->GetGlobalGenerator() : nullptr;
}

// Reads the leading unsigned decimal number of the text; 0 when there is none.
unsigned int ReadMultiplicity(const char* text)
{
  unsigned int value = 0;
  if (text && sscanf(text, "%u", &value) != 1) {
    value = 0;
  }
  return value;
}

// The languages reached through the link interfaces of the targets a target links.
// Chooses the language with the highest linker preference among those considered.
class plTargetSelectLinker
{
public:
  explicit plTargetSelectLinker(plTarget* target)
    : Target(target)
    , GG(GlobalGeneratorOf(target->GetMakefile()))
  {
  }

  // A higher preference discards the earlier candidates and an equal one joins them, so the order
  // of calls does not matter. With C at 10 and CXX at 30 only CXX remains. The best starts at 0,
  // so a language with a negative preference is not chosen, and without a global generator all
  // languages tie at 0.
  void Consider(std::string const& lang)
  {
    int preference = this->GG ? this->GG->GetLinkerPreference(lang) : 0;
    if (preference > this->BestPreference) {
      this->BestPreference = preference;
      this->BestLanguages.clear();
    }
    if (preference == this->BestPreference) {
      this->BestLanguages.insert(lang);
    }
  }

  // Returns empty text when no language was considered. On a tie it reports a fatal error but
  // still returns the first name in sorted order, so the caller gets a definite value.
  std::string Choose()
  {
    if (this->BestLanguages.empty()) {
      return std::string();
    }
    if (this->BestLanguages.size() > 1) {
      std::ostringstream e;
      e << "Target " << this->Target->GetName()
        << " contains multiple languages with the highest linker preference"
        << " (" << this->BestPreference << "):\n";
      for (std::string const& lang : this->BestLanguages) {
        e << "  " << lang << "\n";
      }
      e << "Set the LINKER_LANGUAGE property for this target.";
      IssueForTarget(this->Target, plon::FATAL_ERROR, e.str());
    }
    return *this->BestLanguages.begin();
  }

private:
  plTarget* Target;
  plGlobalGenerator* GG;
  int BestPreference = 0;
  std::set<std::string> BestLanguages;
};

} // namespace

plTargetLinkInformationMap::plTargetLinkInformationMap() = default;

// The map deletes its objects, so copying the pointers would delete them twice. The copy therefore
// starts empty and its target computes its own.
plTargetLinkInformationMap::plTargetLinkInformationMap(const plTargetLinkInformationMap&)
  : std::map<std::string, plComputeLinkInformation*>()
{
}

plTargetLinkInformationMap& plTargetLinkInformationMap::operator=(
  const plTargetLinkInformationMap& other)
{
  // The objects belong to one target; an assigned map starts empty like a copied one.
  if (this != &other) {
    for (auto& entry : *this) {
      delete entry.second;
    }
    this->clear();
  }
  return *this;
}

plTargetLinkInformationMap::~plTargetLinkInformationMap()
{
  // Entries may be null, from computations that failed; deleting null does nothing.
  for (auto& entry : *this) {
    delete entry.second;
  }
}

// Null is returned for imported targets only. The result points into the cache and stays owned by
// the target.
plTarget::LinkImplementation* plTarget::GetLinkImplementation(const char* config)
{
  if (this->IsImported) {
    return nullptr;
  }
  std::string key = LinkCacheKey(config);
  auto i = this->Internal->LinkImplementationCache.find(key);
  if (i == this->Internal->LinkImplementationCache.end()) {
    LinkImplementation impl;
    this->ComputeLinkImplementation(config, impl);
    i = this->Internal->LinkImplementationCache.emplace(key, std::move(impl)).first;
  }
  return &i->second;
}

// Splits the declared libraries by whether they apply to this configuration. With a link type of
// DEBUG, a GENERAL and a DEBUG library go to Libraries and an OPTIMIZED one to
// OtherConfigLibraries.
void plTarget::ComputeLinkImplementation(const char* config, LinkImplementation& impl)
{
  LinkLibraryType linkType = this->ComputeLinkType(config);
  for (LibraryID const& lib : this->OriginalLinkLibraries) {
    // Stripping comes before the comparison, so a link to the target itself is recognized and
    // skipped even when written with surrounding blanks.
    std::string item = this->CheckPLP0004(lib.first);
    if (item == this->Name || item.empty()) {
      continue;
    }
    if (lib.second == GENERAL || lib.second == linkType) {
      impl.Libraries.push_back(item);
    } else {
      impl.OtherConfigLibraries.push_back(item);
    }
  }

  // The set removes duplicates and gives the languages a fixed, sorted order.
  std::set<std::string> languages;
  this->GetLanguages(languages);
  impl.Languages.assign(languages.begin(), languages.end());
}

// Returns the item without surrounding blanks whatever the policy says; the policy decides only
// whether and how the blanks are reported. Empty text and text of blanks alone come back
// unchanged, without a message.
std::string plTarget::CheckPLP0004(std::string const& item)
{
  static const char* const blanks = " \t\r\n";
  std::string::size_type first = item.find_first_not_of(blanks);
  if (first == std::string::npos) {
    return item;
  }
  std::string::size_type last = item.find_last_not_of(blanks);
  std::string stripped = item.substr(first, last - first + 1);
  if (stripped == item) {
    return stripped;
  }

  plPolicies* policies = this->Makefile ? this->Makefile->GetPolicies() : nullptr;
  std::ostringstream body;
  body << "Target \"" << this->Name << "\" links to item \"" << item
       << "\" which has leading or trailing whitespace.";
  // Only WARN lowers this kind; NEW and both REQUIRED states report a fatal error.
  plon::MessageType kind = plon::FATAL_ERROR;
  std::string text;
  switch (this->PolicyStatusPLP0004) {
    case plPolicies::OLD:
      return stripped;
    case plPolicies::WARN:
      kind = plon::AUTHOR_WARNING;
      text = (policies ? policies->GetPolicyWarning(plPolicies::PLP0004) : std::string()) + "\n" +
        body.str();
      break;
    case plPolicies::NEW:
      text = body.str() + "  This is now an error according to policy PLP0004.";
      break;
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      text = (policies ? policies->GetRequiredPolicyError(plPolicies::PLP0004) : std::string()) +
        "\n" + body.str();
      break;
  }
  IssueForTarget(this, kind, text);
  return stripped;
}

// Null means that users get nothing to link from this target: an executable that exports nothing,
// one with exports but no declared interface, or an imported target without a usable file. For an
// imported target the result lies inside its import information.
plTarget::LinkInterface* plTarget::GetLinkInterface(const char* config)
{
  if (this->IsImported) {
    ImportInfo* info = this->GetImportInfo(config);
    return info ? &info->LinkInterface : nullptr;
  }
  if (this->Type == EXECUTABLE && !this->IsExecutableWithExports()) {
    return nullptr;
  }
  std::string key = LinkCacheKey(config);
  auto i = this->Internal->LinkInterfaceCache.find(key);
  if (i == this->Internal->LinkInterfaceCache.end()) {
    plTargetInternals::OptionalLinkInterface iface;
    // Defined caches a negative answer as well, so an undefined interface is not computed at every
    // request.
    iface.Defined = this->ComputeLinkInterface(config, iface);
    i = this->Internal->LinkInterfaceCache.emplace(key, std::move(iface)).first;
  }
  return i->second.Defined ? &i->second : nullptr;
}

// The interface is either the explicit property or, failing that, everything the target itself
// links. The property is read for shared libraries and executables with exports, first with the
// suffix, as in LINK_INTERFACE_LIBRARIES_DEBUG, then plain. Setting it to empty text still counts
// as explicit and exposes no libraries.
bool plTarget::ComputeLinkInterface(const char* config, LinkInterface& iface)
{
  std::string suffix = "_";
  suffix += config && *config ? plsys::SystemTools::UpperCase(config) : "NOCONFIG";

  const char* explicitLibraries = nullptr;
  if (this->Type == SHARED_LIBRARY || this->IsExecutableWithExports()) {
    std::string propName = "LINK_INTERFACE_LIBRARIES" + suffix;
    explicitLibraries = this->GetProperty(propName.c_str());
    if (!explicitLibraries) {
      explicitLibraries = this->GetProperty("LINK_INTERFACE_LIBRARIES");
    }
  }
  // An executable does not fall back to its implementation: without the property it has no
  // interface.
  if (!explicitLibraries && this->Type == EXECUTABLE) {
    return false;
  }

  if (explicitLibraries) {
    plSystemTools::ExpandListArgument(explicitLibraries, iface.Libraries);
    if (this->Type == SHARED_LIBRARY) {
      // Shared libraries linked privately are still needed when the users run.
      std::set<std::string> seen(iface.Libraries.begin(), iface.Libraries.end());
      // Not null here, because GetLinkInterface answers for imported targets before it gets to
      // this computation.
      LinkImplementation* impl = this->GetLinkImplementation(config);
      for (std::string const& lib : impl->Libraries) {
        // One insert skips both the libraries already in the public interface and repeats within
        // the implementation.
        if (!seen.insert(lib).second) {
          continue;
        }
        plTarget* tgt = this->Makefile->FindTargetToUse(lib);
        if (tgt && tgt->GetType() == SHARED_LIBRARY) {
          iface.DependentLibraries.push_back(lib);
        }
      }
    }
  } else {
    LinkImplementation* impl = this->GetLinkImplementation(config);
    iface.Libraries = impl->Libraries;
    iface.OtherConfigLibraries = impl->OtherConfigLibraries;
    // A static library is not linked itself, so the languages of its objects must reach whoever
    // links it. A shared library has had its own link step.
    if (this->Type == STATIC_LIBRARY) {
      iface.Languages = impl->Languages;
    }
  }

  if (this->Type == STATIC_LIBRARY) {
    std::string propName = "LINK_INTERFACE_MULTIPLICITY" + suffix;
    const char* reps = this->GetProperty(propName.c_str());
    if (!reps) {
      reps = this->GetProperty("LINK_INTERFACE_MULTIPLICITY");
    }
    iface.Multiplicity = ReadMultiplicity(reps);
  }
  return true;
}

plTarget::LinkClosure* plTarget::GetLinkClosure(const char* config)
{
  std::string key = LinkCacheKey(config);
  auto i = this->Internal->LinkClosureCache.find(key);
  if (i == this->Internal->LinkClosureCache.end()) {
    LinkClosure lc;
    this->ComputeLinkClosure(config, lc);
    i = this->Internal->LinkClosureCache.emplace(key, std::move(lc)).first;
  }
  return &i->second;
}

// Items that name no target are left out, and names are looked up from this target's own makefile.
// A target listed twice appears twice, which the closure walk tolerates.
std::vector<plTarget*> plTarget::GetInterfaceTargets(const char* config)
{
  std::vector<plTarget*> targets;
  if (LinkInterface* iface = this->GetLinkInterface(config)) {
    for (std::string const& lib : iface->Libraries) {
      if (plTarget* tgt = this->Makefile->FindTargetToUse(lib)) {
        targets.push_back(tgt);
      }
    }
  }
  return targets;
}

// A walk over the interface graph that finds its strongly connected components (Tarjan's
// method with an explicit stack, so a deep chain cannot exhaust the call stack).  Each
// component, once complete, gets the union of its members' languages and of the answers of the
// components it reaches, which are complete before it.
std::vector<std::string> const& plTarget::GetInterfaceLanguageClosure(const char* config)
{
  std::string key = LinkCacheKey(config);
  auto cached = [&key](plTarget* t) -> std::vector<std::string>* {
    auto i = t->Internal->InterfaceLanguageCache.find(key);
    return i == t->Internal->InterfaceLanguageCache.end() ? nullptr : &i->second;
  };
  if (std::vector<std::string>* done = cached(this)) {
    return *done;
  }

  // Index is the order of entry, from 1. Low is the smallest Index found so far that the target
  // can reach within the unfinished components. OnStack holds until the target's component is
  // complete.
  struct Node
  {
    std::vector<plTarget*> Next;
    std::size_t Index = 0;
    std::size_t Low = 0;
    bool OnStack = true;
  };
  std::unordered_map<plTarget*, Node> nodes;
  std::vector<plTarget*> component;
  std::vector<std::pair<plTarget*, std::size_t>> walk; // target, next successor to visit
  auto enter = [&](plTarget* t) {
    Node& n = nodes[t];
    // The lookup above has already inserted the node, so the size counts it and the first target
    // gets 1.
    n.Index = n.Low = nodes.size();
    n.Next = t->GetInterfaceTargets(config);
    component.push_back(t);
    walk.emplace_back(t, 0);
  };
  enter(this);
  while (!walk.empty()) {
    plTarget* t = walk.back().first;
    std::size_t next = walk.back().second++;
    // References into nodes stay valid when enter inserts more, as an unordered_map does not move
    // its elements. The walk vector may reallocate, so its last entry is read afresh in each
    // round.
    Node& n = nodes[t];
    if (next < n.Next.size()) {
      plTarget* u = n.Next[next];
      // This target's component is already complete, from this walk or an earlier call. Its answer
      // is merged when the component of t closes.
      if (cached(u)) {
        continue;
      }
      auto seen = nodes.find(u);
      if (seen == nodes.end()) {
        enter(u);
      } else if (seen->second.OnStack) {
        n.Low = std::min(n.Low, seen->second.Index);
      }
      continue;
    }
    // All successors are done. Handing Low to the parent does what returning from a recursive call
    // would do.
    walk.pop_back();
    if (!walk.empty()) {
      Node& parent = nodes[walk.back().first];
      parent.Low = std::min(parent.Low, n.Low);
    }
    // The target can reach one entered earlier, so it stays on the component stack until that
    // component's first target closes it. With A to B, B to C and C to B, the indexes are 1, 2 and
    // 3; C gets Low 2 and waits, then B closes both, and A follows alone.
    if (n.Low != n.Index) {
      continue;
    }
    std::vector<plTarget*> members;
    do {
      members.push_back(component.back());
      component.pop_back();
      nodes[members.back()].OnStack = false;
    } while (members.back() != t);
    std::set<std::string> languages;
    for (plTarget* m : members) {
      if (LinkInterface* iface = m->GetLinkInterface(config)) {
        languages.insert(iface->Languages.begin(), iface->Languages.end());
      }
      for (plTarget* u : nodes[m].Next) {
        // A successor in the same component has no answer yet and is passed over here; its
        // languages come in through the loop over the members.
        if (std::vector<std::string>* reached = cached(u)) {
          languages.insert(reached->begin(), reached->end());
        }
      }
    }
    for (plTarget* m : members) {
      m->Internal->InterfaceLanguageCache[key].assign(languages.begin(), languages.end());
    }
  }
  // This target was entered first and so closes last; the walk cannot end before its answer is
  // stored.
  return *cached(this);
}

// Languages combines the target's own with those reached through the interfaces of the targets it
// links. The linker language comes from HAS_CXX, else LINKER_LANGUAGE, else the highest
// preference. An imported target has no implementation, so its language list is empty.
void plTarget::ComputeLinkClosure(const char* config, LinkClosure& lc)
{
  LinkImplementation* impl = this->GetLinkImplementation(config);
  std::set<std::string> languages;
  if (impl) {
    languages.insert(impl->Languages.begin(), impl->Languages.end());
    for (std::string const& lib : impl->Libraries) {
      if (plTarget* tgt = this->Makefile->FindTargetToUse(lib)) {
        std::vector<std::string> const& more = tgt->GetInterfaceLanguageClosure(config);
        languages.insert(more.begin(), more.end());
      }
    }
  }
  lc.Languages.assign(languages.begin(), languages.end());

  // Only the presence of the property counts, not its value.
  if (this->GetProperty("HAS_CXX")) {
    lc.LinkerLanguage = "CXX";
  } else if (const char* linkerLang = this->GetProperty("LINKER_LANGUAGE")) {
    lc.LinkerLanguage = linkerLang;
  } else {
    plTargetSelectLinker tsl(this);
    if (impl) {
      for (std::string const& lang : impl->Languages) {
        tsl.Consider(lang);
      }
    }
    // Languages of linked targets count only when their preference is meant to spread.
    for (std::string const& lang : lc.Languages) {
      std::string var = "PLON_" + lang + "_LINKER_PREFERENCE_PROPAGATES";
      if (this->Makefile->IsOn(var)) {
        tsl.Consider(lang);
      }
    }
    lc.LinkerLanguage = tsl.Choose();
  }
}

// Null means that no language could be determined. Otherwise the text belongs to the cached
// closure, so the caller must not free it.
const char* plTarget::GetLinkerLanguage(const char* config)
{
  LinkClosure* lc = this->GetLinkClosure(config);
  return lc->LinkerLanguage.empty() ? nullptr : lc->LinkerLanguage.c_str();
}

// Adds to the set without clearing it. Sources without a language contribute nothing.
void plTarget::GetLanguages(std::set<std::string>& languages) const
{
  for (plSourceFile* sf : this->SourceFiles) {
    if (const char* lang = sf->GetLanguage()) {
      languages.insert(lang);
    }
  }
}

// The key is the configuration as written, so "Debug" and "DEBUG" are computed separately here,
// unlike in the other link caches. The map owns the result, and callers must be ready for null.
plComputeLinkInformation* plTarget::GetLinkInformation(const char* config)
{
  std::string key = config ? config : "";
  auto i = this->LinkInformationCache.find(key);
  if (i == this->LinkInformationCache.end()) {
    // Held by a unique_ptr so that a failed Compute frees the object; on success release hands it
    // to the map.
    std::unique_ptr<plComputeLinkInformation> info(new plComputeLinkInformation(this, config));
    if (!info->Compute()) {
      info.reset();
    }
    // A failed computation is kept as null, so it is not tried again.
    i = this->LinkInformationCache.emplace(key, info.release()).first;
  }
  return i->second;
}
