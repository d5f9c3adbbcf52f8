// Tests of the link item order of one target: cycles of static libraries repeated, the order
// inferred for plain library names, old-style dependency variables with their configuration
// keywords, shared-library dependencies, flags, and NOTFOUND items kept off the link line.
#include "plComputeLinkDepends.h"

#include "plLinkTestSupport.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using plTesting::Folded;
using plTesting::LinkProject;

// Base of the plain tests and of both parameterized suites here, which take Project and Log from
// it.
class LinkDependsTest : public plTesting::LinkProjectTest
{
protected:
  LinkDependsTest()
    : LinkProjectTest("link-depends")
  {
  }
};

// One project and the link order expected for its target "app", with items separated by single
// spaces.
struct OrderCase
{
  // Also becomes the test name once other characters are replaced by underscores, so it must stay
  // unique after that.
  const char* Name;
  // Declarations are separated by "|". "->" introduces a link list, "$x_LIB_DEPENDS=" sets a
  // variable and "L.LINK_INTERFACE_LIBRARIES=" a property. That property with nothing after the
  // equals sign is an explicit empty interface, which is how some cases make S a private
  // dependency of L.
  const char* Project;
  // Without a configuration the optimized items are taken, as for Release:
  // "debug;d;optimized;o;general;g;y" gives o g y in both cases and d g y for Debug. Case does not
  // matter, as the row with "debug" shows.
  const char* Config; // null: no configuration
  // "[shared]" marks an item that is present only as a dependency of a shared library. When app
  // also lists S itself, the mark is gone: "L S" instead of "L S[shared]".
  const char* Order;  // of the target "app"
};

