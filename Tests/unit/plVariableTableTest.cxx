// The table of one scope's variables: lookups against a plain map after every kind of change,
// erasing in the middle of the index's probe runs, the storage a cleared table reuses, copies
// and moves, the hash of short names, and values that stay where they are.
#include "plVariableTable.h"

#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Def = plVariableTable::Def;

const Def* Find(const plVariableTable& t, const std::string& name)
{
  return t.Find(name, plVariableTable::Hash(name));
}

Def& Store(plVariableTable& t, const std::string& name, const char* value)
{
  Def& def = t.Store(name, plVariableTable::Hash(name));
  def = Def(value);
  return def;
}

void Erase(plVariableTable& t, const std::string& name)
{
  t.Erase(name, plVariableTable::Hash(name));
}

// What the table holds, as name -> value ("<unset>" for a marker).
std::map<std::string, std::string> Contents(const plVariableTable& t)
{
  std::map<std::string, std::string> contents;
  t.ForEach([&contents](const std::string& name, const Def& def) {
    EXPECT_TRUE(contents.emplace(name, def.Exists ? def.Value : "<unset>").second) << name;
  });
  return contents;
}

// Every name of the model is found with its value, and a name never stored is not.
void ExpectMatches(const plVariableTable& t,
                   const std::map<std::string, std::string>& model,
                   const std::string& title)
{
  EXPECT_EQ(t.Size(), model.size()) << title;
  EXPECT_EQ(t.Empty(), model.empty()) << title;
  EXPECT_EQ(Contents(t), model) << title;
  for (auto const& entry : model) {
    const Def* def = Find(t, entry.first);
    ASSERT_NE(def, nullptr) << title << ": " << entry.first;
    EXPECT_EQ(def->Exists ? def->Value : "<unset>", entry.second) << title << ": " << entry.first;
  }
  EXPECT_EQ(Find(t, "NEVER_STORED"), nullptr) << title;
}

// A small deterministic generator, so that a failing sequence can be replayed.
struct Sequence
{
  unsigned long long State;
  std::size_t Next(std::size_t bound)
  {
    this->State = this->State * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>(this->State >> 33) % bound;
  }
};

} // namespace

TEST(plVariableTable, OperationsAgainstAMap)
{
  // Each case: name counts and a mix of stores, unset markers and erases; after every step
  // the table must answer as the map does.  Small counts stay within one index size; large
  // ones grow it several times and erase inside long probe runs.
  struct Case
  {
    const char* Title;
    std::size_t Names;
    std::size_t Steps;
    std::size_t EraseShare; // out of 10
    unsigned long long Seed;
  };
  const Case cases[] = {
    { "one name, stored and erased", 1, 50, 5, 1 },
    { "a call's worth of names", 10, 400, 3, 2 },
    { "just past the first index size", 9, 400, 2, 3 },
    { "hundreds of names, few erases", 700, 5000, 1, 4 },
    { "hundreds of names, many erases", 700, 5000, 6, 5 },
    { "thousands of names", 5000, 20000, 4, 6 },
  };
  for (const Case& k : cases) {
    plVariableTable table;
    std::map<std::string, std::string> model;
    Sequence seq{ k.Seed };
    for (std::size_t step = 0; step < k.Steps; ++step) {
      std::string const name = "N" + std::to_string(seq.Next(k.Names)) + "_X";
      std::size_t const kind = seq.Next(10);
      if (kind < k.EraseShare) {
        Erase(table, name);
        model.erase(name);
      } else if (kind == 9) {
        Store(table, name, nullptr);
        model[name] = "<unset>";
      } else {
        std::string const value = "v" + std::to_string(step);
        Store(table, name, value.c_str());
        model[name] = value;
      }
      if (k.Names <= 10 || step % 97 == 0) {
        ExpectMatches(table, model, std::string(k.Title) + " step " + std::to_string(step));
      }
    }
    ExpectMatches(table, model, k.Title);
    // Erasing everything, in an order of its own, leaves nothing behind.
    for (auto const& entry : model) {
      Erase(table, entry.first);
    }
    ExpectMatches(table, {}, std::string(k.Title) + " after erasing all");
  }
}

// Values live in entries that never move: growing the index, erasing other names (which moves
// another entry into the freed position) and storing again leave their text where it was.
TEST(plVariableTable, ValuesStayWhereTheyAre)
{
  plVariableTable table;
  std::map<std::string, const char*> where;
  for (int i = 0; i < 200; ++i) {
    std::string const name = "KEEP" + std::to_string(i);
    std::string const value = "a value longer than a short string buffer " + std::to_string(i);
    where[name] = Store(table, name, value.c_str()).Value.c_str();
  }
  for (int i = 0; i < 2000; ++i) {
    std::string const name = "OTHER" + std::to_string(i);
    Store(table, name, "x");
    if (i % 3 != 0) {
      Erase(table, name);
    }
  }
  for (int i = 0; i < 200; i += 2) {
    Erase(table, "KEEP" + std::to_string(i));
    where.erase("KEEP" + std::to_string(i));
  }
  for (auto const& entry : where) {
    const Def* def = Find(table, entry.first);
    ASSERT_NE(def, nullptr) << entry.first;
    EXPECT_EQ(def->Value.c_str(), entry.second) << entry.first;
  }
}

