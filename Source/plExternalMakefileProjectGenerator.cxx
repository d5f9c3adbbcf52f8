/*
 * Builds and resolves the names of combined generators and holds the name filters and the file
 * lookup that the IDE project writers share. A full name is resolved by building the name of each
 * supported pair again and comparing. Directory listings stay in the object once read, so a file
 * created after its directory was first probed is not seen.
 */
#include "plExternalMakefileProjectGenerator.h"

#include "hosys/Directory.h"

#include <cstring>

std::string plExternalMakefileProjectGenerator::CreateFullGeneratorName(const char* globalGenerator,
                                                                        const char* extraGenerator)
{
  std::string fullName;
  if (!globalGenerator) {
    return fullName;
  }
  if (extraGenerator && *extraGenerator) {
    fullName = extraGenerator;
    fullName += " - ";
  }
  fullName += globalGenerator;
  return fullName;
}

// The result points into SupportedGlobalGenerators and is good only while that list stays
// unchanged. The extra name alone picks the first entry, so the order in the list matters.
const char* plExternalMakefileProjectGenerator::GetGlobalGeneratorName(const char* fullName)
{
  if (!fullName || this->SupportedGlobalGenerators.empty()) {
    return nullptr;
  }
  if (strcmp(fullName, this->GetName()) == 0) {
    return this->SupportedGlobalGenerators[0].c_str();
  }
  for (std::string const& g : this->SupportedGlobalGenerators) {
    if (CreateFullGeneratorName(g.c_str(), this->GetName()) == fullName) {
      return g.c_str();
    }
  }
  return nullptr;
}

bool plExternalMakefileProjectGenerator::IsOfferedUtility(const std::string& name)
{
  static const char* const dashboardModels[] = { "Nightly", "Continuous", "Experimental" };
  for (const char* model : dashboardModels) {
    if (name.compare(0, strlen(model), model) == 0 && name != model) {
      return false;
    }
  }
  return true;
}

bool plExternalMakefileProjectGenerator::IsOfferedGlobalTarget(const std::string& name,
                                                               const char* editCommand)
{
  if (name != "edit_cache") {
    return true;
  }
  return editCommand && !strstr(editCommand, "cplon");
}

bool plExternalMakefileProjectGenerator::FileExistsInListing(const std::string& path)
{
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) {
    return false;
  }
  std::string dir = path.substr(0, slash);
  auto listing = this->DirectoryListings.find(dir);
  if (listing == this->DirectoryListings.end()) {
    // The entry is made before loading, so a directory that cannot be read stays as an empty
    // listing and is not tried again.
    listing = this->DirectoryListings.emplace(dir, std::unordered_set<std::string>()).first;
    plsys::Directory d;
    if (d.Load(dir.empty() ? "/" : dir.c_str())) {
      for (unsigned long i = 0; i < d.GetNumberOfFiles(); ++i) {
        listing->second.insert(d.GetFile(i));
      }
    }
  }
  return listing->second.count(path.substr(slash + 1)) != 0;
}
