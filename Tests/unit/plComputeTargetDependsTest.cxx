// Tests of the build order of a whole project: which dependencies become edges, cycles
// accepted among static libraries and linearised, the cycles refused with their messages, and
// imported targets that only pass their utilities on.
#include "plComputeTargetDepends.h"

#include "plLinkTestSupport.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using plTesting::LinkProject;

// Fixture for build-order tests. No platform or linker language is set up, because the order
// depends on the targets and their dependencies and not on how they are linked.
class TargetDependsTest : public plTesting::LinkProjectTest
{
protected:
  TargetDependsTest()
    : LinkProjectTest("target-depends")
  {
  }
};

// These are macros and not constants so that the compiler can join them with the neighbouring
// literals into one expected message. The heading ends with a line break; the closing reasons do
// not, as they are the end of the message.
#define CYCLE_HEADING                                                                              \
  "Plon Error: The inter-target dependency graph contains the following strongly connected "       \
  "component (cycle):\n"
#define NOT_STATIC                                                                                 \
  "At least one of these targets is not a STATIC_LIBRARY.  Cyclic dependencies are allowed only "  \
  "among static libraries."
// The reason given when the component has static libraries alone and would be accepted without the
// property.
#define NO_CYCLES                                                                                  \
  "The GLOBAL_DEPENDS_NO_CYCLES global property is enabled, so cyclic dependencies are not "       \
  "allowed even among static libraries."
#define STRONG                                                                                     \
  "The component contains at least one cycle consisting of strong dependencies (created by "       \
  "add_dependencies) that cannot be broken."

// One project with its expected order and message. A refused project has the order "failed"
// together with a non-empty message, while an accepted one has an empty message.
struct OrderCase
{
  // Also becomes the test's name once other characters are replaced by "_", so two rows must still
  // differ after that.
  const char* Name;
  const char* Project;
  // One line for each target that waits for something, with "link", "util" or "both" telling how
  // the dependency arose. Targets without dependencies have no line, so "" means that no edge was
  // made.
  const char* Order; // what BuildOrder prints
  const char* Error; // the whole message, "" for none
};

