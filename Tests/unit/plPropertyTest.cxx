/*
 * Covers properties from the single value up to the driver's reports. The tests climb through the
 * layers: plProperty joins values, plPropertyMap stores them by name, the definition classes hold
 * scope, texts and chaining, and a plon object ties definitions and values together. A map asks
 * the driver it was given whether an absent property is chained, and reports no chaining without
 * one. Helpers turn a null value into a visible marker, so absent and empty stay distinct in
 * comparisons.
 */
#include "plProperty.h"
#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plCommand.h"
#include "plDocumentationSection.h"
#include "plGlobalGenerator.h"
#include "plPropertyDefinition.h"
#include "plPropertyDefinitionMap.h"
#include "plPropertyMap.h"
#include "plTestSupport.h"
#include "plon.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string ValueOf(const plProperty& p)
{
  const char* v = p.GetValue();
  return v ? v : "<null>";
}

// chain starts true so that the call has to clear it. DIRECTORY is passed although the tests store
// under TARGET or SOURCE_FILE: values are found by name alone, and the scope matters for chaining.
std::string ValueOf(const plPropertyMap& map, const char* name)
{
  bool chain = true;
  const char* v = map.GetPropertyValue(name, plProperty::DIRECTORY, chain);
  EXPECT_FALSE(chain) << "a map without a driver never reports chaining";
  return v ? v : "<null>";
}

// Owns the sections that GetPropertiesDocumentation creates.
struct SectionMap
{
  std::map<std::string, plDocumentationSection*> Sections;
  // The sections are held by raw pointer and deleted here, which also happens when an ASSERT
  // leaves the test early. Deleting a slot that is still null does nothing.
  ~SectionMap()
  {
    for (auto& s : this->Sections) {
      delete s.second;
    }
  }
  std::vector<std::string> Names(const std::string& section) const
  {
    std::vector<std::string> names;
    // find is used because operator[] would add a section during a mere query, and the tests count
    // the sections. An absent or null section gives an empty list.
    auto it = this->Sections.find(section);
    if (it != this->Sections.end() && it->second) {
      for (auto const& e : it->second->GetEntries()) {
        names.push_back(e.Name);
      }
    }
    return names;
  }
};

using Strings = std::vector<std::string>;

TEST(plProperty, SetAndAppendBuildTheValue)
{
  struct Case
  {
    const char* Label;
    std::vector<std::pair<char, const char*>> Steps; // 'S'et or 'A'ppend
    const char* Expected;
  };
  // A semicolon is inserted only when both the old value and the appended text are not empty, so
  // an empty value followed by b gives b, without a leading semicolon. A list is appended as it
  // stands: a;b and c;d make a;b;c;d. On a fresh record even an empty append counts as setting a
  // value.
  const Case cases[] = {
    { "fresh record has no value", {}, "<null>" },
    { "set", { { 'S', "a" } }, "a" },
    { "set empty is a value", { { 'S', "" } }, "" },
    { "append to fresh", { { 'A', "b" } }, "b" },
    { "append empty to fresh sets", { { 'A', "" } }, "" },
    { "append after value", { { 'S', "a" }, { 'A', "b" } }, "a;b" },
    { "append after empty", { { 'S', "" }, { 'A', "b" } }, "b" },
    { "append empty keeps value", { { 'S', "a" }, { 'A', "" } }, "a" },
    { "append list", { { 'S', "a;b" }, { 'A', "c;d" } }, "a;b;c;d" },
    { "set replaces", { { 'S', "a" }, { 'A', "b" }, { 'S', "c" } }, "c" },
  };
  for (const Case& c : cases) {
    plProperty p;
    for (auto const& step : c.Steps) {
      if (step.first == 'S') {
        p.Set("NAME", step.second);
      } else {
        p.Append("NAME", step.second);
      }
    }
    EXPECT_EQ(ValueOf(p), c.Expected) << c.Label;
  }
}

