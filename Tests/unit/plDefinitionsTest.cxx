#include "plDefinitions.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Keys = std::set<plsys::String>;

// What a scope shows for a name: "<null>" stands for no value.
std::string Show(const char* value)
{
  return value ? std::string(value) : std::string("<null>");
}

// Everything visible from a scope, read through its closure so that the scope itself is not
// changed by the reading.
std::map<std::string, std::string> Visible(const plDefinitions& scope)
{
  plDefinitions closure = scope.Closure();
  std::map<std::string, std::string> values;
  for (const plsys::String& name : scope.ClosureKeys()) {
    values[name] = Show(closure.Get(name.c_str()));
  }
  return values;
}

// A chain of three scopes: Root <- Mid <- Leaf.
struct Chain
{
  plDefinitions Root{ nullptr };
  plDefinitions Mid{ &Root };
  plDefinitions Leaf{ &Mid };

  plDefinitions& At(int level) { return level == 0 ? Root : level == 1 ? Mid : Leaf; }
};

} // namespace

TEST(plDefinitionsLookup, ReadsThroughParentsNearestWins)
{
  Chain c;
  c.Root.Set("R", "root");
  c.Root.Set("X", "root-x");
  c.Mid.Set("M", "mid");
  c.Mid.Set("X", "mid-x");
  c.Leaf.Set("L", "leaf");
  c.Root.Set("EMPTY", "");

  struct Case
  {
    int Level;
    const char* Name;
    const char* Expected;
  };
  const Case cases[] = {
    { 0, "R", "root" }, { 0, "M", "<null>" },       { 0, "L", "<null>" }, { 0, "X", "root-x" },
    { 1, "R", "root" }, { 1, "M", "mid" },          { 1, "L", "<null>" }, { 1, "X", "mid-x" },
    { 2, "R", "root" }, { 2, "M", "mid" },          { 2, "L", "leaf" },   { 2, "X", "mid-x" },
    { 2, "EMPTY", "" }, { 2, "NOWHERE", "<null>" }, { 2, "r", "<null>" }, // names are
                                                                          // case-sensitive
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Show(c.At(k.Level).Get(k.Name)), k.Expected) << "level " << k.Level << " " << k.Name;
  }
}

TEST(plDefinitionsLookup, MissingNameOnRootStoresNothing)
{
  plDefinitions root(nullptr);
  root.Set("A", "1");
  EXPECT_EQ(root.Get("MISSING"), nullptr);
  EXPECT_EQ(root.LocalKeys(), (Keys{ "A" }));
  EXPECT_EQ(root.ClosureKeys(), (Keys{ "A" }));
  EXPECT_STREQ(root.Get("A"), "1");
}

TEST(plDefinitionsLookup, MissingNameLeavesUnsetMarkersBelowTheRoot)
{
  Chain c;
  EXPECT_EQ(c.Leaf.Get("A"), nullptr);
  // Both non-root scopes now answer from their own marker, whatever the root does later.
  c.Root.Set("A", "1");
  EXPECT_EQ(c.Leaf.Get("A"), nullptr);
  EXPECT_EQ(c.Mid.Get("A"), nullptr);
  EXPECT_EQ(c.Mid.ClosureKeys(), Keys{});
  EXPECT_EQ(c.Leaf.ClosureKeys(), Keys{});
  EXPECT_TRUE(c.Leaf.LocalKeys().empty());
  EXPECT_TRUE(c.Mid.LocalKeys().empty());
  // A scope pushed afterwards below the root sees the new value.
  plDefinitions fresh(&c.Root);
  EXPECT_STREQ(fresh.Get("A"), "1");
}

TEST(plDefinitionsLookup, ReadValueIsPinnedAgainstLaterParentChanges)
{
  Chain c;
  c.Root.Set("A", "1");
  EXPECT_STREQ(c.Leaf.Get("A"), "1");
  c.Root.Set("A", "2");
  EXPECT_STREQ(c.Leaf.Get("A"), "1");
  EXPECT_STREQ(c.Mid.Get("A"), "1"); // pinned on the way
  EXPECT_STREQ(c.Root.Get("A"), "2");
  c.Root.Set("A", nullptr);
  EXPECT_STREQ(c.Leaf.Get("A"), "1");
  EXPECT_EQ(c.Root.Get("A"), nullptr);
}

