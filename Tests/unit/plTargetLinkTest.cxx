// Tests of a target's link implementation, link interface and closure, the linker language
// choice, the link computation cache, and the white-space check of policy PLP0004.
#include "plTarget.h"

#include "plComputeLinkInformation.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plTesting::Folded;
using plTesting::TargetRun;
using plTesting::Variables;
typedef std::vector<std::string> Strings;

// Each test gets a fresh run in its own scratch directory. Add and Link build targets in the run's
// top directory, and the tests then question them. The answers are cached, so variables and
// properties go in before the first question, except where a test checks what a later change does.
class TargetLinkTest : public plTesting::CoreScratchDirTest
{
protected:
  TargetLinkTest()
    : CoreScratchDirTest("target-link")
  {
  }

  // A run whose languages C (10), CXX (30), Fortran (20) and ASM (no preference) are enabled.
  void SetUp() override
  {
    // A fatal assertion in the base class returns only from its own SetUp. The macro makes this
    // function return as well, before a run is built on Work.
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->Run.reset(new TargetRun(this->Work));
    // D has the same preference as C, so a target with sources in both has a tie at 10, which
    // EqualHighestPreferencesAreAnError needs. Changing either number breaks that test.
    this->Run->Define({ { "PLON_C_LINKER_PREFERENCE", "10" },
                        { "PLON_CXX_LINKER_PREFERENCE", "30" },
                        { "PLON_Fortran_LINKER_PREFERENCE", "20" },
                        { "PLON_D_LINKER_PREFERENCE", "10" } });
    // Enabling a language is separate from giving it a preference. ASM is enabled here without an
    // entry above, so LinkerLanguageChoice can set a language with no preference against C's 10.
    for (const char* lang : { "C", "CXX", "Fortran", "ASM", "D" }) {
      this->Run->GG->SetLanguageEnabledMaps(lang, this->Run->Top);
    }
  }
  void TearDown() override
  {
    // The run goes before the base class tears down, the reverse of the order in SetUp.
    this->Run.reset();
    CoreScratchDirTest::TearDown();
  }

  // Makes a target in the top directory with one source per entry of languages. The counter keeps
  // file names apart when a language repeats: "app" with CXX, C, CXX gets app_0.src, app_1.src and
  // app_2.src. Without languages the target has no sources, and so no linker language of its own.
  plTarget* Add(plTarget::TargetType type, const char* name, Strings const& languages = {})
  {
    plTarget* t = this->Run->Add(type, name);
    int n = 0;
    for (std::string const& lang : languages) {
      std::string src = std::string(name) + "_" + std::to_string(n++) + ".src";
      this->Run->AddSource(t, src.c_str(), lang.c_str());
    }
    return t;
  }

  // Passes lib on exactly as written, with its white space, because cleaning the item is part of
  // what the tests check. The default kind, GENERAL, counts in each configuration; DEBUG and
  // OPTIMIZED items count only in their own.
  void Link(plTarget* t, const char* lib, plTarget::LinkLibraryType kind = plTarget::GENERAL)
  {
    t->AddLinkLibrary(*this->Run->Top, t->GetName(), lib, kind);
  }

  // Held by pointer because it is built in SetUp, once the base class has been set up, and
  // released in TearDown.
  std::unique_ptr<TargetRun> Run;
  // Collects what is reported during a test. Comparing Log.All() with an empty string shows that
  // the calls so far stayed silent; Clear separates one step's messages from the next.
  plTesting::MessageLog Log;
};

