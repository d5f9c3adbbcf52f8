/*
 * Turns short text declarations into fake targets and gives the results of the link and
 * build-order analyses back as plain strings that tests can compare. Declare cuts the text into
 * declarations, DeclareOne reads each as an assignment or a target, and AddItems attaches the
 * dependencies. The map of targets by name is the shared state: a target must be declared before a
 * later declaration or a query uses it, while the names after an arrow are passed on without a
 * lookup. CaptureStderr stands apart from this and needs no project.
 */
#include "plLinkTestSupport.h"

#include "hosys/SystemTools.h"
#include "plComputeLinkInformation.h"
#include "plComputeTargetDepends.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include <unistd.h>

namespace plTesting {

namespace {

// Empty text gives no parts, and a separator at the very end adds none. An empty part between two
// separators is kept; Declare skips it because it has no words.
std::vector<std::string> Split(std::string const& text, char sep)
{
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) {
    parts.push_back(part);
  }
  return parts;
}

std::vector<std::string> Words(std::string const& text)
{
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    words.push_back(word);
  }
  return words;
}

// On an unknown word both outputs are left untouched, so the caller may read the type only after
// true. "exports" gives the same type as "exe" and differs only in the flag.
bool KindOf(std::string const& word, plTarget::TargetType& type, bool& exports)
{
  static const std::map<std::string, plTarget::TargetType> kinds = {
    { "exe", plTarget::EXECUTABLE },          { "exports", plTarget::EXECUTABLE },
    { "static", plTarget::STATIC_LIBRARY },   { "shared", plTarget::SHARED_LIBRARY },
    { "module", plTarget::MODULE_LIBRARY },   { "utility", plTarget::UTILITY },
    { "unknown", plTarget::UNKNOWN_LIBRARY },
  };
  auto i = kinds.find(word);
  if (i == kinds.end()) {
    return false;
  }
  type = i->second;
  exports = word == "exports";
  return true;
}

} // namespace

LinkProject::LinkProject(const std::string& work)
  : Run(work)
{
  // Entering the top directory here makes Directory("top") and "@top" find it instead of creating
  // "<work>/b/top".
  this->Directories["top"] = this->Run.Top;
}

void LinkProject::Declare(const std::string& description)
{
  for (std::string const& decl : Split(description, '|')) {
    std::vector<std::string> words = Words(decl);
    if (!words.empty()) {
      this->DeclareOne(words);
    }
  }
}

// The first word decides: with "=" it is an assignment, a known kind declares a target, and
// anything else must name a target declared before. A failed ASSERT leaves only this function, and
// Declare goes on with the next declaration; callers that must stop wrap Declare in
// ASSERT_NO_FATAL_FAILURE.
void LinkProject::DeclareOne(std::vector<std::string> const& words)
{
  std::string const& first = words[0];
  // Only the first "=" separates, so the value may contain more of them.
  std::string::size_type eq = first.find('=');
  if (eq != std::string::npos) {
    EXPECT_EQ(words.size(), 1u) << "blanks in the value of " << first;
    if (first[0] == '$') {
      this->Run.Top->AddDefinition(first.substr(1, eq - 1), first.substr(eq + 1).c_str());
      return;
    }
    if (first[0] == '%') {
      this->Run.Pl->SetProperty(first.substr(1, eq - 1).c_str(), first.substr(eq + 1).c_str());
      return;
    }
    std::string::size_type dot = first.find('.');
    // A missing dot gives npos, the largest value, so this one check also catches it, as well as a
    // dot that stands only in the value, as in "x=a.b".
    ASSERT_LT(dot, eq) << "not <target>.<PROP>=<value>: " << first;
    if (plTarget* t = this->Get(first.substr(0, dot))) {
      // For "app.INSTALL_RPATH=/opt/x" dot is 3 and eq is 17, so the property name is the 13
      // characters from position 4.
      t->SetProperty(first.substr(dot + 1, eq - dot - 1).c_str(), first.substr(eq + 1).c_str());
    }
    return;
  }

  std::size_t w = 0;
  plTarget* target = nullptr;
  std::string kind = first;
  // 9 is the length of "imported-". If the rest is no known kind, the lookup below uses the whole
  // first word.
  bool imported = kind.compare(0, 9, "imported-") == 0;
  if (imported) {
    kind = kind.substr(9);
  }
  plTarget::TargetType type;
  bool exports = false;
  if (KindOf(kind, type, exports)) {
    ASSERT_GE(words.size(), 2u) << "no name after " << first;
    std::string const& name = words[1];
    w = 2;
    plMakefile* mf = this->Run.Top;
    if (w < words.size() && words[w][0] == '@') {
      mf = this->Directory(words[w].substr(1));
      ++w;
    }
    target =
      imported ? this->Run.Import(type, name.c_str(), mf) : this->Run.Add(type, name.c_str(), mf);
    if (imported) {
      target->SetProperty("IMPORTED_LOCATION", ("/imported/" + name).c_str());
    }
    if (exports) {
      target->SetProperty("ENABLE_EXPORTS", "TRUE");
    }
    this->Targets[name] = target;
  } else {
    target = this->Get(first);
    w = 1;
  }
  if (!target) {
    return;
  }

  // Each arrow takes the words up to the next arrow: "app -> a b => u" links a and b, then adds
  // the utility u.
  while (w < words.size()) {
    std::string const& arrow = words[w++];
    ASSERT_TRUE(arrow == "->" || arrow == "=>") << "expected -> or => but found " << arrow;
    std::vector<std::string> items;
    while (w < words.size() && words[w] != "->" && words[w] != "=>") {
      items.push_back(words[w++]);
    }
    this->AddItems(target, arrow, items);
  }
}