// The pattern of setting a variable in the parent scope: read it here first, then set it in
// the parent; this scope keeps its value, the parent takes the new one.
TEST(plDefinitionsLookup, ReadThenSetInParentKeepsCurrentValue)
{
  plDefinitions root(nullptr);
  plDefinitions inner(&root);
  root.Set("V", "old");
  inner.Get("V");
  root.Set("V", "new");
  EXPECT_STREQ(inner.Get("V"), "old");
  EXPECT_STREQ(root.Get("V"), "new");
}

TEST(plDefinitionsLookup, DeepChainResolvesOnceAndPinsEveryScope)
{
  const size_t depth = 200;
  std::vector<plDefinitions> scopes;
  scopes.reserve(depth + 1);
  scopes.emplace_back(nullptr);
  for (size_t i = 1; i <= depth; ++i) {
    scopes.emplace_back(&scopes[i - 1]);
  }
  scopes[0].Set("V", "deep");
  EXPECT_STREQ(scopes[depth].Get("V"), "deep");
  scopes[0].Set("V", "changed");
  for (size_t i = 1; i <= depth; ++i) {
    EXPECT_STREQ(scopes[i].Get("V"), "deep") << i;
    EXPECT_EQ(scopes[i].LocalKeys(), (Keys{ "V" })) << i;
  }
}

TEST(plDefinitionsStore, SetAndUnsetResults)
{
  struct Case
  {
    bool Nested;
    const char* ParentValue; // null: the parent does not set it
    const char* Value;       // null: unset
    const char* Expected;    // Get afterwards; null: no value
  };
  const Case cases[] = {
    { false, nullptr, "v", "v" },
    { false, nullptr, "", "" },
    { false, nullptr, nullptr, nullptr },
    { true, "p", "v", "v" },
    { true, "p", "", "" },
    { true, "p", nullptr, nullptr }, // marker hides "p"
    { true, nullptr, nullptr, nullptr },
  };
  for (const Case& k : cases) {
    plDefinitions root(nullptr);
    plDefinitions child(&root);
    plDefinitions& target = k.Nested ? child : root;
    if (k.ParentValue) {
      root.Set("A", k.ParentValue);
    }
    target.Set("A", "before");
    const char* stored = target.Set("A", k.Value);
    const char* got = target.Get("A");
    EXPECT_EQ(Show(stored), Show(k.Expected));
    EXPECT_EQ(Show(got), Show(k.Expected));
    if (got) {
      EXPECT_EQ(stored, got) << "Set and Get point at the same stored entry";
    }
    if (k.Nested) {
      EXPECT_EQ(Show(root.Get("A")), Show(k.ParentValue)) << "the parent is untouched";
    }
  }
}

TEST(plDefinitionsStore, UnsetInChildHidesParentValue)
{
  plDefinitions parent(nullptr);
  plDefinitions child(&parent);
  parent.Set("A", "1");
  parent.Set("B", "2");
  EXPECT_EQ(child.Set("A", nullptr), nullptr);
  EXPECT_EQ(child.Get("A"), nullptr);
  EXPECT_STREQ(parent.Get("A"), "1");
  EXPECT_EQ(child.ClosureKeys(), (Keys{ "B" }));
  plDefinitions closure = child.Closure();
  EXPECT_EQ(closure.Get("A"), nullptr);
  EXPECT_STREQ(closure.Get("B"), "2");
  // Setting again over the marker brings the name back.
  child.Set("A", "3");
  EXPECT_STREQ(child.Get("A"), "3");
  EXPECT_STREQ(parent.Get("A"), "1");
}

TEST(plDefinitionsStore, UnsetOnRootRemovesTheEntry)
{
  plDefinitions root(nullptr);
  root.Set("A", "1");
  root.Set("B", "2");
  EXPECT_EQ(root.Set("A", nullptr), nullptr);
  EXPECT_EQ(root.LocalKeys(), (Keys{ "B" }));
  EXPECT_EQ(root.ClosureKeys(), (Keys{ "B" }));
  // No marker stays behind at the root: unsetting an unknown name is harmless too.
  EXPECT_EQ(root.Set("NEVER", nullptr), nullptr);
  EXPECT_EQ(root.LocalKeys(), (Keys{ "B" }));
}