// An item goes to Libraries if its kind fits the configuration asked for and to
// OtherConfigLibraries if not, in the order of linking. For Debug the six items below leave a, d
// and b in the first list and o in the second.
TEST_F(TargetLinkTest, ImplementationSplitsItemsByConfigurationKind)
{
  // OLD cleans white space without a message. Under WARN or NEW the padded items below would be
  // reported, and the check for an empty log would fail.
  this->Run->Top->SetPolicy(plPolicies::PLP0004, plPolicies::OLD);
  plTarget* t = this->Add(plTarget::EXECUTABLE, "app", { "CXX", "C", "CXX" });
  this->Link(t, "a");
  this->Link(t, "d", plTarget::DEBUG);
  this->Link(t, "o", plTarget::OPTIMIZED);
  // Once trimmed this is the target's own name, and a target does not link to itself: neither list
  // expects it. The empty item below is dropped in the same way.
  this->Link(t, " app ");
  this->Link(t, " b\t");
  this->Link(t, "");

  // The match with Debug ignores case. A null or empty configuration is treated like Release: the
  // optimized item o is used and the debug item d is put aside.
  struct Case
  {
    const char* Config;
    Strings Libraries;
    Strings Other;
  } const cases[] = {
    { "Debug", { "a", "d", "b" }, { "o" } },   { "DEBUG", { "a", "d", "b" }, { "o" } },
    { "Release", { "a", "o", "b" }, { "d" } }, { nullptr, { "a", "o", "b" }, { "d" } },
    { "", { "a", "o", "b" }, { "d" } },
  };
  // The sources were added as CXX, C, CXX, yet Languages is C, CXX: each language once and sorted,
  // not in source order.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Config ? c.Config : "(null)");
    plTarget::LinkImplementation* impl = t->GetLinkImplementation(c.Config);
    ASSERT_NE(nullptr, impl);
    EXPECT_EQ(c.Libraries, impl->Libraries);
    EXPECT_EQ(c.Other, impl->OtherConfigLibraries);
    EXPECT_EQ((Strings{ "C", "CXX" }), impl->Languages);
  }
  // Comparing pointers shows that both calls reach the same cache entry, so names differing in
  // case are not computed twice. Null and the empty name share an entry too.
  EXPECT_EQ(t->GetLinkImplementation("debug"), t->GetLinkImplementation("Debug"));
  EXPECT_EQ(t->GetLinkImplementation(nullptr), t->GetLinkImplementation(""));
  EXPECT_EQ("", Log.All());

  // A new library empties the caches.
  this->Link(t, "late");
  EXPECT_EQ((Strings{ "a", "d", "b", "late" }), t->GetLinkImplementation("Debug")->Libraries);
}