TEST(plPropertyMap, SetNullRemovesAndNullNameIsIgnored)
{
  plPropertyMap map;
  EXPECT_EQ(map.GetPlonInstance(), nullptr);
  map.SetProperty("P", "v", plProperty::TARGET);
  EXPECT_EQ(ValueOf(map, "P"), "v");
  // Null asks for removal: the record itself goes, not just its value, so the map is empty
  // afterwards.
  map.SetProperty("P", nullptr, plProperty::TARGET);
  EXPECT_EQ(ValueOf(map, "P"), "<null>");
  EXPECT_TRUE(map.empty());

  map.SetProperty(nullptr, "v", plProperty::TARGET);
  map.AppendProperty(nullptr, "v", plProperty::TARGET);
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(ValueOf(map, nullptr), "<null>");

  // Removing what is not there is harmless.
  map.SetProperty("absent", nullptr, plProperty::TARGET);
  EXPECT_TRUE(map.empty());
}

TEST(plPropertyMap, AppendRules)
{
  plPropertyMap map;
  // Differs from plProperty::Append, which gives a fresh record an empty value. Here an empty or
  // null append creates no record, so the name stays absent from the map.
  map.AppendProperty("A", "", plProperty::TARGET);
  map.AppendProperty("A", nullptr, plProperty::TARGET);
  EXPECT_EQ(map.count("A"), 0u) << "an empty append creates nothing";

  map.AppendProperty("B", "b", plProperty::TARGET);
  EXPECT_EQ(ValueOf(map, "B"), "b");

  map.SetProperty("C", "", plProperty::TARGET);
  EXPECT_EQ(ValueOf(map, "C"), "") << "the empty text is a value";
  map.AppendProperty("C", "b", plProperty::TARGET);
  EXPECT_EQ(ValueOf(map, "C"), "b");

  map.SetProperty("D", "a", plProperty::TARGET);
  map.AppendProperty("D", "b", plProperty::TARGET);
  map.AppendProperty("D", "", plProperty::TARGET);
  EXPECT_EQ(ValueOf(map, "D"), "a;b");
}

TEST(plPropertyMap, NamesAreCaseSensitiveAndGetOrCreateIsStable)
{
  plPropertyMap map;
  map.SetProperty("Name", "mixed", plProperty::SOURCE_FILE);
  map.SetProperty("NAME", "upper", plProperty::SOURCE_FILE);
  EXPECT_EQ(ValueOf(map, "Name"), "mixed");
  EXPECT_EQ(ValueOf(map, "NAME"), "upper");
  EXPECT_EQ(ValueOf(map, "name"), "<null>");
  EXPECT_EQ(map.size(), 2u);

  plProperty* created = map.GetOrCreateProperty("new");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetValue(), nullptr) << "created empty, without a value";
  // The same record comes back, so a caller can write through the pointer and the map shows the
  // new value at once.
  EXPECT_EQ(map.GetOrCreateProperty("new"), created);
  created->Set("new", "x");
  EXPECT_EQ(ValueOf(map, "new"), "x");
}

TEST(plPropertyDefinition, NullTextsLeaveFieldsAsTheyWere)
{
  plPropertyDefinition def;
  def.DefineProperty("P", plProperty::TEST, "brief", "full", "Section", true);
  // The second call replaces name, scope and chaining, while a null text means keep what is there.
  // The object ends up named Q with the texts given for P.
  def.DefineProperty("Q", plProperty::CACHE, nullptr, nullptr, nullptr, false);
  EXPECT_EQ(def.GetName(), "Q");
  EXPECT_EQ(def.GetScope(), plProperty::CACHE);
  EXPECT_FALSE(def.IsChained());
  EXPECT_EQ(def.GetShortDescription(), "brief");
  EXPECT_EQ(def.GetFullDescription(), "full");
  EXPECT_EQ(def.GetDocumentationSection(), "Section");

  plDocumentationEntry e = def.GetDocumentation();
  EXPECT_EQ(e.Name, "Q");
  EXPECT_EQ(e.Brief, "brief");
  EXPECT_EQ(e.Full, "full");
}

