// A macro call's values replace the references in the body's texts as the replacement passes
// would, one per reference name in order: the one-pass form is held against the passes and
// against the expected text.  The substituted calls are kept for the next call unless still
// held, and the arguments without references come through as they were recorded.
#include "plMacroSubstitution.h"

#include "plMakefile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = plMacroSubstitution::Calls;
using Strings = std::vector<std::string>;

plListFileFunction Call(const char* name, const char* file, Strings const& arguments)
{
  plListFileFunction call;
  call.Name = name;
  call.FilePath = file;
  call.Line = 7;
  for (std::string const& a : arguments) {
    call.Arguments.emplace_back(a, true, file, 7);
  }
  return call;
}

// Hands the calls over as shared and const, the form the substitution takes. A test that compares
// against the recorded calls later keeps its own copy.
std::shared_ptr<const Calls> Body(std::vector<plListFileFunction> calls)
{
  return std::make_shared<const Calls>(std::move(calls));
}

// Runs each case through both forms and holds both to one expected text, so a mistake common to
// the two still shows. The order of the passes decides many results: parameters come first, in
// their order, then ARGC and the other ARG names. With a="$", "${a}{ARGC}" becomes "${ARGC}" and
// then "1".
TEST(plMacroSubstitution, ReplacesAsThePassesDo)
{
  struct Case
  {
    const char* Label;
    Strings Parameters;
    // May be longer than Parameters; the surplus values are what ARGN gives. With one parameter
    // and the values 1, 2, 3, ARGC is 3 and ARGN is "2;3".
    Strings Values;
    std::string Text;
    std::string Want;
  };
  // Some results look odd but are the rule. Joining "", "x", "" gives "x;" and not ";x;", because
  // no separator is put in while the joined text is still empty. A name holding a NUL ends there
  // and loses its closing brace too, so "${a" is what gets replaced in "${a}" and "v}" is left.
  // For "${${x}a}" with x="}", the first pass gives "${}a}", in which the later pass for a finds
  // nothing.
  const Case cases[] = {
    { "a parameter in text", { "a" }, { "v" }, "pre-${a}-post", "pre-v-post" },
    { "the same one thrice", { "a" }, { "v" }, "${a}${a}${a}", "vvv" },
    { "a name that is a prefix", { "a", "ab" }, { "1", "2" }, "${a}${ab}${abc}", "12${abc}" },
    { "count, rest and all", { "a" }, { "1", "2", "3" }, "${ARGC}|${ARGN}|${ARGV}", "3|2;3|1;2;3" },
    { "rest empty", { "a" }, { "1" }, "[${ARGN}]", "[]" },
    { "no parameters", {}, { "x", "y" }, "${ARGC}:${ARGV}:${ARGN}", "2:x;y:x;y" },
    { "empty values joined", {}, { "", "x", "" }, "${ARGC}[${ARGV}]", "3[x;]" },
    { "empty values", { "a", "b" }, { "", "" }, "<${a}${b}>", "<>" },
    { "ARGV<n> within and beyond the values",
      { "a" },
      { "1", "2" },
      "${ARGV0}${ARGV1}${ARGV2}",
      "12${ARGV2}" },
    { "ARGV<n> written otherwise",
      {},
      { "x", "y" },
      "${ARGV01}${ARGV+1}${ARGV 1}${ARGV}${ARGV1}${argv1}",
      "${ARGV01}${ARGV+1}${ARGV 1}x;yy${argv1}" },
    { "ARGV<n> of many digits",
      {},
      { "x", "y" },
      "${ARGV999999999}${ARGV1234567890}${ARGV1}",
      "${ARGV999999999}${ARGV1234567890}y" },
    { "an escaped reference", { "a" }, { "v" }, "\\${a}", "\\v" },
    { "unclosed and extra braces", { "a" }, { "v" }, "${a}}${a", "v}${a" },
    { "not a parameter", { "a" }, { "v" }, "${b} {a} $a", "${b} {a} $a" },
    { "a parameter named ARGC", { "ARGC" }, { "p" }, "${ARGC}", "p" },
    { "a parameter named ARGV1", { "a", "ARGV1" }, { "x", "y", "z" }, "${ARGV1}${ARGV2}", "yz" },
    { "a name given twice", { "a", "a" }, { "1", "2" }, "${a}", "1" },
    // A value is text for the passes after its own: these are replaced again.
    { "a value holding a later reference", { "a", "b" }, { "${b}", "z" }, "${a}", "z" },
    { "a value holding ARGC", { "a" }, { "${ARGC}" }, "${a}", "1" },
    { "a value holding an earlier reference", { "a", "b" }, { "q", "${a}" }, "${b}", "${a}" },
    { "a value opening a brace", { "a", "b" }, { "{", "B" }, "$${a}b}", "B" },
    { "a value ending in a dollar", { "a" }, { "$" }, "${a}{ARGC}", "1" },
    { "a value closing a brace", { "x", "a" }, { "}", "A" }, "${${x}a}", "${}a}" },
    { "a value cut at NUL", { "a" }, { std::string("x\0y", 3) }, "${a}", "x" },
    // Word values that join with the text around them into a reference.
    { "an empty value between $ and {", { "a" }, { "" }, "$${a}{ARGC}", "1" },
    { "a reference built around one", { "a" }, { "ARGC" }, "${${a}}", "1" },
    { "ARGV<n> built around one", { "a" }, { "1", "x" }, "${ARGV${a}}", "x" },
    { "a reference around one that stays", { "a" }, { "v" }, "${x_${a}}", "${x_v}" },
    { "a dollar before a reference", { "a" }, { "v" }, "$${a}", "$v" },
    // Names that are not words.
    { "a name with a brace", { "a}b", "a" }, { "1", "2" }, "${a}b}", "1" },
    { "a name with a dollar", { "$a" }, { "v" }, "${$a}", "v" },
    { "a name cut at NUL", { std::string("a\0b", 3) }, { "v" }, "${a}", "v}" },
  };
  for (Case const& c : cases) {
    // The text under test is the second argument; the first has no reference. Each case gets its
    // own substitution, so no calls are carried over from the case before.
    plMacroSubstitution s(c.Parameters, Body({ Call("set", "m.plon", { "x", c.Text }) }));
    std::shared_ptr<const Calls> calls = s.Substitute(c.Values);
    EXPECT_EQ((*calls)[0].Arguments[1].Value, c.Want) << c.Label;
    EXPECT_EQ(s.SubstituteByPasses(c.Text, c.Values), c.Want) << c.Label;
  }
}