// Each case builds a target with the same sources and links, so only type, properties and
// configuration make the difference. A static library exports its implementation with its
// languages and ignores LINK_INTERFACE_LIBRARIES. A shared library exports its implementation
// without languages until that property replaces the list. An executable needs both ENABLE_EXPORTS
// and the property to have an interface.
TEST_F(TargetLinkTest, InterfaceByTargetKind)
{
  // Targets the implementation of "lib" links to.
  this->Add(plTarget::SHARED_LIBRARY, "sh1");
  this->Add(plTarget::STATIC_LIBRARY, "st1");
  struct Case
  {
    const char* What;
    plTarget::TargetType Type;
    Variables Props;
    const char* Config;
    // False means that GetLinkInterface returns null; the expected lists and the multiplicity are
    // then not looked at.
    bool Defined;
    // Dependent holds shared libraries that the implementation links but the interface leaves out.
    // With the interface p, sh1 is listed there, while the static st1 and the plain name m are
    // not. With sh1 in the interface itself, Dependent is empty.
    Strings Libraries, Dependent, Languages, Other;
    // Read from the leading digits, for static libraries only: "3x" gives 3 and "x2" gives 0. The
    // configuration's own property wins over the plain one, so Release takes 3 rather than 2.
    unsigned int Multiplicity;
  } const cases[] = {
    { "executable without exports",
      plTarget::EXECUTABLE,
      { { "LINK_INTERFACE_LIBRARIES", "x" } },
      nullptr,
      false,
      {},
      {},
      {},
      {},
      0 },
    { "executable with exports but no interface",
      plTarget::EXECUTABLE,
      { { "ENABLE_EXPORTS", "ON" } },
      nullptr,
      false,
      {},
      {},
      {},
      {},
      0 },
    { "executable with exports and an interface",
      plTarget::EXECUTABLE,
      { { "ENABLE_EXPORTS", "ON" }, { "LINK_INTERFACE_LIBRARIES", "x;;y" } },
      nullptr,
      true,
      { "x", "y" },
      {},
      {},
      {},
      0 },
    { "static library exports its implementation",
      plTarget::STATIC_LIBRARY,
      { { "LINK_INTERFACE_LIBRARIES", "ignored" }, { "LINK_INTERFACE_MULTIPLICITY", "2" } },
      "Debug",
      true,
      { "sh1", "st1", "m", "d" },
      {},
      { "C", "Fortran" },
      {},
      2 },
    { "static library in another configuration",
      plTarget::STATIC_LIBRARY,
      { { "LINK_INTERFACE_MULTIPLICITY", "2" }, { "LINK_INTERFACE_MULTIPLICITY_RELEASE", "3x" } },
      "Release",
      true,
      { "sh1", "st1", "m" },
      {},
      { "C", "Fortran" },
      { "d" },
      3 },
    { "static library multiplicity without a number",
      plTarget::STATIC_LIBRARY,
      { { "LINK_INTERFACE_MULTIPLICITY", "x2" } },
      nullptr,
      true,
      { "sh1", "st1", "m" },
      {},
      { "C", "Fortran" },
      { "d" },
      0 },
    { "static library without configuration reads NOCONFIG",
      plTarget::STATIC_LIBRARY,
      { { "LINK_INTERFACE_MULTIPLICITY_NOCONFIG", "4" } },
      nullptr,
      true,
      { "sh1", "st1", "m" },
      {},
      { "C", "Fortran" },
      { "d" },
      4 },
    { "shared library exports its implementation but no languages",
      plTarget::SHARED_LIBRARY,
      { { "LINK_INTERFACE_MULTIPLICITY", "2" } },
      "Release",
      true,
      { "sh1", "st1", "m" },
      {},
      {},
      { "d" },
      0 },
    { "shared library interface set empty for the configuration",
      plTarget::SHARED_LIBRARY,
      { { "LINK_INTERFACE_LIBRARIES", "p" }, { "LINK_INTERFACE_LIBRARIES_DEBUG", "" } },
      "debug",
      true,
      {},
      { "sh1" },
      {},
      {},
      0 },
    { "shared library plain interface",
      plTarget::SHARED_LIBRARY,
      { { "LINK_INTERFACE_LIBRARIES", "p" }, { "LINK_INTERFACE_LIBRARIES_DEBUG", "" } },
      "Release",
      true,
      { "p" },
      { "sh1" },
      {},
      {},
      0 },
    { "shared library interface naming the shared dependency",
      plTarget::SHARED_LIBRARY,
      { { "LINK_INTERFACE_LIBRARIES", "sh1" } },
      "Release",
      true,
      { "sh1" },
      {},
      {},
      {},
      0 },
    { "shared library interface of no configuration",
      plTarget::SHARED_LIBRARY,
      { { "LINK_INTERFACE_LIBRARIES", "p" }, { "LINK_INTERFACE_LIBRARIES_NOCONFIG", "n" } },
      nullptr,
      true,
      { "n" },
      { "sh1" },
      {},
      {},
      0 },
  };
  // The cases share one run, so each target needs a name of its own: lib0, lib1 and so on.
  int n = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.What);
    std::string name = "lib" + std::to_string(n++);
    plTarget* t = this->Add(c.Type, name.c_str(), { "Fortran", "C" });
    this->Link(t, "sh1");
    this->Link(t, "st1");
    this->Link(t, "m");
    this->Link(t, "d", plTarget::DEBUG);
    TargetRun::SetProperties(t, c.Props);
    plTarget::LinkInterface* iface = t->GetLinkInterface(c.Config);
    // Fatal, because a wrong null would be dereferenced below.
    ASSERT_EQ(c.Defined, iface != nullptr);
    if (!iface) {
      continue;
    }
    EXPECT_EQ(c.Libraries, iface->Libraries);
    EXPECT_EQ(c.Dependent, iface->DependentLibraries);
    EXPECT_EQ(c.Languages, iface->Languages);
    EXPECT_EQ(c.Other, iface->OtherConfigLibraries);
    EXPECT_EQ(c.Multiplicity, iface->Multiplicity);
  }
}

// Unlike output directories, which are fixed at the first request, a link interface is computed
// again after one of its properties changes.
TEST_F(TargetLinkTest, InterfacePropertyChangesReachTheNextQuestion)
{
  plTarget* t = this->Add(plTarget::SHARED_LIBRARY, "lib");
  t->SetProperty("LINK_INTERFACE_LIBRARIES", "a");
  plTarget::LinkInterface* iface = t->GetLinkInterface("Debug");
  ASSERT_NE(nullptr, iface);
  EXPECT_EQ((Strings{ "a" }), iface->Libraries);
  // The same pointer shows that the interface is cached at this point, so the change below has
  // something to make out of date.
  EXPECT_EQ(iface, t->GetLinkInterface("DEBUG"));

  t->AppendProperty("LINK_INTERFACE_LIBRARIES_DEBUG", "b");
  // The configuration's property replaces the plain one and is not added to it: the answer is b
  // alone, though the plain property still holds a.
  EXPECT_EQ((Strings{ "b" }), t->GetLinkInterface("Debug")->Libraries);
}