TEST(plPropertyDefinitionMap, FirstDefinitionWins)
{
  plPropertyDefinitionMap defs;
  defs.DefineProperty("P", plProperty::DIRECTORY, "first", "first full", nullptr, true);
  // Everything in a repeated definition is ignored, section and chaining as well as the texts. A
  // null name is dropped too, which leaves one entry.
  defs.DefineProperty("P", plProperty::DIRECTORY, "second", "second full", "Other", false);
  defs.DefineProperty(nullptr, plProperty::DIRECTORY, "x", "y", nullptr, true);
  ASSERT_EQ(defs.size(), 1u);
  plPropertyDefinition const& def = defs["P"];
  EXPECT_EQ(def.GetShortDescription(), "first");
  EXPECT_EQ(def.GetFullDescription(), "first full");
  EXPECT_EQ(def.GetDocumentationSection(), "");
  EXPECT_TRUE(defs.IsPropertyChained("P"));

  EXPECT_TRUE(defs.IsPropertyDefined("P"));
  EXPECT_FALSE(defs.IsPropertyDefined("p"));
  EXPECT_FALSE(defs.IsPropertyDefined(nullptr));
  EXPECT_FALSE(defs.IsPropertyChained("undefined"));
  EXPECT_FALSE(defs.IsPropertyChained(nullptr));

  // A definition without texts still counts as defined, so a query for it differs from one for an
  // unknown name.
  defs.DefineProperty("U", plProperty::DIRECTORY, nullptr, nullptr, nullptr, false);
  EXPECT_TRUE(defs.IsPropertyDefined("U"));
  EXPECT_FALSE(defs.IsPropertyChained("U"));
}

TEST(plPropertyDefinitionMap, DocumentationSectionsByScope)
{
  const struct
  {
    plProperty::ScopeType Scope;
    const char* Section;
  } scopes[] = {
    { plProperty::TARGET, "Properties on Targets" },
    { plProperty::SOURCE_FILE, "Properties on Source Files" },
    { plProperty::DIRECTORY, "Properties on Directories" },
    { plProperty::GLOBAL, "Properties of Global Scope" },
    { plProperty::CACHE, "Properties on Cache Entries" },
    { plProperty::TEST, "Properties on Tests" },
    { plProperty::VARIABLE, "Variables" },
    { plProperty::CACHED_VARIABLE, "Cached Variables" },
    { static_cast<plProperty::ScopeType>(42), "Properties of Unknown Scope" },
  };
  // B_PROP has just a short text and A_PROP just a full one; either is enough to be listed. They
  // are defined in reverse order to show that the output is sorted by name. Scope 42 lands in the
  // section for unknown scopes.
  for (auto const& s : scopes) {
    plPropertyDefinitionMap defs;
    defs.DefineProperty("B_PROP", s.Scope, "b", "", nullptr, false);
    defs.DefineProperty("A_PROP", s.Scope, "", "a full", nullptr, false);
    SectionMap out;
    defs.GetPropertiesDocumentation(out.Sections);
    ASSERT_EQ(out.Sections.size(), 1u) << s.Section;
    auto it = out.Sections.find(s.Section);
    ASSERT_NE(it, out.Sections.end()) << s.Section;
    EXPECT_EQ(it->second->GetName(plDocumentationEnums::FormText), s.Section);
    EXPECT_EQ(it->second->GetName(plDocumentationEnums::FormMan),
              plsys::SystemTools::UpperCase(s.Section));
    EXPECT_EQ(out.Names(s.Section), (Strings{ "A_PROP", "B_PROP" })) << "entries in name order";
  }
}

TEST(plPropertyDefinitionMap, UndocumentedDefinitionsMakeEmptySectionsAndSectionsAreShared)
{
  plPropertyDefinitionMap targets;
  // Z names its own section and so stays out of the one for targets. HIDDEN has no texts and
  // yields no entry, but the section of its scope is still created.
  targets.DefineProperty("Z", plProperty::TARGET, "z", nullptr, "Shared", false);
  targets.DefineProperty("HIDDEN", plProperty::TARGET, nullptr, nullptr, nullptr, false);
  plPropertyDefinitionMap dirs;
  dirs.DefineProperty("A", plProperty::DIRECTORY, "a", nullptr, "Shared", false);

  SectionMap out;
  // A null slot in the caller's map counts as no section.
  out.Sections["Properties on Targets"] = nullptr;
  // Both calls fill the same map, and the second adds to the Shared section instead of replacing
  // it. Names are sorted within one definition map, not across calls, so Z stays before A.
  targets.GetPropertiesDocumentation(out.Sections);
  dirs.GetPropertiesDocumentation(out.Sections);

  ASSERT_EQ(out.Sections.size(), 2u);
  ASSERT_NE(out.Sections["Properties on Targets"], nullptr);
  EXPECT_TRUE(out.Sections["Properties on Targets"]->GetEntries().empty());
  EXPECT_EQ(out.Sections["Shared"]->GetName(plDocumentationEnums::FormMan), "SHARED");
  // The lower scope's entries come first, then the next scope's.
  EXPECT_EQ(out.Names("Shared"), (Strings{ "Z", "A" }));
}