TEST(plDefinitionsStore, ReturnedPointersSurviveOtherChanges)
{
  plDefinitions root(nullptr);
  plDefinitions child(&root);
  const char* a = root.Set("A", "alpha");
  root.Set("B", "beta");
  const char* pinned = child.Get("A");
  for (int i = 0; i < 1000; ++i) {
    std::string name = "N" + std::to_string(i);
    root.Set(name.c_str(), "x");
    child.Set(name.c_str(), "y");
  }
  root.Set("B", nullptr);
  EXPECT_STREQ(a, "alpha");
  EXPECT_STREQ(pinned, "alpha");
  EXPECT_EQ(a, root.Get("A"));
  EXPECT_EQ(pinned, child.Get("A"));
}

// Which operations in a nested scope make a name one of its own local keys.
TEST(plDefinitionsKeys, LocalKeysAfterEachKindOfAccess)
{
  plDefinitions parent(nullptr);
  parent.Set("READ_SET", "1");
  parent.Set("UNSET_HERE", "2");
  parent.Set("NOT_TOUCHED", "3");
  parent.Set("SET_HERE", "4");
  plDefinitions child(&parent);
  child.Get("READ_SET");
  child.Get("READ_MISSING");
  child.Set("UNSET_HERE", nullptr);
  child.Set("SET_HERE", "5");
  child.Set("NEW_EMPTY", "");
  EXPECT_EQ(child.LocalKeys(), (Keys{ "NEW_EMPTY", "READ_SET", "SET_HERE" }));
  EXPECT_EQ(parent.LocalKeys(), (Keys{ "NOT_TOUCHED", "READ_SET", "SET_HERE", "UNSET_HERE" }));
  EXPECT_EQ(child.ClosureKeys(), (Keys{ "NEW_EMPTY", "NOT_TOUCHED", "READ_SET", "SET_HERE" }));
}

TEST(plDefinitionsKeys, ChildThatOnlyReadListsTheName)
{
  plDefinitions parent(nullptr);
  parent.Set("D", "3");
  plDefinitions child(&parent);
  EXPECT_TRUE(child.LocalKeys().empty());
  child.Get("D");
  EXPECT_EQ(child.LocalKeys(), (Keys{ "D" }));
}

TEST(plDefinitionsClosure, ValuesAndUnsetsCollapse)
{
  // Each case: operations on the three scopes of a chain (level, name, value; null unsets),
  // then what the leaf's closure must hold.
  struct Op
  {
    int Level;
    const char* Name;
    const char* Value;
  };
  struct Case
  {
    const char* Title;
    std::vector<Op> Ops;
    std::map<std::string, std::string> Expected;
  };
  const Case cases[] = {
    { "empty chain", {}, {} },
    { "marker in leaf hides parent; other names pass",
      { { 1, "A", "1" }, { 1, "D", "3" }, { 2, "B", "2" }, { 2, "A", nullptr } },
      { { "B", "2" }, { "D", "3" } } },
    { "nearest value wins",
      { { 0, "X", "root" }, { 1, "X", "mid" }, { 2, "X", "leaf" }, { 0, "Y", "root" } },
      { { "X", "leaf" }, { "Y", "root" } } },
    { "marker in the middle hides the root", { { 0, "A", "1" }, { 1, "A", nullptr } }, {} },
    { "leaf value over a middle marker",
      { { 0, "A", "1" }, { 1, "A", nullptr }, { 2, "A", "3" } },
      { { "A", "3" } } },
    { "empty value is kept", { { 0, "E", "" } }, { { "E", "" } } },
    { "root unset forgets",
      { { 0, "A", "1" }, { 0, "A", nullptr }, { 1, "B", "2" } },
      { { "B", "2" } } },
  };
  for (const Case& k : cases) {
    Chain c;
    for (const Op& op : k.Ops) {
      c.At(op.Level).Set(op.Name, op.Value);
    }
    EXPECT_EQ(Visible(c.Leaf), k.Expected) << k.Title;
    plDefinitions closure = c.Leaf.Closure();
    Keys expectedKeys;
    for (auto const& e : k.Expected) {
      expectedKeys.insert(e.first);
    }
    EXPECT_EQ(c.Leaf.ClosureKeys(), expectedKeys) << k.Title;
    // The closure is a root holding only set variables: its own keys are all it shows.
    EXPECT_EQ(closure.LocalKeys(), expectedKeys) << k.Title;
    EXPECT_EQ(closure.ClosureKeys(), expectedKeys) << k.Title;
  }
}