// A cycle is written out as whole rounds, at least two: a multiplicity of 1 still gives "A B A B",
// while 3 gives three rounds. In the Release row the value 4 of the configuration wins over the
// general value 1. Rounds start at the member app lists, so listing C in the ring A, B, C gives "C
// A B C A B". For "B A" with A needing B, the listed order is kept first and B is added again
// behind A, giving "B A B". A keyword at the end of a dependency variable with no item after it
// adds nothing.
const OrderCase OrderCases[] = {
  // Cycles among static libraries.
  { "cycle is emitted twice",
    "static A -> B | static B -> A | exe app -> A B",
    nullptr,
    "A B A B" },
  { "cycle reached through one member",
    "static A -> B | static B -> A | exe app -> A",
    nullptr,
    "A B A B" },
  { "multiplicity of a member",
    "static A -> B | static B -> A | exe app -> A B | A.LINK_INTERFACE_MULTIPLICITY=3",
    nullptr,
    "A B A B A B" },
  { "multiplicity of the configuration",
    "static A -> B | static B -> A | exe app -> A B | B.LINK_INTERFACE_MULTIPLICITY=1 "
    "| B.LINK_INTERFACE_MULTIPLICITY_RELEASE=4",
    "Release",
    "A B A B A B A B" },
  { "multiplicity below two still repeats",
    "static A -> B | static B -> A | exe app -> A | A.LINK_INTERFACE_MULTIPLICITY=1",
    nullptr,
    "A B A B" },
  { "three-member cycle",
    "static A -> B | static B -> C | static C -> A | exe app -> C",
    nullptr,
    "C A B C A B" },
  // The listed order first, then what it still needs.
  { "dependency listed before its depender", "static A -> B | exe app -> B A", nullptr, "B A B" },
  { "repeats of the direct list are kept",
    "static A -> x | static B | exe app -> A B A",
    nullptr,
    "A B A x" },
  { "chain of interfaces", "static A -> B | static B -> C | exe app -> A", nullptr, "A B C" },
  { "shared dependency comes after all users",
    "static A -> C | static B -> C | exe app -> A B",
    nullptr,
    "A B C" },
  // Order inferred for plain names.
  { "inferred order from every list",
    "static A -> foo bar | static B -> foo bar | exe app -> A B",
    nullptr,
    "A B foo bar" },
  { "inferred order the other way",
    "static A -> bar foo | static B -> bar foo | exe app -> A B",
    nullptr,
    "A B bar foo" },
  { "direct plain items keep their order", "exe app -> m pthread dl", nullptr, "m pthread dl" },
  // Items that are not followed or not linked.
  { "own name and executables",
    "static A -> app tool | exe tool | exe app -> A",
    nullptr,
    "A tool" },
  { "executable with exports links its explicit interface",
    "exports plug -> m | plug.LINK_INTERFACE_LIBRARIES=n | exe app -> plug",
    nullptr,
    "plug n" },
  { "executable with exports has no implicit interface",
    "exports plug -> m | exe app -> plug",
    nullptr,
    "plug" },
  // Old-style dependency variables.
  { "dependency variable without configuration",
    "$x_LIB_DEPENDS=debug;d;optimized;o;general;g;y | exe app -> x",
    nullptr,
    "x o g y" },
  { "dependency variable for a debug configuration",
    "$x_LIB_DEPENDS=debug;d;optimized;o;general;g;y | exe app -> x",
    "Debug",
    "x d g y" },
  { "dependency variable for another configuration",
    "$x_LIB_DEPENDS=debug;d;optimized;o;general;g;y | exe app -> x",
    "Release",
    "x o g y" },
  { "keyword applies to the next item only",
    "$x_LIB_DEPENDS=debug;d;e;optimized | exe app -> x",
    nullptr,
    "x e" },
  { "link type variable drops an item",
    "$x_LIB_DEPENDS=z;w | $z_LINK_TYPE=debug | exe app -> x",
    "Release",
    "x w" },
  { "link type variable keeps an item",
    "$x_LIB_DEPENDS=z;w | $z_LINK_TYPE=debug | exe app -> x",
    "Debug",
    "x z w" },
  { "keyword before an item overrides its link type variable",
    "$x_LIB_DEPENDS=general;z | $z_LINK_TYPE=debug | exe app -> x",
    "Release",
    "x z" },
  { "dependency variables give their order",
    "$x_LIB_DEPENDS=y | exe app -> y x",
    nullptr,
    "y x y" },
  { "configuration kinds of the target's own list",
    "exe app -> debug:d optimized:o general:g",
    "debug",
    "d g" },
  // Shared-library dependencies.
  { "private shared library of a shared library",
    "shared S | shared L -> S | L.LINK_INTERFACE_LIBRARIES= | exe app -> L",
    nullptr,
    "L S[shared]" },
  { "shared dependency also linked directly",
    "shared S | shared L -> S | L.LINK_INTERFACE_LIBRARIES= | exe app -> L S",
    nullptr,
    "L S" },
  { "shared dependency of an imported library",
    "imported-shared I | I.IMPORTED_LINK_DEPENDENT_LIBRARIES=J | imported-shared J "
    "| exe app -> I",
    nullptr,
    "I J[shared]" },
  { "imported libraries that need each other",
    "imported-shared I | I.IMPORTED_LINK_DEPENDENT_LIBRARIES=J | imported-shared J "
    "| J.IMPORTED_LINK_DEPENDENT_LIBRARIES=I | exe app -> I",
    nullptr,
    "I J[shared] I J[shared]" },
  { "shared dependencies in a ring of three",
    "imported-shared I | I.IMPORTED_LINK_DEPENDENT_LIBRARIES=J | imported-shared J "
    "| J.IMPORTED_LINK_DEPENDENT_LIBRARIES=K | imported-shared K "
    "| K.IMPORTED_LINK_DEPENDENT_LIBRARIES=I;J | exe app -> I",
    nullptr,
    "I J[shared] K[shared] I J[shared] K[shared]" },
  { "imported interface", "imported-static I -> x y | exe app -> I", nullptr, "I x y" },
};

// WithParamInterface is used rather than TestWithParam because the fixture already derives from
// the gtest base class, and a second copy of that base would make the type ambiguous.
class LinkOrderCaseTest
  : public LinkDependsTest
  , public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(LinkOrderCaseTest, Order)
{
  OrderCase const& c = GetParam();
  // The project has to be declared before its order is asked for, since app and its libraries come
  // from this string.
  this->Project->Declare(c.Project);
  EXPECT_EQ(this->Project->LinkOrder("app", c.Config), c.Order);
  // An order case must also be silent: a right order accompanied by a warning or error still
  // fails.
  EXPECT_EQ(this->Log.All(), "");
}