// Expected names and short texts, shared by the definition test and the documentation test. The
// order is free, as one test looks up each name and the other sorts its own copy.
const struct
{
  const char* Name;
  const char* Brief;
} GlobalProperties[] = {
  { "REPORT_UNDEFINED_PROPERTIES", "If set, report any undefined properties to this file." },
  { "TARGET_SUPPORTS_SHARED_LIBS", "Does the target platform support shared libraries." },
  { "TARGET_ARCHIVES_MAY_BE_SHARED_LIBS", "Set if shared libraries may be named like archives." },
  { "FIND_LIBRARY_USE_LIB64_PATHS",
    "Whether FIND_LIBRARY should automatically search lib64 directories." },
  { "FIND_LIBRARY_USE_OPENBSD_VERSIONING",
    "Whether FIND_LIBRARY should find OpenBSD-style shared libraries." },
  { "ENABLED_FEATURES", "List of features which are enabled during the Plon run." },
  { "DISABLED_FEATURES", "List of features which are disabled during the Plon run." },
  { "PACKAGES_FOUND", "List of packages which were found during the Plon run." },
  { "PACKAGES_NOT_FOUND", "List of packages which were not found during the Plon run." },
  { "__PLON_DELETE_CACHE_CHANGE_VARS_", "Internal property" },
  { "DEBUG_CONFIGURATIONS", "Specify which configurations are for debugging." },
  { "GLOBAL_DEPENDS_DEBUG_MODE", "Enable global target dependency graph debug mode." },
  { "GLOBAL_DEPENDS_NO_CYCLES", "Disallow global target dependency graph cycles." },
  { "ALLOW_DUPLICATE_CUSTOM_TARGETS", "Allow duplicate custom targets to be created." },
  { "IN_TRY_COMPILE", "Read-only property that is true during a try-compile configuration." },
  { "ENABLED_LANGUAGES",
    "Read-only property that contains the list of currently enabled languages" },
  { "RULE_LAUNCH_COMPILE", "Specify a launcher for compile rules." },
  { "RULE_LAUNCH_LINK", "Specify a launcher for link rules." },
  { "RULE_LAUNCH_CUSTOM", "Specify a launcher for custom rules." },
  { "RULE_MESSAGES", "Specify whether to report a message for each make rule." },
  { "USE_FOLDERS", "Use the FOLDER target property to organize targets into folders." },
  { "PREDEFINED_TARGETS_FOLDER",
    "Name of FOLDER for targets that are added automatically by Plon." },
};

std::string Global(plon& pl, const char* name)
{
  const char* v = pl.GetProperty(name);
  return v ? v : "<null>";
}