// Each call's texts replace those of the call before, and each argument tells how its new text
// expands: a value can bring an escape, another kind of reference or a list into it.
TEST(plMacroSubstitution, EachCallReplacesTheValuesOfTheCallBefore)
{
  // The second text can join with its value into a new reference: an empty value turns "$${a}{x}"
  // into "${x}". The third changes with the surplus values, and the fourth is made unquoted below,
  // so that both kinds of argument have their form checked.
  Strings const recorded = { "${a}", "$${a}{x}", "${ARGN}", "<${a}>" };
  plListFileFunction call = Call("set", "m.plon", recorded);
  call.Arguments[3].Quoted = false;
  plMacroSubstitution s({ "a" }, Body({ call }));
  // The values grow, shrink and turn empty from round to round, so text left over from a longer
  // value would show. Rounds with special characters are followed by "plain", after which the form
  // has to go back as well.
  const Strings rounds[] = { { "1", "r" },        { "" },          { "{", "s", "t" },
                             { "long-value", "z" }, { "$ENV{X}" }, { "a\\;b", "@B@" },
                             { "x;y", "${B}" },   { "plain" } };
  for (Strings const& values : rounds) {
    // This pointer is released at the end of each round, which lets the next round write into the
    // same calls.
    std::shared_ptr<const Calls> calls = s.Substitute(values);
    std::vector<plListFileArgument> const& args = (*calls)[0].Arguments;
    for (std::size_t i = 0; i < args.size(); ++i) {
      // The passes start from the recorded text, not from the text of the round before, since that
      // one no longer holds the references.
      EXPECT_EQ(args[i].Value, s.SubstituteByPasses(recorded[i], values)) << values[0] << " " << i;
      EXPECT_EQ(args[i].Form, plMakefile::ExpansionOf(args[i].Value, args[i].Quoted))
        << values[0] << " " << i;
    }
  }
}