TEST(plVariableTable, ClearedTableServesAgain)
{
  plVariableTable table;
  // Rounds of a function call's scope: each round stores its own names into the storage the
  // round before left, some of them the names of that round.
  const std::vector<std::vector<std::string>> rounds = {
    { "ARGC", "ARGV0", "ARGV1", "a", "b", "ARGV", "ARGN" },
    { "ARGC", "ARGV", "ARGN" },
    { "ARGC", "ARGV0", "ARGV1", "ARGV2", "x", "y", "z", "ARGV", "ARGN", "local" },
    { "ARGN", "ARGC", "b", "a" },
  };
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    std::map<std::string, std::string> model;
    for (std::string const& name : rounds[r]) {
      std::string const value = name + "@" + std::to_string(r);
      Store(table, name, value.c_str());
      model[name] = value;
    }
    // The stored entry keeps no list items from a spare's earlier value.
    const Def* first = Find(table, rounds[r].front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Items, nullptr);
    first->Items = std::make_shared<plListItems>(first->Value);
    ExpectMatches(table, model, "round " + std::to_string(r));
    table.Clear();
    ExpectMatches(table, {}, "cleared after round " + std::to_string(r));
    for (std::string const& name : rounds[r]) {
      EXPECT_EQ(Find(table, name), nullptr) << name;
    }
  }
  // A store into a spare starts as an unset marker, whatever the spare held.
  Store(table, "SPARE", "old");
  table.Clear();
  Def& fresh = table.Store("OTHER", plVariableTable::Hash("OTHER"));
  EXPECT_FALSE(fresh.Exists);
  EXPECT_EQ(fresh.Value, "");

  // A table that held many names is cleared as well as a small one.
  for (int i = 0; i < 1000; ++i) {
    Store(table, "MANY" + std::to_string(i), "m");
  }
  table.Clear();
  ExpectMatches(table, {}, "cleared after many");
  Store(table, "MANY5", "again");
  ExpectMatches(table, { { "MANY5", "again" } }, "stored after many");
}

TEST(plVariableTable, CopiesAreDeepAndMovesEmpty)
{
  plVariableTable table;
  for (int i = 0; i < 40; ++i) {
    Store(table, "C" + std::to_string(i), std::to_string(i).c_str());
  }
  Erase(table, "C7");
  std::map<std::string, std::string> const before = Contents(table);

  plVariableTable copy(table);
  Store(copy, "C1", "changed in the copy");
  Erase(copy, "C2");
  Store(copy, "NEW", "n");
  EXPECT_EQ(Contents(table), before);
  EXPECT_NE(Find(copy, "C1")->Value.c_str(), Find(table, "C1")->Value.c_str());

  plVariableTable assigned;
  Store(assigned, "OLD", "o");
  assigned = table;
  ExpectMatches(assigned, before, "assigned");

  const char* text = Find(table, "C3")->Value.c_str();
  plVariableTable moved(std::move(table));
  ExpectMatches(moved, before, "moved");
  EXPECT_EQ(Find(moved, "C3")->Value.c_str(), text) << "a move keeps the entries";
  ExpectMatches(table, {}, "moved from"); // NOLINT(bugprone-use-after-move)
  Store(table, "REUSED", "r");
  ExpectMatches(table, { { "REUSED", "r" } }, "moved from, then stored");

  plVariableTable target;
  Store(target, "GONE", "g");
  target = std::move(moved);
  ExpectMatches(target, before, "move-assigned");
  ExpectMatches(moved, {}, "move-assigned from"); // NOLINT(bugprone-use-after-move)
}

TEST(plVariableTable, EraseIfDropsWhatItIsAsked)
{
  plVariableTable table;
  std::map<std::string, std::string> kept;
  for (int i = 0; i < 300; ++i) {
    std::string const name = "E" + std::to_string(i);
    Store(table, name, i % 3 == 0 ? nullptr : "set");
    if (i % 3 != 0) {
      kept[name] = "set";
    }
  }
  table.EraseIf([](const std::string&, const Def& def) { return !def.Exists; });
  ExpectMatches(table, kept, "markers dropped");
  table.EraseIf([](const std::string& name, const Def&) { return name.size() == 2; });
  for (auto i = kept.begin(); i != kept.end();) {
    i = i->first.size() == 2 ? kept.erase(i) : std::next(i);
  }
  ExpectMatches(table, kept, "short names dropped");
}

// Names that differ in a single byte, at any place and of any length, hash apart; so do names
// that differ only in their length.
TEST(plVariableTable, HashTellsShortNamesApart)
{
  std::set<std::string> names{ "" };
  for (std::size_t length = 1; length <= 20; ++length) {
    std::string const base(length, 'A');
    names.insert(base);
    for (std::size_t at = 0; at < length; ++at) {
      for (char c : { 'B', '_', '0', '\0', '\xff' }) {
        std::string name = base;
        name[at] = c;
        names.insert(name);
      }
    }
  }
  std::map<std::size_t, std::string> seen;
  for (std::string const& name : names) {
    auto const found = seen.emplace(plVariableTable::Hash(name), name);
    EXPECT_TRUE(found.second) << "[" << name << "] and [" << found.first->second << "]";
  }
  EXPECT_EQ(plVariableTable::Hash("ARGV0"), plVariableTable::Hash(std::string("ARGV0")));
}
