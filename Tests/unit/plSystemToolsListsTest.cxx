/*
 * Checks how plSystemTools classifies words as on, off, internally on or NOTFOUND, and how it
 * splits semicolon-separated text into vectors. The word tests run tables of inputs through the
 * static predicates and put the input into the failure text. The table of splits runs each text
 * twice, once dropping empty items and once keeping them, and the tests after it show that results
 * go behind what the vector already holds. No state is shared, so the tests can run in any order.
 */
#include "plSystemTools.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

TEST(plSystemToolsWords, IsOnIsOffIsInternallyOn)
{
  struct Case
  {
    const char* Value;
    bool On;
    bool Off;
    bool InternallyOn;
  };
  // A value can be neither on nor off: "2" and "I_ON" expect false from both, so IsOff is not the
  // negation of IsOn. Null and the empty text count as off.
  const Case cases[] = {
    { nullptr, false, true, false },
    { "", false, true, false },
    // The true words, in any case.
    { "on", true, false, false },
    { "On", true, false, false },
    { "ON", true, false, false },
    { "1", true, false, false },
    { "yes", true, false, false },
    { "Y", true, false, false },
    { "y", true, false, false },
    { "true", true, false, false },
    { "TrUe", true, false, false },
    // The false words, in any case.
    { "off", false, true, false },
    { "OFF", false, true, false },
    { "0", false, true, false },
    { "n", false, true, false },
    { "No", false, true, false },
    { "false", false, true, false },
    { "ignore", false, true, false },
    { "IGNORE", false, true, false },
    { "NOTFOUND", false, true, false },
    { "notfound", false, true, false },
    { "foo-NOTFOUND", false, true, false },
    { "foo-notfound", false, true, false },
    { "-NOTFOUND", false, true, false },
    // Neither: nothing is trimmed, no numeric reading, no prefix match.
    { "2", false, false, false },
    { "-1", false, false, false },
    { "00", false, false, false },
    { "01", false, false, false },
    { "1.0", false, false, false },
    { "ON ", false, false, false },
    { " OFF", false, false, false },
    { "ONE", false, false, false },
    { "YE", false, false, false },
    { "foo", false, false, false },
    { "FOO_NOTFOUND", false, false, false },
    { "XNOTFOUND", false, false, false },
    { "NOTFOUND-", false, false, false },
    // The internal true word is neither on nor off for the ordinary tests.
    { "I_ON", false, false, true },
    { "i_on", false, false, true },
    { "I_ON ", false, false, false },
  };
  for (const Case& c : cases) {
    // Gives the null row a printable name; the predicates still receive the null pointer itself.
    const char* shown = c.Value ? c.Value : "<null>";
    EXPECT_EQ(c.On, plSystemTools::IsOn(c.Value)) << "IsOn(" << shown << ")";
    EXPECT_EQ(c.Off, plSystemTools::IsOff(c.Value)) << "IsOff(" << shown << ")";
    EXPECT_EQ(c.InternallyOn, plSystemTools::IsInternallyOn(c.Value))
      << "IsInternallyOn(" << shown << ")";
  }
}

TEST(plSystemToolsWords, IsNOTFOUNDIsCaseSensitiveOnTheSuffix)
{
  struct Case
  {
    const char* Value;
    bool Expected;
  };
  // Unlike IsOff, this predicate accepts the upper-case spelling only: "x-notfound" is false here
  // although "foo-notfound" counts as off. Longer values need the hyphen, so "X-NOTFOUND" passes
  // and "XNOTFOUND" does not.
  const Case cases[] = {
    { "NOTFOUND", true },          { "-NOTFOUND", true },    { "X-NOTFOUND", true },
    { "PLON_LIB-NOTFOUND", true }, { "a;b-NOTFOUND", true }, { "notfound", false },
    { "x-notfound", false },       { "XNOTFOUND", false },   { "FOO_NOTFOUND", false },
    { "NOTFOUN", false },          { "OTFOUND", false },     { "", false },
    { "NOTFOUND ", false },        { "-NOTFOUNDX", false },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Expected, plSystemTools::IsNOTFOUND(c.Value)) << c.Value;
  }
}

struct SplitCase
{
  const char* Name;
  std::string Text;
  Strings Dropping;
  Strings Keeping;
};