TEST(plDefinitionsClosure, IsDetachedFromItsSource)
{
  Chain c;
  c.Root.Set("A", "1");
  c.Leaf.Set("B", "2");
  plDefinitions closure = c.Leaf.Closure();
  c.Root.Set("A", "changed");
  c.Leaf.Set("B", nullptr);
  EXPECT_STREQ(closure.Get("A"), "1");
  EXPECT_STREQ(closure.Get("B"), "2");
  // Unsetting in the closure removes the entry (it is a root), without touching the source.
  closure.Set("A", nullptr);
  EXPECT_EQ(closure.LocalKeys(), (Keys{ "B" }));
  EXPECT_STREQ(c.Root.Get("A"), "changed");
  // The closure constructor is what Closure uses.
  plDefinitions direct(plDefinitions::ClosureTag(), &c.Mid);
  EXPECT_EQ(direct.LocalKeys(), (Keys{ "A" }));
  EXPECT_STREQ(direct.Get("A"), "changed");
}

// Closures made one after another from a directory scope that keeps changing, as a parent
// directory does between its subdirectories: each keeps what the source showed when it was
// made, and neither side's later sets, unsets or appends reach the other.
TEST(plDefinitionsClosure, SuccessiveClosuresKeepTheirOwnView)
{
  plDefinitions parent(nullptr);
  parent.Set("KEEP", "k");
  parent.Set("GONE", "g");
  std::vector<plDefinitions> children;
  const int count = 20; // enough to merge the parent's shared tables more than once
  children.reserve(count);
  for (int i = 0; i < count; ++i) {
    parent.Set("N", std::to_string(i).c_str());
    if (i == 3) {
      parent.Set("GONE", nullptr);
    }
    children.push_back(parent.Closure());
  }
  parent.Set("N", "after");
  parent.Set("LATE", "l");
  for (int i = 0; i < count; ++i) {
    plDefinitions& child = children[i];
    EXPECT_STREQ(child.Get("N"), std::to_string(i).c_str()) << i;
    EXPECT_STREQ(child.Get("KEEP"), "k") << i;
    EXPECT_EQ(Show(child.Get("GONE")), i < 3 ? "g" : "<null>") << i;
    EXPECT_EQ(child.Get("LATE"), nullptr) << i;
    Keys expected{ "KEEP", "N" };
    if (i < 3) {
      expected.insert("GONE");
    }
    EXPECT_EQ(child.LocalKeys(), expected) << i;
    EXPECT_EQ(child.ClosureKeys(), expected) << i;
  }

  // A child's own changes stay in the child.
  plDefinitions& first = children[0];
  first.Set("KEEP", nullptr);
  first.Set("GONE", "mine");
  first.Append("N", ";x");
  EXPECT_EQ(first.Get("KEEP"), nullptr);
  EXPECT_STREQ(first.Get("GONE"), "mine");
  EXPECT_STREQ(first.Get("N"), "0;x");
  EXPECT_EQ(first.LocalKeys(), (Keys{ "GONE", "N" }));
  EXPECT_STREQ(children[1].Get("KEEP"), "k");
  EXPECT_STREQ(children[1].Get("N"), "1");
  EXPECT_STREQ(children[1].Get("GONE"), "g");
  EXPECT_STREQ(parent.Get("KEEP"), "k");
  EXPECT_STREQ(parent.Get("N"), "after");
  EXPECT_EQ(parent.Get("GONE"), nullptr);
  EXPECT_EQ(parent.LocalKeys(), (Keys{ "KEEP", "LATE", "N" }));

  // The parent's appends do not reach a child either.
  parent.Append("KEEP", ";p");
  EXPECT_STREQ(children[5].Get("KEEP"), "k");
  EXPECT_STREQ(parent.Get("KEEP"), "k;p");

  // A closure of a closure, through a function-like scope that hides one name.
  plDefinitions inner(&children[7]);
  inner.Set("KEEP", nullptr);
  inner.Set("OWN", "o");
  plDefinitions grandchild = inner.Closure();
  children[7].Set("N", "changed");
  EXPECT_EQ(grandchild.Get("KEEP"), nullptr);
  EXPECT_STREQ(grandchild.Get("OWN"), "o");
  EXPECT_STREQ(grandchild.Get("N"), "7");
  EXPECT_EQ(grandchild.LocalKeys(), (Keys{ "N", "OWN" }));
  EXPECT_STREQ(children[7].Get("KEEP"), "k");
  grandchild.Set("KEEP", "back");
  EXPECT_STREQ(grandchild.Get("KEEP"), "back");
}

