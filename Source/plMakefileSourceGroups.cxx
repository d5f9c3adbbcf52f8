// plMakefile: the directory's source groups: finding and creating groups by name path, and
// choosing the group of one file for the project-file writers.
#include "plMakefile.h"

#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plSourceGroup.h"

#include <string>
#include <unordered_map>

namespace {

void CreateGroupGUID(plMakefile* mf, const char* fullName)
{
  if (!fullName || !*fullName) {
    return;
  }
  plLocalGenerator* lg = mf->GetLocalGenerator();
  if (plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr) {
    std::string guidName = "SG_Filter_";
    guidName += fullName;
    gg->CreateGUID(guidName.c_str());
  }
}

// A new top-level group with its expression compiled.  Every directory starts with the same
// default groups, and compiling an expression costs far more than copying the compiled form:
// the groups made once are kept, never changed, as the models of later ones.
plSourceGroup NewTopLevelGroup(const std::string& name, const char* regex)
{
  static std::unordered_map<std::string, plSourceGroup> made;
  std::string key = name;
  key += '\0';
  key += regex ? regex : "^$";
  auto found = made.find(key);
  if (found == made.end()) {
    found = made.emplace(key, plSourceGroup(name.c_str(), regex)).first;
  }
  return found->second;
}

} // namespace

plSourceGroup* plMakefile::GetSourceGroup(const std::vector<std::string>& name)
{
  if (name.empty()) {
    return nullptr;
  }
  plSourceGroup* sg = nullptr;
  for (plSourceGroup& group : this->SourceGroups) {
    if (name[0] == group.GetName()) {
      sg = &group;
      break;
    }
  }
  for (std::size_t i = 1; sg && i < name.size(); ++i) {
    sg = sg->lookupChild(name[i].c_str());
  }
  return sg;
}

void plMakefile::AddSourceGroup(const char* name, const char* regex)
{
  if (name) {
    std::vector<std::string> nameVector;
    nameVector.push_back(name);
    this->AddSourceGroup(nameVector, regex);
  }
}

void plMakefile::AddSourceGroup(const std::vector<std::string>& name, const char* regex)
{
  if (name.empty()) {
    return;
  }
  const long lastElement = static_cast<long>(name.size()) - 1;

  // The longest prefix of the path that exists already.
  plSourceGroup* sg = nullptr;
  long i = lastElement;
  for (; i >= 0; --i) {
    std::vector<std::string> prefix(name.begin(), name.begin() + i + 1);
    if ((sg = this->GetSourceGroup(prefix)) != nullptr) {
      break;
    }
  }

  if (i == lastElement) {
    if (regex) {
      sg->SetGroupRegex(regex);
    }
    return;
  }
  if (i == -1) {
    this->SourceGroups.push_back(NewTopLevelGroup(name[0], regex));
    sg = &this->SourceGroups.back();
    i = 0;
  }
  CreateGroupGUID(this, sg->GetFullName());
  if (i == lastElement) {
    // A new top-level group is the leaf and has its expression already: compiling it again
    // costs each directory's default groups as much again.
    return;
  }

  for (++i; i <= lastElement; ++i) {
    sg->AddChild(plSourceGroup(name[i].c_str(), nullptr, sg->GetFullName()));
    sg = sg->lookupChild(name[i].c_str());
    CreateGroupGUID(this, sg->GetFullName());
  }
  sg->SetGroupRegex(regex);
}

plSourceGroup* plMakefile::FindSourceGroup(const char* source, std::vector<plSourceGroup>& groups)
{
  // Explicit listings beat every expression; later top-level groups win ties.
  for (std::vector<plSourceGroup>::reverse_iterator sg = groups.rbegin(); sg != groups.rend();
       ++sg) {
    if (plSourceGroup* result = sg->MatchChildrenFiles(source)) {
      return result;
    }
  }
  for (std::vector<plSourceGroup>::reverse_iterator sg = groups.rbegin(); sg != groups.rend();
       ++sg) {
    if (plSourceGroup* result = sg->MatchChildrenRegex(source)) {
      return result;
    }
  }
  // The catch-all group the directory starts with.
  return groups.empty() ? nullptr : &groups.front();
}