// The closure gathers a target's own languages and those its links bring in. The linker language
// is then the one with the highest preference among the target's own and those linked languages
// whose PREFERENCE_PROPAGATES variable is set. C linking cxxlib stays with C (10), and becomes CXX
// (30) once CXX propagates.
TEST_F(TargetLinkTest, LinkerLanguageChoice)
{
  plTarget* cxxLib = this->Add(plTarget::STATIC_LIBRARY, "cxxlib", { "CXX" });
  plTarget* fLib = this->Add(plTarget::STATIC_LIBRARY, "flib", { "Fortran" });
  // With the link back below, reaching either library brings in both CXX and Fortran.
  this->Link(cxxLib, "flib");
  // A cycle between static libraries must not keep the closure going.
  this->Link(fLib, "cxxlib");
  this->Add(plTarget::SHARED_LIBRARY, "shlib", { "Fortran" });
  // A C cycle (ca, cb) whose second member reaches a D library, which reaches the first cycle;
  // the answer for the cycle must not depend on the member the walk enters first.
  plTarget* ca = this->Add(plTarget::STATIC_LIBRARY, "ca", { "C" });
  plTarget* cb = this->Add(plTarget::STATIC_LIBRARY, "cb", { "C" });
  plTarget* dlib = this->Add(plTarget::STATIC_LIBRARY, "dlib", { "D" });
  this->Link(ca, "cb");
  this->Link(cb, "ca");
  this->Link(cb, "dlib");
  // From ca or cb the walk now collects C, D, CXX and Fortran, which the two cycle cases expect
  // alike.
  this->Link(dlib, "cxxlib");

  struct Case
  {
    const char* What;
    Strings Sources;
    Strings Links;
    Variables Props;
    Variables Vars;
    // The full sorted list, including languages that have no say in the choice of linker.
    Strings Closure;
    const char* Linker; // null for none
  } const cases[] = {
    { "own sources decide", { "C", "CXX" }, {}, {}, {}, { "C", "CXX" }, "CXX" },
    { "linked languages do not count by default",
      { "C" },
      { "cxxlib" },
      {},
      {},
      { "C", "CXX", "Fortran" },
      "C" },
    { "propagating preferences count",
      { "C" },
      { "cxxlib" },
      {},
      { { "PLON_CXX_LINKER_PREFERENCE_PROPAGATES", "1" } },
      { "C", "CXX", "Fortran" },
      "CXX" },
    { "only the propagating ones",
      { "C" },
      { "cxxlib" },
      {},
      { { "PLON_Fortran_LINKER_PREFERENCE_PROPAGATES", "1" } },
      { "C", "CXX", "Fortran" },
      "Fortran" },
    { "a shared library's interface has no languages",
      { "C" },
      { "shlib" },
      {},
      { { "PLON_Fortran_LINKER_PREFERENCE_PROPAGATES", "1" } },
      { "C" },
      "C" },
    { "a cycle entered at its second member",
      { "ASM" },
      { "cb" },
      {},
      {},
      { "ASM", "C", "CXX", "D", "Fortran" },
      "ASM" },
    { "the same cycle entered at its first member",
      { "ASM" },
      { "ca" },
      {},
      {},
      { "ASM", "C", "CXX", "D", "Fortran" },
      "ASM" },
    { "items naming no target add nothing", { "C" }, { "m", "pthread" }, {}, {}, { "C" }, "C" },
    { "HAS_CXX even when off", { "C" }, {}, { { "HAS_CXX", "OFF" } }, {}, { "C" }, "CXX" },
    { "LINKER_LANGUAGE",
      { "C", "CXX" },
      {},
      { { "LINKER_LANGUAGE", "Fortran" } },
      {},
      { "C", "CXX" },
      "Fortran" },
    { "a language without preference", { "ASM" }, {}, {}, {}, { "ASM" }, "ASM" },
    { "a preference beats none", { "ASM", "C" }, {}, {}, {}, { "ASM", "C" }, "C" },
    { "no sources", {}, {}, {}, {}, {}, nullptr },
  };
  int n = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.What);
    // Variables go into the top directory, which the cases share, before the target is asked. The
    // loop at the end takes them out again. If CXX kept propagating, the next case would choose
    // CXX (30) where Fortran (20) is expected.
    TargetRun::Define(this->Run->Top, c.Vars);
    std::string name = "app" + std::to_string(n++);
    plTarget* t = this->Add(plTarget::EXECUTABLE, name.c_str(), c.Sources);
    for (std::string const& lib : c.Links) {
      this->Link(t, lib.c_str());
    }
    // For HAS_CXX it is enough that the property is set: the value OFF still brings in CXX for the
    // linker, though the closure holds only C.
    TargetRun::SetProperties(t, c.Props);
    plTarget::LinkClosure* lc = t->GetLinkClosure(nullptr);
    EXPECT_EQ(c.Closure, lc->Languages);
    const char* linker = t->GetLinkerLanguage(nullptr);
    if (c.Linker) {
      EXPECT_STREQ(c.Linker, linker);
    } else {
      EXPECT_EQ(nullptr, linker);
    }
    for (auto const& var : c.Vars) {
      this->Run->Top->RemoveDefinition(var.first);
    }
  }
  // Even the target without sources is silent here. The complaint about a missing linker language
  // comes from GetLinkInformation.
  EXPECT_EQ("", Log.All());
}