// Names that the lookup filter puts in one class must still be told apart.
TEST(plDefinitionsLookup, ManyNamesOfOneShape)
{
  plDefinitions root(nullptr);
  plDefinitions child(&root);
  for (int i = 0; i < 500; ++i) {
    std::string name = "V" + std::to_string(i) + "_X";
    (i % 2 ? root : child).Set(name, name.c_str());
  }
  plDefinitions closure = child.Closure();
  for (int i = 0; i < 500; ++i) {
    std::string name = "V" + std::to_string(i) + "_X";
    EXPECT_STREQ(child.Get(name), name.c_str()) << name;
    EXPECT_STREQ(closure.Get(name), name.c_str()) << name;
    EXPECT_EQ(root.Get(name) != nullptr, i % 2 == 1) << name;
  }
  EXPECT_EQ(closure.Get("V1_Y"), nullptr);
  EXPECT_EQ(closure.LocalKeys().size(), 500u);
}

TEST(plDefinitionsLifecycle, CopyAndReset)
{
  plDefinitions root(nullptr);
  root.Set("R", "r");
  plDefinitions child(&root);
  child.Set("C", "c");
  plDefinitions copy(child);
  copy.Set("C", "copy");
  EXPECT_STREQ(child.Get("C"), "c");
  EXPECT_STREQ(copy.Get("C"), "copy");
  EXPECT_STREQ(copy.Get("R"), "r") << "the copy keeps the parent";

  plDefinitions assigned(nullptr);
  assigned.Set("OLD", "x");
  assigned = child;
  EXPECT_EQ(assigned.Get("OLD"), nullptr);
  EXPECT_STREQ(assigned.Get("R"), "r");

  plDefinitions other(nullptr);
  other.Set("O", "o");
  child.Reset(&other);
  EXPECT_EQ(child.Get("C"), nullptr);
  EXPECT_EQ(child.Get("R"), nullptr);
  EXPECT_STREQ(child.Get("O"), "o");
  child.Reset(nullptr);
  EXPECT_TRUE(child.LocalKeys().empty());
  EXPECT_EQ(child.Get("O"), nullptr);
}

TEST(plDefinitionsDef, Construction)
{
  plDefinitions::Def none;
  EXPECT_FALSE(none.Exists);
  EXPECT_EQ(none.Value, "");
  plDefinitions::Def null(nullptr);
  EXPECT_FALSE(null.Exists);
  EXPECT_EQ(null.Value, "");
  plDefinitions::Def empty("");
  EXPECT_TRUE(empty.Exists);
  EXPECT_EQ(empty.Value, "");
  plDefinitions::Def text("abc");
  EXPECT_TRUE(text.Exists);
  EXPECT_EQ(text.Value, "abc");
  EXPECT_FALSE(plDefinitions::NoDef.Exists);
  EXPECT_EQ(plDefinitions::NoDef.Value, "");
}

