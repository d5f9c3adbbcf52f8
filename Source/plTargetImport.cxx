// The answers of an imported target: which of its imported configurations serves a build
// configuration, and the locations, soname and link interface read from that configuration's
// IMPORTED_ properties.
#include "plTarget.h"

#include "hosys/SystemTools.h"
#include "plSystemTools.h"

#include <cstdio>

namespace {

// The property with the configuration suffix, else the plain one; a suffixed property set
// even to the empty text wins.
const char* GetSuffixedProperty(plTarget* target,
                                std::string const& base,
                                std::string const& suffix)
{
  std::string name = base + suffix;
  const char* value = target->GetProperty(name.c_str());
  return value ? value : target->GetProperty(base.c_str());
}

} // namespace

// The answer is computed once per upper-cased configuration name and kept in ImportInfoCache, so
// the returned pointer refers to the cached entry and the caller must not delete it.
plTarget::ImportInfo* plTarget::GetImportInfo(const char* config)
{
  if (!this->IsImported) {
    return nullptr;
  }
  // A null and an empty configuration share the key NOCONFIG, which makes the property suffix
  // _NOCONFIG.
  std::string key = config && *config ? plsys::SystemTools::UpperCase(config) : "NOCONFIG";
  auto i = this->Internal->ImportInfoCache.find(key);
  if (i == this->Internal->ImportInfoCache.end()) {
    ImportInfo info;
    this->ComputeImportInfo(key, info);
    i = this->Internal->ImportInfoCache.emplace(key, std::move(info)).first;
  }
  ImportInfo& info = i->second;
  // An entry with neither file stays in the cache but is reported as null, so a failed search is
  // not run again.
  if (info.Location.empty() && info.ImportLibrary.empty()) {
    return nullptr;
  }
  return &info;
}

