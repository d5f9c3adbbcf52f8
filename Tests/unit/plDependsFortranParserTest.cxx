#include "plDependsFortran.h"
#include "plDependsFortranParserState.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::set<std::string>;

// The full path of a file in the test's directory.
std::string Here(std::string const& name)
{
  return plTesting::Cwd() + "/" + name;
}

// What one parse of "src.f90" found; the include files are given beside it.
struct Parsed
{
  Names Provided;
  Names Required;
  Names Included;
};

Parsed Parse(std::string const& source,
             std::vector<std::pair<std::string, std::string>> const& files = {},
             Names const& defines = {})
{
  EXPECT_TRUE(plTesting::WriteFile("src.f90", source));
  for (auto const& file : files) {
    EXPECT_TRUE(plTesting::WriteFile(file.first, file.second));
  }
  plDependsFortran owner(nullptr);
  plDependsFortranSourceInfo info;
  {
    plDependsFortranParser_s parser(&owner, defines, info);
    EXPECT_TRUE(plDependsFortranParser_FilePush(&parser, Here("src.f90").c_str()));
    EXPECT_EQ(0, plDependsFortran_yyparse(parser.Lexer));
  }
  return Parsed{ info.ProvidedModules, info.RequiredModules, info.IncludedFiles };
}

struct ModuleCase
{
  const char* Source;
  Names Provided;
  Names Required;
};

} // namespace

TEST(plDependsFortranParserTest, FindsModulesAndUses)
{
  ModuleCase const cases[] = {
    { "USE Foo, ONLY: bar\n", {}, { "foo" } },
    { "use :: foo\n", {}, { "foo" } },
    { "use, non_intrinsic :: foo\n", {}, { "foo" } },
    { "use, intrinsic :: iso_c_binding\n", {}, {} },
    { "use &\n  ! comment\n  cont\n", {}, { "cont" } },
    { "use a; use b\n", {}, { "a", "b" } },
    { "MODULE Foo\nend module foo\nendmodule\n", { "foo" }, {} },
    { "interface\n module procedure p\nend interface\nmodule q\n", { "q" }, {} },
    { "interface name\n module procedure p\nEND INTERFACE name\n", {}, {} },
    { "module procedure p\n", { "procedure" }, {} },
    { "interface\nendinterface\nmodule m\n", {}, {} },
    { "abstract interface\nmodule m\n", { "m" }, {} },
    // An unterminated string ends its statement; the next line is read as usual.
    { "x = 'abc\nuse b\n", {}, { "b" } },
    { "use a\r\nmodule b\r\n", { "b" }, { "a" } },
    // An ampersand before the carriage return does not continue the statement.
    { "x = 1 &\r\nuse c\r\n", {}, { "c" } },
    { "#pragma foo\nuse a\n", {}, { "a" } },
    // Tokens that fit no statement are dropped up to one that can begin a statement.
    { "'s' use a\n", {}, { "a" } },
    // A last line without its line feed still counts.
    { "module m", { "m" }, {} },
    { "use m", {}, { "m" } },
    { "use a\n! use b", {}, { "a" } },
  };
  for (ModuleCase const& c : cases) {
    Parsed p = Parse(c.Source);
    EXPECT_EQ(c.Provided, p.Provided) << c.Source;
    EXPECT_EQ(c.Required, p.Required) << c.Source;
  }
}

TEST(plDependsFortranParserTest, ConditionalsSkipOnlyUndefinedBranches)
{
  ModuleCase const cases[] = {
    { "#if 0\nuse a\n#elif 1\nuse b\n#else\nuse c\n#endif\n", {}, { "a", "b", "c" } },
    { "#ifdef FOO\nuse a\n#else\nuse b\n#endif\n", {}, { "a" } },
    { "#ifndef FOO\nuse a\n#else\nuse b\n#endif\n", {}, { "b" } },
    { "#ifdef FOO\nuse a\n#elif 1\nuse b\n#endif\n", {}, { "a" } },
    { "#ifdef UNDEF\nuse a\n#if 1\nuse b\n#else\nuse c\n#endif\n#endif\nuse d\n", {}, { "d" } },
    { "#undef FOO\n#ifdef FOO\nuse a\n#endif\n", {}, {} },
    { "$Define BAR\n$IFDEF BAR\nuse a\n$endif\n", {}, { "a" } },
    { "  #  IFDEF UNDEF\nuse a\n#endif\nuse b\n", {}, { "b" } },
  };
  for (ModuleCase const& c : cases) {
    Parsed p = Parse(c.Source, {}, { "FOO" });
    EXPECT_EQ(c.Required, p.Required) << c.Source;
  }
}

TEST(plDependsFortranParserTest, FollowsIncludes)
{
  // Fortran include and number-sign include are followed, an angle-bracketed name is not,
  // a name not found is not recorded, and neither is an include in a skipped branch.
  Parsed p = Parse("include 'a.inc'\n#include \"b.inc\"\n#include <c.inc>\n"
                   "include 'none.inc'\n#ifdef UNDEF\ninclude 'd.inc'\n#endif\n??include 'e.inc'\n",
                   { { "a.inc", "use from_a\n" },
                     { "b.inc", "module from_b\n" },
                     { "c.inc", "use from_c\n" },
                     { "d.inc", "use from_d\n" },
                     { "e.inc", "" } });
  EXPECT_EQ((Names{ Here("a.inc"), Here("b.inc"), Here("e.inc") }), p.Included);
  EXPECT_EQ((Names{ "from_a" }), p.Required);
  EXPECT_EQ((Names{ "from_b" }), p.Provided);

  // A symbol defined in an include file holds after it; the include's last line without a
  // line feed does not run on into the including file.
  p = Parse("include 'def.inc'\n#ifdef BAR\nuse a\n#endif\nuse y\n",
            { { "def.inc", "#define BAR\nuse x" } });
  EXPECT_EQ((Names{ "a", "x", "y" }), p.Required);

  // The doubled apostrophe ends the first string.
  p = Parse("include 'it''s.inc'\n", { { "it", "" }, { "it's.inc", "" } });
  EXPECT_EQ((Names{ Here("it") }), p.Included);
}

TEST(plDependsFortranParserTest, IncludeCyclesEnd)
{
  Parsed p = Parse("include 'self.inc'\ninclude 'a.inc'\nuse done\n",
                   { { "self.inc", "include 'self.inc'\nuse s\n" },
                     { "a.inc", "include 'b.inc'\nuse a\n" },
                     { "b.inc", "include 'a.inc'\nuse b\n" } });
  EXPECT_EQ((Names{ Here("a.inc"), Here("b.inc"), Here("self.inc") }), p.Included);
  EXPECT_EQ((Names{ "a", "b", "done", "s" }), p.Required);
}