// A scope opened on the storage a closed scope gave back, as each function call's scope is,
// answers exactly as a fresh scope: nothing of the closed scope's names, values or unset
// markers shows through, however many names either held.
TEST(plDefinitionsStore, ScopeOnReusedStorageActsAsAFreshOne)
{
  // Steps on the root (level 0) and the scope (level 1): set ('s', a null value unsets) or
  // read ('g', which pins the answer in the scope).
  struct Op
  {
    char Kind;
    int Level;
    std::string Name;
    const char* Value;
  };
  struct Case
  {
    const char* Title;
    std::vector<Op> Ops;
    std::map<std::string, std::string> Scope; // what the scope sees at the end
    std::map<std::string, std::string> Root;
  };
  std::vector<Op> manyOps;
  std::map<std::string, std::string> manySeen{ { "A", "root" } };
  for (int i = 0; i < 150; ++i) {
    std::string const name = "MANY" + std::to_string(i);
    manyOps.push_back({ 's', 1, name, i % 2 ? "odd" : "even" });
    manySeen[name] = i % 2 ? "odd" : "even";
  }
  manyOps.push_back({ 's', 1, "MANY7", nullptr });
  manySeen.erase("MANY7");
  const Case cases[] = {
    { "the scope's value shadows the root's",
      { { 's', 1, "A", "scope" } },
      { { "A", "scope" } },
      { { "A", "root" } } },
    { "an unset in the scope hides the root's value",
      { { 's', 1, "A", nullptr } },
      {},
      { { "A", "root" } } },
    { "a root write after a read leaves the scope its value",
      { { 'g', 1, "A", nullptr }, { 's', 0, "A", "new" } },
      { { "A", "root" } },
      { { "A", "new" } } },
    { "a root write before any read is seen",
      { { 's', 0, "A", "new" } },
      { { "A", "new" } },
      { { "A", "new" } } },
    { "a root unset after a read leaves the scope its value",
      { { 'g', 1, "A", nullptr }, { 's', 0, "A", nullptr } },
      { { "A", "root" } },
      {} },
    { "a read of an unset name keeps it unset for the scope",
      { { 'g', 1, "B", nullptr }, { 's', 0, "B", "late" } },
      { { "A", "root" } },
      { { "A", "root" }, { "B", "late" } } },
    { "the names of a call's arguments",
      { { 's', 1, "ARGC", "1" },
        { 's', 1, "ARGV0", "x" },
        { 's', 1, "ARGV", "x" },
        { 's', 1, "ARGN", "" } },
      { { "A", "root" }, { "ARGC", "1" }, { "ARGV0", "x" }, { "ARGV", "x" }, { "ARGN", "" } },
      { { "A", "root" } } },
    { "more names than a cleared table keeps", manyOps, manySeen, { { "A", "root" } } },
  };
  for (const Case& k : cases) {
    for (bool reused : { false, true }) {
      std::string const title = std::string(k.Title) + (reused ? " (reused storage)" : "");
      plDefinitions root(nullptr);
      root.Set("A", "root");
      // The closed scope held the case's names and many others, set and unset.
      plDefinitions closed(&root);
      for (const Op& op : k.Ops) {
        closed.Set(op.Name, "stale");
      }
      for (const char* name : { "A", "B", "ARGV1", "ARGV2", "C" }) {
        closed.Set(name, name[0] == 'C' ? nullptr : "stale");
      }
      for (int i = 0; i < 300; ++i) {
        closed.Set("OLD" + std::to_string(i), "stale");
      }
      plVariableTable storage = closed.ReleaseStorage();
      EXPECT_TRUE(closed.LocalKeys().empty()) << title;
      EXPECT_STREQ(closed.Get("A"), "root") << title;
      plDefinitions scope =
        reused ? plDefinitions(&root, std::move(storage)) : plDefinitions(&root);

      for (const Op& op : k.Ops) {
        plDefinitions& at = op.Level == 0 ? root : scope;
        if (op.Kind == 's') {
          at.Set(op.Name, op.Value);
        } else {
          at.Get(op.Name);
        }
      }
      EXPECT_EQ(Visible(scope), k.Scope) << title;
      EXPECT_EQ(Visible(root), k.Root) << title;
      for (const char* stale : { "B", "C", "ARGV1", "OLD0", "OLD299" }) {
        if (k.Scope.find(stale) == k.Scope.end()) {
          EXPECT_EQ(scope.Get(stale), nullptr) << title << ": " << stale;
        }
      }
    }
  }
}