TEST(plonGlobalProperties, DefinitionsOfTheGlobalScope)
{
  plon pl;
  for (auto const& p : GlobalProperties) {
    plPropertyDefinition* def = pl.GetPropertyDefinition(p.Name, plProperty::GLOBAL);
    ASSERT_NE(def, nullptr) << p.Name;
    EXPECT_EQ(def->GetShortDescription(), p.Brief) << p.Name;
    EXPECT_FALSE(def->GetFullDescription().empty()) << p.Name;
    EXPECT_EQ(def->GetDocumentationSection(), "") << p.Name;
    EXPECT_FALSE(def->IsChained()) << p.Name;
    EXPECT_TRUE(pl.IsPropertyDefined(p.Name, plProperty::GLOBAL)) << p.Name;
    // The rule launchers are target properties as well, chained up to these.
    bool alsoTarget = std::string(p.Name).compare(0, 12, "RULE_LAUNCH_") == 0;
    // The prefix is 12 characters long and fits the compile, link and custom launchers.
    // RULE_MESSAGES differs after its first five characters and must not be defined for targets,
    // nor may the rest of the table.
    EXPECT_EQ(alsoTarget, pl.IsPropertyDefined(p.Name, plProperty::TARGET)) << p.Name;
  }
  EXPECT_EQ(pl.GetPropertyDefinition("__PLON_DELETE_CACHE_CHANGE_VARS_", plProperty::GLOBAL)
              ->GetFullDescription(),
            "Used to detect compiler changes, Do not set.");
  EXPECT_EQ(pl.GetPropertyDefinition("IN_TRY_COMPILE", plProperty::GLOBAL)->GetFullDescription(),
            "True when building a project inside a TRY_COMPILE or TRY_RUN command.");
  EXPECT_EQ(pl.GetPropertyDefinition("ENABLED_LANGUAGES", plProperty::GLOBAL)->GetFullDescription(),
            "Set to list of currently enabled languages.");
  // These two names have a value when read, but it is computed and no definition stands behind it.
  EXPECT_EQ(pl.GetPropertyDefinition("CACHE_VARIABLES", plProperty::GLOBAL), nullptr);
  EXPECT_EQ(pl.GetPropertyDefinition("COMMANDS", plProperty::GLOBAL), nullptr);
  EXPECT_EQ(pl.GetPropertyDefinition(nullptr, plProperty::GLOBAL), nullptr);
  // Nothing is set by the definitions themselves.
  EXPECT_EQ(Global(pl, "RULE_MESSAGES"), "<null>");
}

TEST(plonGlobalProperties, FirstDefinitionWinsAndChainingReachesMaps)
{
  plon pl;
  pl.DefineProperty("RULE_MESSAGES", plProperty::GLOBAL, "other", "other", true);
  EXPECT_EQ(pl.GetPropertyDefinition("RULE_MESSAGES", plProperty::GLOBAL)->GetShortDescription(),
            "Specify whether to report a message for each make rule.");
  EXPECT_FALSE(pl.IsPropertyChained("RULE_MESSAGES", plProperty::GLOBAL));

  pl.DefineProperty("MY_DIR_PROP", plProperty::DIRECTORY, "b", "f", true, "My Section");
  pl.DefineProperty("MY_DIR_PROP", plProperty::DIRECTORY, "x", "y", false);
  EXPECT_TRUE(pl.IsPropertyChained("MY_DIR_PROP", plProperty::DIRECTORY));
  // A definition belongs to one name in one scope, so the same name under TARGET is undefined and
  // therefore not chained.
  EXPECT_FALSE(pl.IsPropertyChained("MY_DIR_PROP", plProperty::TARGET));
  EXPECT_FALSE(pl.IsPropertyChained("UNDEFINED", plProperty::TEST));
  EXPECT_EQ(
    pl.GetPropertyDefinition("MY_DIR_PROP", plProperty::DIRECTORY)->GetDocumentationSection(),
    "My Section");

  plPropertyMap map;
  // From here on the map consults the definitions in pl for names it does not hold. pl is declared
  // first and so destroyed last, which keeps the pointer valid for the map's whole life.
  map.SetPlonInstance(&pl);
  map.SetProperty("MY_DIR_PROP", "v", plProperty::DIRECTORY);
  bool chain = true;
  EXPECT_STREQ(map.GetPropertyValue("MY_DIR_PROP", plProperty::DIRECTORY, chain), "v");
  EXPECT_FALSE(chain) << "a stored value is never chained";
  // Removal makes the property absent, so its definition now decides and the result is null with
  // chain true. A caller has to read chain as well as the value to know whether to ask the next
  // holder.
  map.SetProperty("MY_DIR_PROP", nullptr, plProperty::DIRECTORY);
  EXPECT_EQ(map.GetPropertyValue("MY_DIR_PROP", plProperty::DIRECTORY, chain), nullptr);
  EXPECT_TRUE(chain) << "an absent chained property tells its holder to look further";
  EXPECT_EQ(map.GetPropertyValue("MY_DIR_PROP", plProperty::TARGET, chain), nullptr);
  EXPECT_FALSE(chain) << "chaining is per scope";
  EXPECT_EQ(map.GetPropertyValue("OTHER", plProperty::DIRECTORY, chain), nullptr);
  EXPECT_FALSE(chain);
}