INSTANTIATE_TEST_SUITE_P(Projects,
                         LinkOrderCaseTest,
                         ::testing::ValuesIn(OrderCases),
                         [](::testing::TestParamInfo<OrderCase> const& info) {
                           // "configuration kinds of the target's own list" becomes
                           // "configuration_kinds_of_the_target_s_own_list", as gtest does not
                           // allow spaces or apostrophes.
                           std::string name = info.param.Name;
                           std::replace_if(
                             name.begin(), name.end(), [](char ch) { return !isalnum(ch); }, '_');
                           return name;
                         });

TEST_F(LinkDependsTest, EntriesNameTheirTargetsAndFlags)
{
  // Mixes targets, a plain name, a name from another directory and items with a leading dash. Of
  // the last, "-Wl,-z" and "-" count as flags, while "-lm" and "-framework" do not.
  this->Project->Declare("exports plug | exe tool | imported-shared I @sub | static A @sub -> I "
                         "| exe app -> plug tool A I -Wl,-z -lm -framework -");
  auto entries = this->Project->LinkEntries("app");
  std::string out;
  for (auto const& e : entries) {
    // An entry with neither suffix is one without a target that is not a flag either, so the
    // string below checks both fields for all entries at once.
    out += e.Item + (e.Target ? "=target" : "") + (e.IsFlag ? "=flag" : "") + " ";
  }
  // tool is an executable without exports and I is imported in the other directory only, so
  // both are plain names where app looks them up (A lists the same entry).
  EXPECT_EQ(out, "plug=target tool A=target I -Wl,-z=flag -lm -framework -=flag ");
  // Guards the fixed index below. A is the third item app lists, after plug and tool.
  ASSERT_EQ(entries.size(), 8u);
  // The string above only shows that some target is set; this checks that it is the declared one.
  EXPECT_EQ(entries[2].Target, this->Project->Get("A"));
  auto iEntry =
    std::find_if(entries.begin(), entries.end(), [](plComputeLinkDepends::LinkEntry const& e) {
      return e.Item == "I";
    });
  EXPECT_EQ(iEntry->Target, nullptr);
}

TEST_F(LinkDependsTest, ImportedTargetIsFoundInTheDirectoryOfItsDepender)
{
  this->Project->Declare("imported-shared I @sub | static A @sub -> I | exe app -> A");
  auto entries = this->Project->LinkEntries("app");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].Item, "I");
  EXPECT_EQ(entries[1].Target, this->Project->Get("I"));
}

TEST_F(LinkDependsTest, WhiteSpaceAroundItemsAndBlankItemsAreDropped)
{
  // The policy is set to OLD before the target is created, as this test needs items with
  // surrounding white space to be accepted.
  this->Project->Run.Top->SetPolicy(plPolicies::PLP0004, plPolicies::OLD);
  this->Project->Declare("exe app");
  plTarget* app = this->Project->Get("app");
  // The items are added directly because the project notation separates items by spaces and could
  // not carry them. " \t" is blank after trimming and disappears. " app" trims to the target's own
  // name and is dropped as a link to itself, which shows that trimming comes before that check.
  for (const char* lib : { " a ", " \t", "b\n", " app" }) {
    app->AddLinkLibrary(*app->GetMakefile(), "app", lib, plTarget::GENERAL);
  }
  EXPECT_EQ(this->Project->LinkOrder("app"), "a b");
}

TEST_F(LinkDependsTest, ConflictingListsInferNoOrder)
{
  // foo before bar in one list and after it in the other: the constraint graph has no edge
  // between them (only the two libraries' edges to the names).
  this->Project->Declare("static A -> foo bar | static B -> bar foo | exe app -> A B "
                         "| $PLON_LINK_DEPENDS_DEBUG_MODE=1");
  // The constraint graph is visible only in the debug output, which the variable set above turns
  // on. Items 0 and 1 are A and B. A constraint would appear as a "must follow it" line under foo
  // or bar, so the two adjacent lines and the blank line prove that there is none.
  std::string err = plTesting::CaptureStderr([this] { this->Project->LinkOrder("app"); });
  EXPECT_NE(err.find("item 2 is [foo]\nitem 3 is [bar]\n\n"), std::string::npos) << err;
}