// "One cycle waits for the whole of another", traced: A and B are one component, C and D the
// other. Within each, the higher index is built first, giving A: B and C: D. A is then the last
// built of its component and D the first of its own, so the edge between the components becomes D:
// A, and C needs no edge to A because it waits for D.
const OrderCase OrderCases[] = {
  // Accepted cycles are linearised: the higher index is built first.
  { "two static libraries", "static A -> B | static B -> A", "A: B(link)\n", "" },
  { "three static libraries and a user",
    "static A -> B | static B -> C | static C -> A | exe app -> A",
    "A: B(link)\nB: C(link)\napp: A(link)\n",
    "" },
  { "one cycle waits for the whole of another",
    "static A -> B | static B -> A | static C -> D A | static D -> C",
    "A: B(link)\nC: D(link)\nD: A(link)\n",
    "" },
  { "indices follow the directories, not the names",
    "static Z -> A | static A @sub -> Z",
    "Z: A(link)\n",
    "" },
  { "strong edge inside a cycle orders it",
    "static A -> B | static B -> A => A",
    "B: A(both)\n",
    "" },
  { "strong edge the other way", "static A -> B => B | static B -> A", "A: B(both)\n", "" },
  // Refused cycles.
  { "static and shared library",
    "static A -> B | shared B -> A",
    "failed",
    CYCLE_HEADING "  \"A\" of type STATIC_LIBRARY\n"
                  "    depends on \"B\" (weak)\n"
                  "  \"B\" of type SHARED_LIBRARY\n"
                  "    depends on \"A\" (weak)\n" NOT_STATIC },
  { "no cycles allowed",
    "%GLOBAL_DEPENDS_NO_CYCLES=1 | static A -> B | static B -> A",
    "failed",
    CYCLE_HEADING "  \"A\" of type STATIC_LIBRARY\n"
                  "    depends on \"B\" (weak)\n"
                  "  \"B\" of type STATIC_LIBRARY\n"
                  "    depends on \"A\" (weak)\n" NO_CYCLES },
  { "strong dependencies both ways",
    "static A -> B => B | static B -> A => A",
    "failed",
    CYCLE_HEADING "  \"A\" of type STATIC_LIBRARY\n"
                  "    depends on \"B\" (weak)\n"
                  "    depends on \"B\" (strong)\n"
                  "  \"B\" of type STATIC_LIBRARY\n"
                  "    depends on \"A\" (weak)\n"
                  "    depends on \"A\" (strong)\n" STRONG },
  { "strong edges reaching one target twice",
    "static A -> C => B | static B -> A | static C => A B",
    "failed",
    CYCLE_HEADING "  \"A\" of type STATIC_LIBRARY\n"
                  "    depends on \"C\" (weak)\n"
                  "    depends on \"B\" (strong)\n"
                  "  \"B\" of type STATIC_LIBRARY\n"
                  "    depends on \"A\" (weak)\n"
                  "  \"C\" of type STATIC_LIBRARY\n"
                  "    depends on \"A\" (strong)\n"
                  "    depends on \"B\" (strong)\n" STRONG },
  { "only the first bad component is reported",
    "utility U => V | utility V => U | shared S -> T | shared T -> S",
    "failed",
    CYCLE_HEADING "  \"S\" of type SHARED_LIBRARY\n"
                  "    depends on \"T\" (weak)\n"
                  "  \"T\" of type SHARED_LIBRARY\n"
                  "    depends on \"S\" (weak)\n" NOT_STATIC },
  // What becomes an edge.
  { "self dependency", "static A -> A => A", "", "" },
  { "executable as a link library", "exe tool | static A -> tool", "", "" },
  { "executable as a utility", "exe tool | static A => tool", "A: tool(util)\n", "" },
  { "executable with exports", "exports plug | exe app -> plug", "app: plug(link)\n", "" },
  { "unknown names", "exe app -> nolib => nosuch", "", "" },
  { "one edge per library name",
    "static L | exe app -> L debug:L optimized:L",
    "app: L(link)\n",
    "" },
  { "linked and waited for", "static L | exe app -> L => L", "app: L(both)\n", "" },
  { "imported link library passes its utilities on",
    "imported-shared I => U | utility U | exe app -> I",
    "app: U(util)\n",
    "" },
  { "imported utility passes its utilities on",
    "imported-shared I => U | utility U | exe app => I",
    "app: U(util)\n",
    "" },
  { "imported targets naming each other",
    "imported-shared I => J U | imported-shared J => I V | utility U | utility V "
    "| exe app -> I",
    "app: U(util) V(util)\n",
    "" },
};

class BuildOrderCaseTest
  : public TargetDependsTest
  , public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(BuildOrderCaseTest, Order)
{
  OrderCase const& c = GetParam();
  this->Project->Declare(c.Project);
  // BuildOrder does the computing, so it has to run before the log and the error flag are looked
  // at.
  EXPECT_EQ(this->Project->BuildOrder(), c.Order);
  EXPECT_EQ(this->Log.All(), c.Error);
  // The flag must be set exactly when a message is expected. Reading the first character tells ""
  // from a real text.
  EXPECT_EQ(plSystemTools::GetErrorOccuredFlag(), *c.Error != '\0');
}

INSTANTIATE_TEST_SUITE_P(Projects,
                         BuildOrderCaseTest,
                         ::testing::ValuesIn(OrderCases),
                         [](::testing::TestParamInfo<OrderCase> const& info) {
                           std::string name = info.param.Name;
                           // GoogleTest allows just letters, digits and underscores here: "two
                           // static libraries" becomes "two_static_libraries".
                           std::replace_if(
                             name.begin(), name.end(), [](char ch) { return !isalnum(ch); }, '_');
                           return name;
                         });

TEST_F(TargetDependsTest, AFailedComputeGivesNoDirectDepends)
{
  this->Project->Declare("static A -> B | shared B -> A");
  // Uses the class directly, since BuildOrder returns a text and would not show what the object
  // answers after a failure.
  plComputeTargetDepends ctd(this->Project->Run.GG);
  // The capture keeps the expected cycle message out of the test's own error output.
  plTesting::CaptureStderr([&] { EXPECT_FALSE(ctd.Compute()); });
  plTargetDependSet deps;
  ctd.GetTargetDirectDepends(this->Project->Get("A"), deps);
  // The graph had edges when the cycle was found, but none of them may be handed out after a
  // failure.
  EXPECT_TRUE(deps.empty());
}