TEST(plonGlobalProperties, SetAppendAndBool)
{
  plon pl;
  pl.SetProperty("P", "a");
  pl.AppendProperty("P", "b");
  pl.AppendProperty("P", "");
  EXPECT_EQ(Global(pl, "P"), "a;b");
  EXPECT_EQ(Global(pl, "p"), "<null>");
  pl.SetProperty("P", nullptr);
  EXPECT_EQ(Global(pl, "P"), "<null>");
  pl.SetProperty(nullptr, "x");
  pl.AppendProperty(nullptr, "x");
  EXPECT_EQ(pl.GetProperty(nullptr), nullptr);
  EXPECT_EQ(pl.GetProperty(nullptr, plProperty::GLOBAL), nullptr);

  const struct
  {
    const char* Value;
    bool On;
  } bools[] = { { "ON", true }, { "1", true },         { "yes", true },   { "OFF", false },
                { "", false },  { "NOTFOUND", false }, { nullptr, false } };
  for (auto const& b : bools) {
    pl.SetProperty("B", b.Value);
    EXPECT_EQ(pl.GetPropertyAsBool("B"), b.On) << (b.Value ? b.Value : "(unset)");
  }
}

TEST(plonGlobalProperties, DebugConfigurations)
{
  plon pl;
  // The list follows the property's current value at each call, in upper case, so the later append
  // shows up although the list was read before. DEBUG is the fallback when no name is left, which
  // includes a value made of separators alone.
  EXPECT_EQ(pl.GetDebugConfigs(), (Strings{ "DEBUG" }));
  pl.SetProperty("DEBUG_CONFIGURATIONS", "");
  EXPECT_EQ(pl.GetDebugConfigs(), (Strings{ "DEBUG" }));
  pl.SetProperty("DEBUG_CONFIGURATIONS", "dbg;RelDeb");
  EXPECT_EQ(pl.GetDebugConfigs(), (Strings{ "DBG", "RELDEB" }));
  pl.AppendProperty("DEBUG_CONFIGURATIONS", "third");
  EXPECT_EQ(pl.GetDebugConfigs(), (Strings{ "DBG", "RELDEB", "THIRD" }));
  pl.SetProperty("DEBUG_CONFIGURATIONS", ";;");
  EXPECT_EQ(pl.GetDebugConfigs(), (Strings{ "DEBUG" }));
}

// A command whose keyword is not in lower case.
class ShoutCommand : public plCommand
{
public:
  // The flag picks both the name and the discouraged state, so one class supplies a current and a
  // compatibility command.
  explicit ShoutCommand(bool discouraged = false)
    : Discouraged(discouraged)
  {
  }
  const char* GetNameOfClass() override { return "ShoutCommand"; }
  bool InitialPass(Strings const&, plExecutionStatus&) override { return true; }
  // The copy has to carry the flag, otherwise a clone of Old_Shout would answer as A_Shout and
  // count as current.
  plCommand* Clone() override { return new ShoutCommand(this->Discouraged); }
  bool IsDiscouraged() override { return this->Discouraged; }
  const char* GetName() override { return this->Discouraged ? "Old_Shout" : "A_Shout"; }
  const char* GetTerseDocumentation() override { return "Shouts."; }
  const char* GetFullDocumentation() override { return "  a_shout()"; }
  bool Discouraged;
};