TEST_F(LinkDependsTest, InferenceSkipsTargetsAndFlags)
{
  // x comes before the flag, the target C and y in both lists, but only y must follow it.
  this->Project->Declare("static C | static A -> x -Wl,-z C y | static B -> x -Wl,-z C y "
                         "| exe app -> A B | $PLON_LINK_DEPENDS_DEBUG_MODE=1");
  // Items are numbered as they are first met: A and B are 0 and 1, then come x, the flag, C and y
  // as 2 to 5. The expected text runs to the blank line, so it also shows that neither the flag
  // nor C has received a constraint of its own.
  std::string err = plTesting::CaptureStderr([this] { this->Project->LinkOrder("app"); });
  EXPECT_NE(err.find("item 2 is [x]\n  item 5 must follow it\nitem 3 is [-Wl,-z]\n"
                     "item 4 is [C]\nitem 5 is [y]\n\n"),
            std::string::npos)
    << err;
}

TEST_F(LinkDependsTest, DebugOutput)
{
  // Smallest project that shows each part of the output: A and B form a cycle, and x hangs off A
  // as a component of its own.
  this->Project->Declare("static A -> B x | static B -> A | exe app -> A"
                         " | $PLON_LINK_DEPENDS_DEBUG_MODE=1");
  std::string err = plTesting::CaptureStderr([this] { this->Project->LinkOrder("app"); });
  // The text is compared in full, so spacing and line order count. Components are numbered from
  // the end of the order: x is component 0 but has topo order index 1, and the cycle is component
  // 1 with index 0. The final list therefore shows A and B twice before x. Targets and plain items
  // are labelled differently there.
  EXPECT_EQ(err,
            std::string(78, '-') +
              "\n"
              "Link dependency analysis for target app, config noconfig\n"
              "item 0 is [A]\n"
              "  item 1 must follow it\n"
              "  item 2 must follow it\n"
              "item 1 is [B]\n"
              "  item 0 must follow it\n"
              "item 2 is [x]\n"
              "\n"
              "The strongly connected components are:\n"
              "Component (0):\n"
              "  item 2 [x]\n"
              "  topo order index 1\n"
              "Component (1):\n"
              "  item 0 [A]\n"
              "  item 1 [B]\n"
              "  followed by Component (0)\n"
              "  topo order index 0\n"
              "\n"
              "target [app] links to:\n"
              "  target [A]\n"
              "  target [B]\n"
              "  target [A]\n"
              "  target [B]\n"
              "  item [x]\n"
              "\n");

  // A second run with a configuration puts its name where the first printed "noconfig". Only the
  // heading is checked, as the rest is covered above.
  err = plTesting::CaptureStderr([this] { this->Project->LinkOrder("app", "Debug"); });
  EXPECT_NE(err.find("Link dependency analysis for target app, config Debug\n"), std::string::npos);
}

TEST_F(LinkDependsTest, WrongConfigTargetsInOldLinkDirectoryMode)
{
  // d is left out by the target's own list, dl by L's interface, dv by x's dependency
  // variable; di is imported and never collected.
  this->Project->Declare("static d | static L -> debug:dl | static dl | imported-static di "
                         "| $x_LIB_DEPENDS=debug;dv | static dv "
                         "| exe app -> debug:d L debug:di x");
  plTarget* app = this->Project->Get("app");
  // Both modes must give the same link order; the mode only decides whether the targets left out
  // are collected.
  for (bool mode : { false, true }) {
    // A new object for each mode keeps targets collected in one round out of the other. The mode
    // is set before Compute, which does the collecting.
    plComputeLinkDepends cld(app, "Release");
    cld.SetOldLinkDirMode(mode);
    std::string order;
    for (auto const& e : cld.Compute()) {
      order += e.Item + " ";
    }
    EXPECT_EQ(order, "L x ");
    // Checking by name tells which of the three routes failed.
    for (const char* name : { "d", "dl", "dv" }) {
      EXPECT_EQ(cld.GetWrongConfigTargets().count(this->Project->Get(name)), mode ? 1u : 0u)
        << name;
    }
    // Together with the three names above, the exact size shows that nothing else was collected,
    // neither di nor a target that is linked, such as L.
    EXPECT_EQ(cld.GetWrongConfigTargets().size(), mode ? 3u : 0u);
  }
}