TEST_F(TargetLinkTest, EqualHighestPreferencesAreAnError)
{
  // D is added before C, so the expected answer C and the order "C D" in the message do not come
  // from the source order.
  plTarget* t = this->Add(plTarget::SHARED_LIBRARY, "mixed", { "D", "C" });
  EXPECT_STREQ("C", t->GetLinkerLanguage("Debug"));
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_NE(std::string::npos,
            Log.Flat().find("Target mixed contains multiple languages with the highest "
                            "linker preference (10): C D Set the LINKER_LANGUAGE property for "
                            "this target."))
    << Log.All();
  // The answer is cached: asking again reports nothing more.
  Log.Clear();
  // The other spelling of the name must find the cached answer too, or the error would be reported
  // a second time.
  EXPECT_STREQ("C", t->GetLinkerLanguage("DEBUG"));
  EXPECT_EQ("", Log.All());
}

// Link information is cached under the name exactly as given, unlike the implementation and
// interface, which ignore case. It hands the name back through GetConfig, so "debug" and "Debug"
// cannot share an entry.
TEST_F(TargetLinkTest, LinkInformationPerConfigurationName)
{
  plTarget* app = this->Add(plTarget::EXECUTABLE, "app", { "C" });
  plComputeLinkInformation* debug = app->GetLinkInformation("debug");
  ASSERT_NE(nullptr, debug);
  EXPECT_STREQ("C", debug->GetLinkLanguage());
  EXPECT_STREQ("debug", debug->GetConfig());
  // Configurations differing in case have entries of their own.
  plComputeLinkInformation* Debug = app->GetLinkInformation("Debug");
  EXPECT_NE(debug, Debug);
  EXPECT_EQ(debug, app->GetLinkInformation("debug"));
  // A null configuration stays null and does not turn into an empty name.
  EXPECT_EQ(nullptr, app->GetLinkInformation(nullptr)->GetConfig());

  // A utility target is not linked, so it gets no link information even with a C source, and
  // nothing is reported.
  plTarget* docs = this->Add(plTarget::UTILITY, "docs", { "C" });
  EXPECT_EQ(nullptr, docs->GetLinkInformation(nullptr));
  EXPECT_EQ("", Log.All());

  // Without sources, links or LINKER_LANGUAGE there is nothing to choose a linker from, so the
  // computation fails with an error and returns null.
  plTarget* empty = this->Add(plTarget::SHARED_LIBRARY, "empty");
  EXPECT_EQ(nullptr, empty->GetLinkInformation("Debug"));
  EXPECT_EQ(1u, Log.Count("Plon can not determine linker language for target:empty")) << Log.All();
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  // A failed computation is not tried again.
  EXPECT_EQ(nullptr, empty->GetLinkInformation("Debug"));
  EXPECT_EQ(1u, Log.Count("can not determine linker language"));
}