TEST(plonGlobalProperties, ComputedProperties)
{
  plon pl;
  // The value is expected to equal the keys of the command map, item by item and in the same
  // order, so it has to follow later additions to that map.
  std::string const commands = Global(pl, "COMMANDS");
  std::vector<std::string> items;
  plsys::SystemTools::Split(commands.c_str(), items, ';');
  std::vector<std::string> keys;
  for (auto const& c : pl.GetCommands()) {
    keys.push_back(c.first);
  }
  EXPECT_EQ(items, keys);
  EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));

  pl.AddCommand(new ShoutCommand);
  std::string const after = Global(pl, "COMMANDS");
  // rfind with start 0 can match only at the very front. a_shout stands there because the
  // underscore sorts before the lower-case letters in ASCII, and the semicolon shows that another
  // command follows.
  EXPECT_EQ(after.rfind("a_shout;", 0), 0u) << "listed in lower case, sorted: " << after;

  EXPECT_EQ(Global(pl, "IN_TRY_COMPILE"), "0");
  pl.SetIsInTryCompile(true);
  EXPECT_EQ(Global(pl, "IN_TRY_COMPILE"), "1");
  // Writing to a computed name is accepted, but the next read gives the driver's own state again.
  pl.SetProperty("IN_TRY_COMPILE", "script value");
  EXPECT_EQ(Global(pl, "IN_TRY_COMPILE"), "1") << "a computed name is rebuilt on read";

  EXPECT_EQ(Global(pl, "ENABLED_LANGUAGES"), "") << "no generator, no languages";

  plCacheManager* cache = pl.GetCacheManager();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(Global(pl, "CACHE_VARIABLES"), "");
  // The entries are added out of order and one is INTERNAL: the list is sorted by name and
  // includes internal entries.
  cache->AddCacheEntry("ZED", "1", "doc", plCacheManager::STRING);
  cache->AddCacheEntry("ALPHA", "2", "doc", plCacheManager::INTERNAL);
  EXPECT_EQ(Global(pl, "CACHE_VARIABLES"), "ALPHA;ZED");
}

TEST(plonGlobalProperties, DocumentationQueries)
{
  plon pl;
  pl.AddCommand(new ShoutCommand(false));
  pl.AddCommand(new ShoutCommand(true));

  std::vector<plDocumentationEntry> current;
  // The first flag asks for current commands, the second for discouraged ones. Together the two
  // results must be as long as the full list, which is what a call without flags gives; both flags
  // false give nothing.
  pl.GetCommandDocumentation(current, true, false);
  std::vector<plDocumentationEntry> compat;
  pl.GetCommandDocumentation(compat, false, true);
  std::vector<plDocumentationEntry> all;
  pl.GetCommandDocumentation(all);
  std::vector<plDocumentationEntry> none;
  pl.GetCommandDocumentation(none, false, false);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(current.size() + compat.size(), all.size());
  EXPECT_EQ(all.size(), pl.GetCommands().size());
  auto has = [](std::vector<plDocumentationEntry> const& v, const char* name) {
    for (auto const& e : v) {
      if (e.Name == name) {
        return true;
      }
    }
    return false;
  };
  // Documentation keeps the spelling from GetName although COMMANDS lists the name in lower case.
  // The loop below passes that mixed-case spelling to GetCommand, which still has to find the
  // command.
  EXPECT_TRUE(has(current, "A_Shout"));
  EXPECT_FALSE(has(current, "Old_Shout"));
  EXPECT_TRUE(has(compat, "Old_Shout"));
  EXPECT_FALSE(has(compat, "A_Shout"));
  for (auto const& e : compat) {
    EXPECT_TRUE(pl.GetCommand(e.Name.c_str())->IsDiscouraged()) << e.Name;
  }

  std::vector<plDocumentationEntry> policies;
  pl.GetPolicyDocumentation(policies);
  ASSERT_EQ(policies.size(), 18u);
  EXPECT_EQ(policies[17].Name, "PLP0017");

  SectionMap sections;
  pl.GetPropertiesDocumentation(sections.Sections);
  Strings globals = sections.Names("Properties of Global Scope");
  Strings expected;
  for (auto const& p : GlobalProperties) {
    expected.push_back(p.Name);
  }
  std::sort(expected.begin(), expected.end());
  for (auto const& name : expected) {
    // Names are searched one at a time because further global properties may be documented; the
    // table need not be complete.
    EXPECT_NE(std::find(globals.begin(), globals.end(), name), globals.end()) << name;
  }
  EXPECT_TRUE(std::is_sorted(globals.begin(), globals.end()));

  // One entry per registered generator name, each under the name it is registered by.
  std::vector<plDocumentationEntry> generators;
  pl.GetGeneratorDocumentation(generators);
  std::vector<std::string> registered;
  pl.GetRegisteredGenerators(registered);
  Strings documented;
  for (auto const& e : generators) {
    documented.push_back(e.Name);
  }
  // Both lists are sorted so that their order does not matter. Comparing them whole also catches a
  // name that is missing or repeated on one side.
  std::sort(registered.begin(), registered.end());
  std::sort(documented.begin(), documented.end());
  EXPECT_EQ(documented, registered);
  EXPECT_TRUE(has(generators, "Unix Makefiles"));
}