// A nested call must not overwrite the texts its caller is still running. Holding outer while
// inner is made forces a second set of calls; once both are released, the newer set is the one
// used again.
TEST(plMacroSubstitution, KeepsTheCallsUnlessStillHeld)
{
  plMacroSubstitution s({ "a" }, Body({ Call("message", "m.plon", { "${a}" }) }));
  std::shared_ptr<const Calls> outer = s.Substitute({ "outer" });
  // A call made while the first one runs, as by a macro calling itself.
  std::shared_ptr<const Calls> inner = s.Substitute({ "inner" });
  EXPECT_NE(outer, inner);
  EXPECT_EQ((*outer)[0].Arguments[0].Value, "outer");
  EXPECT_EQ((*inner)[0].Arguments[0].Value, "inner");
  // Kept for comparing the address; the pointer is not followed after the reset.
  const Calls* kept = inner.get();
  inner.reset();
  outer.reset();
  std::shared_ptr<const Calls> next = s.Substitute({ "next" });
  EXPECT_EQ(next.get(), kept);
  EXPECT_EQ((*next)[0].Arguments[0].Value, "next");
}

// Gives the second call its own file, line and quoting, so that a value copied from the first call
// would be noticed. The calls keep their own FilePath, but the arguments of both name the file of
// the first: "${b}", recorded under /src/other.plon, comes out with /src/first.plon.
TEST(plMacroSubstitution, KeepsWhatTheBodyRecordedAndNamesItsFirstFile)
{
  Calls recorded = { Call("set", "/src/first.plon", { "plain", "${a}" }),
                     Call("message", "/src/other.plon", { "${b}", "" }) };
  recorded[1].Line = 9;
  recorded[1].Arguments[0].Quoted = false;
  plMacroSubstitution s({ "a" }, Body(recorded));
  std::shared_ptr<const Calls> calls = s.Substitute({ "v" });
  // Has to stop the test on a mismatch, because the loops below index recorded and want by the
  // same positions.
  ASSERT_EQ(calls->size(), 2u);
  const char* const file = plListFile::InternPath("/src/first.plon");
  const Strings want[] = { { "plain", "v" }, { "${b}", "" } };
  for (std::size_t c = 0; c < calls->size(); ++c) {
    plListFileFunction const& call = (*calls)[c];
    EXPECT_EQ(call.Name, recorded[c].Name);
    EXPECT_EQ(call.FilePath, recorded[c].FilePath);
    EXPECT_EQ(call.Line, recorded[c].Line);
    ASSERT_EQ(call.Arguments.size(), want[c].size());
    for (std::size_t a = 0; a < call.Arguments.size(); ++a) {
      EXPECT_EQ(call.Arguments[a].Value, want[c][a]) << c << " " << a;
      EXPECT_EQ(call.Arguments[a].Quoted, recorded[c].Arguments[a].Quoted) << c << " " << a;
      EXPECT_EQ(call.Arguments[a].Line, recorded[c].Arguments[a].Line) << c << " " << a;
      EXPECT_EQ(call.Arguments[a].FilePath, file) << c << " " << a;
    }
  }
}

// Such a body has no first call from which to take the file name for the arguments. The result
// must still be a valid pointer, to an empty list.
TEST(plMacroSubstitution, AnEmptyBodyGivesNoCalls)
{
  plMacroSubstitution s({ "a" }, Body({}));
  EXPECT_TRUE(s.Substitute({ "v" })->empty());
}

} // namespace