TEST_F(TargetLinkTest, ImportedTargetLinksThroughItsImportInformation)
{
  plTarget* imp = this->Run->Import(plTarget::STATIC_LIBRARY, "imp");
  TargetRun::SetProperties(imp,
                           { { "IMPORTED_LOCATION", "/x/libimp.a" },
                             { "IMPORTED_LINK_INTERFACE_LIBRARIES", "m;dl" },
                             { "IMPORTED_LINK_INTERFACE_LANGUAGES", "CXX" } });
  // An imported target is not built here and so has no implementation, but it still offers an
  // interface, read from its IMPORTED_ properties.
  EXPECT_EQ(nullptr, imp->GetLinkImplementation(nullptr));
  plTarget::LinkInterface* iface = imp->GetLinkInterface(nullptr);
  ASSERT_NE(nullptr, iface);
  EXPECT_EQ((Strings{ "m", "dl" }), iface->Libraries);

  // Its interface languages reach the closure of a target linking it.
  plTarget* app = this->Add(plTarget::EXECUTABLE, "app", { "C" });
  this->Link(app, "imp");
  // CXX would be in the closure without this, but only a propagating preference lets its 30 beat
  // the 10 of app's own C.
  this->Run->Top->AddDefinition("PLON_CXX_LINKER_PREFERENCE_PROPAGATES", "1");
  EXPECT_EQ((Strings{ "C", "CXX" }), app->GetLinkClosure(nullptr)->Languages);
  EXPECT_STREQ("CXX", app->GetLinkerLanguage(nullptr));

  // No location is set for this one, so there is no import information to build an interface from.
  plTarget* missing = this->Run->Import(plTarget::STATIC_LIBRARY, "missing");
  EXPECT_EQ(nullptr, missing->GetLinkInterface(nullptr));
}

// CheckPLP0004 returns the trimmed item whatever the policy says; the policy decides only whether
// this is silent, a warning or an error.
TEST_F(TargetLinkTest, WhiteSpaceAroundItemsByPolicyPLP0004)
{
  struct Case
  {
    plPolicies::PolicyStatus Status;
    const char* Heading; // null: nothing reported
    const char* Text;
    bool Error;
  } const cases[] = {
    { plPolicies::OLD, nullptr, "", false },
    { plPolicies::WARN, "Plon Warning (dev)", "Policy PLP0004 is not set:", false },
    { plPolicies::NEW,
      "Plon Error",
      "which has leading or trailing whitespace. This is now an error according to policy "
      "PLP0004.",
      true },
    { plPolicies::REQUIRED_IF_USED, "Plon Error", "PLP0004", true },
  };
  int n = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(plPolicies::PolicyStatusNames[c.Status]);
    // An error flag left on by an earlier case would spoil the check below, so each case starts
    // with the flag off and an empty log.
    plSystemTools::ResetErrorOccuredFlag();
    Log.Clear();
    this->Run->Top->SetPolicy(plPolicies::PLP0004, c.Status);
    std::string name = "t" + std::to_string(n++);
    plTarget* t = this->Add(plTarget::STATIC_LIBRARY, name.c_str());
    // Of the three items only this one is reported. The second has nothing to trim, and the third
    // is nothing but white space and comes back unchanged. That is why exactly one message is
    // expected.
    EXPECT_EQ("m", t->CheckPLP0004(" m\n"));
    EXPECT_EQ("m", t->CheckPLP0004("m"));
    EXPECT_EQ(" \t", t->CheckPLP0004(" \t"));
    EXPECT_EQ(c.Error, plSystemTools::GetErrorOccuredFlag());
    if (!c.Heading) {
      EXPECT_EQ("", Log.All());
      continue;
    }
    ASSERT_EQ(1u, Log.Messages.size()) << Log.All();
    // The item ends in a line break, which folding turns into a space; hence " m " in the text
    // looked for below.
    std::string flat = Folded(Log.All());
    EXPECT_EQ(0u, flat.find(c.Heading)) << flat;
    EXPECT_NE(std::string::npos, flat.find(c.Text)) << flat;
    EXPECT_NE(std::string::npos,
              flat.find("Target \"" + name +
                        "\" links to item \" m \" which has leading or "
                        "trailing whitespace."))
      << flat;
  }

  // Under WARN every cleaning warns again: once per configuration computed.
  Log.Clear();
  this->Run->Top->SetPolicy(plPolicies::PLP0004, plPolicies::WARN);
  plTarget* t = this->Add(plTarget::STATIC_LIBRARY, "twice");
  this->Link(t, "m ");
  EXPECT_EQ((Strings{ "m" }), t->GetLinkImplementation("Debug")->Libraries);
  EXPECT_EQ((Strings{ "m" }), t->GetLinkImplementation("Release")->Libraries);
  EXPECT_EQ(2u, Log.Messages.size());
}

} // namespace