TEST(plSystemToolsLists, ExpandListArgumentTable)
{
  // C++ doubles the backslashes, so "x\\\\;y" is five characters: x, two backslashes, a semicolon,
  // y. The second backslash is itself escaped and the semicolon still separates. For brackets the
  // depth must be zero at the semicolon: "]x[;y" goes to -1 and back to 0 and splits, while
  // "x]y;z" stays at -1 and remains whole.
  const SplitCase cases[] = {
    { "plain list", "x;y;z", { "x", "y", "z" }, { "x", "y", "z" } },
    { "one item", "abc", { "abc" }, { "abc" } },
    { "empty text", "", {}, { "" } },
    { "only a separator", ";", {}, { "", "" } },
    { "doubled separator", "x;;y", { "x", "y" }, { "x", "", "y" } },
    { "leading and trailing", ";x;", { "x" }, { "", "x", "" } },
    { "several empties", ";;", {}, { "", "", "" } },
    { "blanks are kept", " x ; y", { " x ", " y" }, { " x ", " y" } },
    // Escapes: only "\;" loses its backslash.
    { "escaped separator", "x\\;y", { "x;y" }, { "x;y" } },
    { "escaped separator in list", "a;x\\;y;b", { "a", "x;y", "b" }, { "a", "x;y", "b" } },
    { "double backslash", "x\\\\;y", { "x\\\\", "y" }, { "x\\\\", "y" } },
    { "other escape kept", "x\\y;z", { "x\\y", "z" }, { "x\\y", "z" } },
    { "final backslash", "x;y\\", { "x", "y\\" }, { "x", "y\\" } },
    { "no separator keeps backslash", "x\\y", { "x\\y" }, { "x\\y" } },
    { "lone escaped separator", "\\;", { ";" }, { ";" } },
    { "escaped bracket does not nest", "a\\[;b", { "a\\[", "b" }, { "a\\[", "b" } },
    // Brackets protect separators and are never removed.
    { "brackets", "x[y;z]w;v", { "x[y;z]w", "v" }, { "x[y;z]w", "v" } },
    { "nested brackets", "[a[b;c]d;e];f", { "[a[b;c]d;e]", "f" }, { "[a[b;c]d;e]", "f" } },
    { "unclosed bracket", "[x;y", { "[x;y" }, { "[x;y" } },
    { "closing bracket first", "x]y;z", { "x]y;z" }, { "x]y;z" } },
    { "balanced again", "]x[;y", { "]x[", "y" }, { "]x[", "y" } },
    { "empty inside brackets", "[;];;a", { "[;]", "a" }, { "[;]", "", "a" } },
    { "no separator keeps brackets", "[x]", { "[x]" }, { "[x]" } },
  };
  for (const SplitCase& c : cases) {
    // Each call needs its own empty vector, because ExpandListArgument appends and a reused one
    // would carry items from the call before.
    Strings dropping;
    plSystemTools::ExpandListArgument(c.Text, dropping);
    EXPECT_EQ(c.Dropping, dropping) << c.Name << ": " << c.Text;
    Strings keeping;
    plSystemTools::ExpandListArgument(c.Text, keeping, true);
    EXPECT_EQ(c.Keeping, keeping) << c.Name << " (keep empty): " << c.Text;
  }
}

TEST(plSystemToolsLists, OutputIsAppendedTo)
{
  // The item already present must survive at the front. Empty text adds nothing by default, so the
  // middle call leaves no gap between "y" and "w".
  Strings out = { "z" };
  plSystemTools::ExpandListArgument("x;y", out);
  plSystemTools::ExpandListArgument("", out);
  plSystemTools::ExpandListArgument("w", out);
  EXPECT_EQ((Strings{ "z", "x", "y", "w" }), out);
}

TEST(plSystemToolsLists, ExpandListDropsEmptiesAndKeepsOrder)
{
  Strings out = { "first" };
  // Each input is split on its own: ";c;;d;" yields just c and d, and the escape and bracket rules
  // hold as for a single text.
  plSystemTools::ExpandList({ "a;b", "", ";c;;d;", "x\\;y", "[p;q]" }, out);
  EXPECT_EQ((Strings{ "first", "a", "b", "c", "d", "x;y", "[p;q]" }), out);
}

} // namespace