// One project with the order left after NOTFOUND items are removed, and the text reported about
// them.
struct MissingCase
{
  const char* Name;
  const char* Project;
  const char* Order;
  // An empty string means that nothing may be reported and that the error flag must stay unset.
  const char* Messages; // folded
};

// An item counts as missing when it is exactly "NOTFOUND" or ends in "-NOTFOUND"; "NOTFOUNDx" and
// "libNOTFOUND" are ordinary names and are linked. The message names the depender unless app lists
// the item itself. When A and B both need X-NOTFOUND, one message appears and it names A, the
// first to bring it in. The remaining items keep their order, as with y in that row.
const MissingCase MissingCases[] = {
  { "listed directly",
    "exe app -> FOO_LIBRARY-NOTFOUND m",
    "m",
    "Plon Error: Target \"app\" links to item \"FOO_LIBRARY-NOTFOUND\" which was not found. A "
    "NOTFOUND item is never put on the link line: set the variable that holds it to the library "
    "to link." },
  { "the bare word",
    "exe app -> NOTFOUND",
    "",
    "Plon Error: Target \"app\" links to item \"NOTFOUND\" which was not found. A NOTFOUND item "
    "is never put on the link line: set the variable that holds it to the library to link." },
  { "through a link interface, once",
    "static A -> X-NOTFOUND y | static B -> X-NOTFOUND | exe app -> A B",
    "A B y",
    "Plon Error: Target \"app\" links to item \"X-NOTFOUND\" (a dependency of \"A\") which was "
    "not found. A NOTFOUND item is never put on the link line: set the variable that holds it "
    "to the library to link." },
  { "through a dependency variable",
    "$x_LIB_DEPENDS=general;Y-NOTFOUND | exe app -> x",
    "x",
    "Plon Error: Target \"app\" links to item \"Y-NOTFOUND\" (a dependency of \"x\") which was "
    "not found. A NOTFOUND item is never put on the link line: set the variable that holds it "
    "to the library to link." },
  { "as a shared dependency",
    "imported-shared I | I.IMPORTED_LINK_DEPENDENT_LIBRARIES=S-NOTFOUND | exe app -> I",
    "I",
    "Plon Error: Target \"app\" links to item \"S-NOTFOUND\" (a dependency of \"I\") which was "
    "not found. A NOTFOUND item is never put on the link line: set the variable that holds it "
    "to the library to link." },
  { "a name that only contains the word",
    "exe app -> NOTFOUNDx libNOTFOUND",
    "NOTFOUNDx libNOTFOUND",
    "" },
};

class MissingItemCaseTest
  : public LinkDependsTest
  , public ::testing::WithParamInterface<MissingCase>
{
};

TEST_P(MissingItemCaseTest, ReportedAndLeftOff)
{
  MissingCase const& c = GetParam();
  this->Project->Declare(c.Project);
  // The order is checked even when an error is expected: reporting a missing item does not stop
  // the other items from being linked.
  EXPECT_EQ(this->Project->LinkOrder("app"), c.Order);
  std::string folded = Folded(this->Log.All());
  // The heading names where the target was created; only the text after it is compared.
  std::string::size_type colon = folded.find(": ");
  // The cut is made at the first ": ", because the message has another one after "link line". An
  // empty log has none and is compared as it is. Only the first heading is removed, so a second
  // message would leave its own heading in the text and fail the case, which is what makes the
  // "once" row strict.
  EXPECT_EQ(colon == std::string::npos ? folded : "Plon Error: " + folded.substr(colon + 2),
            c.Messages);
  // The flag must be set exactly when a message is expected, so a missing item counts as an error
  // and not merely as a warning.
  EXPECT_EQ(plSystemTools::GetErrorOccuredFlag(), *c.Messages != '\0');
}

INSTANTIATE_TEST_SUITE_P(Items,
                         MissingItemCaseTest,
                         ::testing::ValuesIn(MissingCases),
                         [](::testing::TestParamInfo<MissingCase> const& info) {
                           // "through a link interface, once" becomes
                           // "through_a_link_interface__once": the comma and the space are
                           // replaced one by one, not merged.
                           std::string name = info.param.Name;
                           std::replace_if(
                             name.begin(), name.end(), [](char ch) { return !isalnum(ch); }, '_');
                           return name;
                         });

} // namespace