TEST_F(TargetDependsTest, DirectDependsAreAddedToTheGivenSet)
{
  this->Project->Declare("static A | static B | exe app -> A | exe other => B");
  plComputeTargetDepends ctd(this->Project->Run.GG);
  ASSERT_TRUE(ctd.Compute());
  std::vector<std::string> names;
  for (plTarget* t : ctd.GetTargets()) {
    names.push_back(t->GetName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{ "A", "B", "app", "other" }));

  plTargetDependSet deps;
  // The same set goes into both calls. If the second one cleared it, A would be lost and the size
  // below would be 1.
  ctd.GetTargetDirectDepends(this->Project->Get("app"), deps);
  ctd.GetTargetDirectDepends(this->Project->Get("other"), deps);
  ASSERT_EQ(deps.size(), 2u);
  for (plTargetDepend const& dep : deps) {
    // A was reached through "->" and B through "=>", so each entry must have one of the two marks
    // and not the other.
    bool isA = dep == this->Project->Get("A");
    EXPECT_EQ(dep.IsLink(), isA);
    EXPECT_EQ(dep.IsUtil(), !isA);
  }
}

TEST_F(TargetDependsTest, DebugOutput)
{
  this->Project->Declare("%GLOBAL_DEPENDS_DEBUG_MODE=1 | static A -> B | static B -> A "
                         "| exe app -> A => B");
  std::string err = plTesting::CaptureStderr([this] { this->Project->BuildOrder(); });
  // The three stages of the computation in order. In the last one both edges of app lead to target
  // 0: A is built last in the component of A and B, so waiting for A means waiting for the whole
  // component. The strong edge to B is therefore moved to A, next to the weak one that was there
  // already. The edge from B to A is gone, which breaks the cycle.
  EXPECT_EQ(err,
            "The initial target dependency graph is:\n"
            "target 0 is [A]\n"
            "  depends on target 1 [B] (weak)\n"
            "target 1 is [B]\n"
            "  depends on target 0 [A] (weak)\n"
            "target 2 is [app]\n"
            "  depends on target 0 [A] (weak)\n"
            "  depends on target 1 [B] (strong)\n"
            "\n"
            "The strongly connected components are:\n"
            "Component (0):\n"
            "  contains target 0 [A]\n"
            "  contains target 1 [B]\n"
            "Component (1):\n"
            "  contains target 2 [app]\n"
            "\n"
            "The final target dependency graph is:\n"
            "target 0 is [A]\n"
            "  depends on target 1 [B] (weak)\n"
            "target 1 is [B]\n"
            "target 2 is [app]\n"
            "  depends on target 0 [A] (weak)\n"
            "  depends on target 0 [A] (strong)\n"
            "\n");
}

TEST_F(TargetDependsTest, LongChainOfCyclicLibraries)
{
  // One component of 20,000 static libraries with a strong chain through it: the walks along
  // the graph must not need a stack frame per target.
  const int n = 20000;
  std::string project;
  for (int i = 0; i < n; ++i) {
    // The remainder closes the ring: the last library, L19999, links L0 again, which makes all of
    // them one component.
    std::string next = "L" + std::to_string((i + 1) % n);
    project += "static L" + std::to_string(i) + " -> " + next;
    // The last library gets no strong edge. The strong edges then form a chain from L0 to L19999
    // and not a ring, which would be refused as a cycle that cannot be broken.
    if (i + 1 < n) {
      project += " => " + next;
    }
    project += " | ";
  }
  this->Project->Declare(project);
  plComputeTargetDepends ctd(this->Project->Run.GG);
  ASSERT_TRUE(ctd.Compute()) << this->Log.All();
  plTargetDependSet deps;
  ctd.GetTargetDirectDepends(this->Project->Get("L0"), deps);
  // L0 both links L1 and waits for it, but the two edges lead to one target and give one entry.
  EXPECT_EQ(deps.size(), 1u);
}

} // namespace