// Picks one suffix first, then reads the remaining properties with it, so that they describe the
// same file. For DEBUG without a mapping it tries IMPORTED_LOCATION_DEBUG, then IMPORTED_LOCATION,
// then the configurations listed in IMPORTED_CONFIGURATIONS. If nothing is found, info is left
// untouched.
void plTarget::ComputeImportInfo(std::string const& desired_config, ImportInfo& info)
{
  bool wantImplib = this->HasImportLibrary();
  const char* loc = nullptr;
  const char* imp = nullptr;
  std::string suffix = "_" + desired_config;

  // Reads the location (and import library) of one configuration suffix.
  auto tryConfig = [&](std::string const& sfx) {
    std::string locProp = "IMPORTED_LOCATION" + sfx;
    loc = this->GetProperty(locProp.c_str());
    if (wantImplib) {
      std::string impProp = "IMPORTED_IMPLIB" + sfx;
      imp = this->GetProperty(impProp.c_str());
    }
    // Either file is enough. Each try overwrites loc and, where import libraries apply, imp, so a
    // failed try leaves both null.
    return loc || imp;
  };

  std::vector<std::string> mappedConfigs;
  std::string mapProp = "MAP_IMPORTED_CONFIG_" + desired_config;
  if (const char* mapValue = this->GetProperty(mapProp.c_str())) {
    plSystemTools::ExpandListArgument(mapValue, mappedConfigs);
  }
  bool found = false;
  // The first mapped configuration with a file wins: for "Release;MinSizeRel" the suffix _RELEASE
  // is tried before _MINSIZEREL.
  for (std::string const& mapped : mappedConfigs) {
    std::string sfx = "_" + plsys::SystemTools::UpperCase(mapped);
    if (tryConfig(sfx)) {
      suffix = sfx;
      found = true;
      break;
    }
  }
  // A mapping names the only configurations that may serve.
  if (!mappedConfigs.empty() && !found) {
    return;
  }

  if (!found) {
    found = tryConfig(suffix);
  }
  // With the suffix cleared, GetSuffixedProperty later reads just the plain property names.
  if (!found) {
    suffix.clear();
    found = tryConfig(suffix);
  }
  if (!found) {
    std::vector<std::string> available;
    if (const char* configs = this->GetProperty("IMPORTED_CONFIGURATIONS")) {
      plSystemTools::ExpandListArgument(configs, available);
    }
    // Last resort: a file from another configuration, in listed order. The suffix stays at the one
    // that matched.
    for (std::string const& config : available) {
      suffix = "_" + plsys::SystemTools::UpperCase(config);
      if (tryConfig(suffix)) {
        found = true;
        break;
      }
    }
  }
  if (!found) {
    return;
  }

  // A null loc here means that the chosen suffix supplied only an import library; the plain
  // IMPORTED_LOCATION may still give the main file.
  if (loc) {
    info.Location = loc;
  } else if (const char* value = GetSuffixedProperty(this, "IMPORTED_LOCATION", suffix)) {
    info.Location = value;
  }

  if (this->Type == SHARED_LIBRARY) {
    if (const char* value = GetSuffixedProperty(this, "IMPORTED_SONAME", suffix)) {
      info.Soname = value;
    }
    if (const char* value = GetSuffixedProperty(this, "IMPORTED_NO_SONAME", suffix)) {
      info.NoSoname = plSystemTools::IsOn(value);
    }
  }

  // A null imp can mean that HasImportLibrary said no, or that the chosen suffix has no such
  // property. The lookup below covers both and can fall back to the plain property.
  if (imp) {
    info.ImportLibrary = imp;
  } else if (this->Type == SHARED_LIBRARY || this->IsExecutableWithExports()) {
    if (const char* value = GetSuffixedProperty(this, "IMPORTED_IMPLIB", suffix)) {
      info.ImportLibrary = value;
    }
  }

  if (const char* value = GetSuffixedProperty(this, "IMPORTED_LINK_INTERFACE_LIBRARIES", suffix)) {
    plSystemTools::ExpandListArgument(value, info.LinkInterface.Libraries);
  }
  if (const char* value = GetSuffixedProperty(this, "IMPORTED_LINK_DEPENDENT_LIBRARIES", suffix)) {
    plSystemTools::ExpandListArgument(value, info.LinkInterface.DependentLibraries);
  }

  if (this->Type == STATIC_LIBRARY) {
    if (const char* value =
          GetSuffixedProperty(this, "IMPORTED_LINK_INTERFACE_LANGUAGES", suffix)) {
      plSystemTools::ExpandListArgument(value, info.LinkInterface.Languages);
    }
    if (const char* value =
          GetSuffixedProperty(this, "IMPORTED_LINK_INTERFACE_MULTIPLICITY", suffix)) {
      // Text that does not start with a number leaves Multiplicity as it was; "3" sets it to 3.
      unsigned int reps = 0;
      if (sscanf(value, "%u", &reps) == 1) {
        info.LinkInterface.Multiplicity = reps;
      }
    }
  }
}

// The result is never empty: a target foo without the requested file gives "foo-NOTFOUND". That
// includes asking for the import library when just the location is known.
std::string plTarget::ImportedGetFullPath(const char* config, bool implib)
{
  std::string result;
  if (ImportInfo* info = this->GetImportInfo(config)) {
    result = implib ? info->ImportLibrary : info->Location;
  }
  if (result.empty()) {
    result = this->Name + "-NOTFOUND";
  }
  return result;
}

std::string plTarget::GetFullNameImported(const char* config, bool implib)
{
  return plsys::SystemTools::GetFilenameName(this->ImportedGetFullPath(config, implib));
}

std::string plTarget::ImportedGetLocation(const char* config)
{
  return this->ImportedGetFullPath(config, false);
}

// An imported shared library without a usable file also answers false, as its properties were not
// found.
bool plTarget::IsImportedSharedLibWithoutSOName(const char* config)
{
  if (this->IsImported && this->Type == SHARED_LIBRARY) {
    if (ImportInfo* info = this->GetImportInfo(config)) {
      return info->NoSoname;
    }
  }
  return false;
}