class plonPropertyReport : public plTesting::ScratchDirTest
{
protected:
  plonPropertyReport()
    : plTesting::ScratchDirTest("plonPropertyReport")
  {
  }
};

TEST_F(plonPropertyReport, WithoutGeneratorTheReportIsEmpty)
{
  plon pl;
  pl.RecordPropertyAccess("NOT_DEFINED", plProperty::DIRECTORY);
  std::string const file = this->Work + "/report.txt";
  // The old text tells a report that was written empty from one that was not written at all: it
  // has to be gone afterwards.
  plTesting::WriteFile(file, "old contents\n");
  pl.ReportUndefinedPropertyAccesses(file.c_str());
  EXPECT_TRUE(plTesting::Exists(file));
  EXPECT_EQ(plTesting::ReadFile(file), "");

  // An unwritable place yields no report and no crash.
  pl.ReportUndefinedPropertyAccesses((this->Work + "/no/such/dir/report.txt").c_str());
  EXPECT_FALSE(plTesting::Exists(this->Work + "/no/such/dir/report.txt"));
}

TEST_F(plonPropertyReport, ListsUndefinedAccessesOnly)
{
  plon pl;
  // A generator has to be set before reporting; without one the file comes out empty even when
  // undefined accesses were recorded.
  pl.SetGlobalGenerator(new plGlobalGenerator);
  // The part in angle brackets stands for a configuration name. DEBUG, RELWITHDEBINFO and the
  // empty name, as in OUT__DIR, fit it below, while PROFILE does not and is reported. The
  // definition holds for TARGET, so OUT_DEBUG_DIR under SOURCE_FILE is undefined.
  pl.DefineProperty("OUT_<CONFIG>_DIR", plProperty::TARGET, "b", "f");
  pl.DefineProperty("MY_DIR_PROP", plProperty::DIRECTORY, "b", "f");
  const struct
  {
    const char* Name;
    plProperty::ScopeType Scope;
  } accesses[] = {
    { "UNDEF_DIR", plProperty::DIRECTORY },
    { "UNDEF_DIR", plProperty::DIRECTORY },
    { "MY_DIR_PROP", plProperty::DIRECTORY },
    { "MY_DIR_PROP", plProperty::TARGET },
    { "OUT_DEBUG_DIR", plProperty::TARGET },
    { "OUT__DIR", plProperty::TARGET },
    { "OUT_RELWITHDEBINFO_DIR", plProperty::TARGET },
    { "OUT_DEBUG_DIR", plProperty::SOURCE_FILE },
    { "OUT_PROFILE_DIR", plProperty::TARGET },
    { "UNDEF_GLOBAL", plProperty::GLOBAL },
    { "UNDEF_CACHE", plProperty::CACHE },
    { "UNDEF_TEST", plProperty::TEST },
    { "UNDEF_VAR", plProperty::VARIABLE },
    { "UNDEF_CVAR", plProperty::CACHED_VARIABLE },
    { "RULE_MESSAGES", plProperty::GLOBAL },
  };
  for (auto const& a : accesses) {
    pl.RecordPropertyAccess(a.Name, a.Scope);
  }
  std::string const file = this->Work + "/report.txt";
  pl.ReportUndefinedPropertyAccesses(file.c_str());
  // Of the 15 accesses 9 are left: one is a repeat and five match a definition, namely MY_DIR_PROP
  // for DIRECTORY, three OUT_ names for TARGET, and RULE_MESSAGES, which the driver defines
  // itself. Lines are sorted by name, not by order of access, and the scopes GLOBAL and CACHE are
  // printed as unknown.
  EXPECT_EQ(plTesting::ReadFile(file),
            "MY_DIR_PROP with scope TARGET\n"
            "OUT_DEBUG_DIR with scope SOURCE_FILE\n"
            "OUT_PROFILE_DIR with scope TARGET\n"
            "UNDEF_CACHE with scope unknown\n"
            "UNDEF_CVAR with scope CACHED_VARIABLE\n"
            "UNDEF_DIR with scope DIRECTORY\n"
            "UNDEF_GLOBAL with scope unknown\n"
            "UNDEF_TEST with scope TEST\n"
            "UNDEF_VAR with scope VARIABLE\n");
}

} // namespace