void LinkProject::AddItems(plTarget* t,
                           std::string const& arrow,
                           std::vector<std::string> const& items)
{
  if (arrow == "=>") {
    for (std::string const& name : items) {
      t->AddUtility(name.c_str());
    }
    return;
  }
  // An imported target has its items joined into one list property. Prefixes such as "debug:" are
  // not split off on this path.
  if (t->IsImportedTarget()) {
    t->AppendProperty("IMPORTED_LINK_INTERFACE_LIBRARIES", plSystemTools::JoinList(items).c_str());
    return;
  }
  static const std::map<std::string, plTarget::LinkLibraryType> kinds = {
    { "general", plTarget::GENERAL },
    { "debug", plTarget::DEBUG },
    { "optimized", plTarget::OPTIMIZED },
  };
  for (std::string const& item : items) {
    plTarget::LinkLibraryType llt = plTarget::GENERAL;
    std::string lib = item;
    std::string::size_type colon = item.find(':');
    // Only the three known prefixes are cut off: "debug:x" becomes x of the debug kind, while
    // "C:/x.lib" keeps its colon and stays general.
    auto k = colon == std::string::npos ? kinds.end() : kinds.find(item.substr(0, colon));
    if (k != kinds.end()) {
      llt = k->second;
      lib = item.substr(colon + 1);
    }
    t->AddLinkLibrary(*t->GetMakefile(), t->GetName(), lib.c_str(), llt);
  }
}

plTarget* LinkProject::Get(const std::string& name) const
{
  auto i = this->Targets.find(name);
  if (i == this->Targets.end()) {
    ADD_FAILURE() << "no target " << name << " was declared";
    return nullptr;
  }
  return i->second;
}

plMakefile* LinkProject::Directory(const std::string& name)
{
  plMakefile*& mf = this->Directories[name];
  if (!mf) {
    mf = this->Run.AddDirectory(this->Run.Work + "/b/" + name);
  }
  return mf;
}

plComputeLinkDepends::EntryVector LinkProject::LinkEntries(const std::string& target,
                                                           const char* config)
{
  plTarget* t = this->Get(target);
  if (!t) {
    return plComputeLinkDepends::EntryVector();
  }
  plComputeLinkDepends cld(t, config);
  return cld.Compute();
}

std::string LinkProject::LinkOrder(const std::string& target, const char* config)
{
  std::string order;
  for (auto const& entry : this->LinkEntries(target, config)) {
    order += (order.empty() ? "" : " ") + entry.Item;
    order += entry.IsSharedDep ? "[shared]" : "";
    order += entry.IsFlag ? "[flag]" : "";
  }
  return order;
}

std::string LinkProject::BuildOrder()
{
  plComputeTargetDepends ctd(this->Run.GG);
  if (!ctd.Compute()) {
    return "failed";
  }
  std::string out;
  for (plTarget* t : ctd.GetTargets()) {
    plTargetDependSet deps;
    ctd.GetTargetDirectDepends(t, deps);
    if (deps.empty()) {
      continue;
    }
    std::vector<std::string> names;
    for (plTargetDepend const& dep : deps) {
      const char* how = dep.IsLink() ? (dep.IsUtil() ? "both" : "link") : "util";
      names.push_back(std::string(dep->GetName()) + "(" + how + ")");
    }
    // Sorting makes the line independent of the order in which the set holds the dependencies.
    std::sort(names.begin(), names.end());
    out += t->GetName();
    out += ":";
    for (std::string const& name : names) {
      out += " " + name;
    }
    out += "\n";
  }
  return out;
}

plComputeLinkInformation* LinkProject::LinkInformation(const std::string& target,
                                                       const char* config)
{
  plTarget* t = this->Get(target);
  return t ? t->GetLinkInformation(config) : nullptr;
}

std::string LinkProject::LinkLine(const std::string& target, const char* config)
{
  plComputeLinkInformation* cli = this->LinkInformation(target, config);
  // Null covers a failed computation and an unknown target; for the latter Get has already
  // recorded a test failure.
  if (!cli) {
    return "failed";
  }
  std::string line;
  for (plComputeLinkInformation::Item const& item : cli->GetItems()) {
    line += (line.empty() ? "" : " ") + item.Value;
  }
  return this->Short(line);
}

std::string LinkProject::Short(std::string text) const
{
  plsys::SystemTools::ReplaceString(text, this->Run.Work.c_str(), "<w>");
  return text;
}

// Works on the file descriptor, so it also catches output that does not go through the stderr
// stream. The function must return normally, because the steps that restore the descriptor come
// after the call.
std::string CaptureStderr(std::function<void()> const& f)
{
  // Text buffered earlier has to go out to the real standard error, not into the capture.
  std::fflush(stderr);
  FILE* tmp = std::tmpfile();
  int saved = dup(fileno(stderr));
  dup2(fileno(tmp), fileno(stderr));
  f();
  // Must come before the descriptor is restored, or text still buffered would miss the temporary
  // file.
  std::fflush(stderr);
  dup2(saved, fileno(stderr));
  close(saved);
  std::string text;
  // The redirected descriptor shares its file position with tmp, which now stands after the
  // written text; without the rewind nothing would be read.
  std::rewind(tmp);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof(buf), tmp)) > 0) {
    text.append(buf, n);
  }
  std::fclose(tmp);
  return text;
}

} // namespace plTesting
