// Fake projects for the link and build-order tests: targets declared in a few words (type,
// directory, link libraries, utilities, properties, variables), built on a TargetRun, with
// helpers that run the link ordering, the link line and the build order and print what they
// found.
// Everything belongs to the LinkProject.
#ifndef plLinkTestSupport_h
#define plLinkTestSupport_h

#include "plComputeLinkDepends.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class plComputeLinkInformation;
class plMakefile;

namespace plTesting {

// Declarations are separated by "|", their words by blanks:
//   <kind> <name> [@<dir>] [-> <item>...] [=> <utility>...]
//       kind: exe, exports (an executable with ENABLE_EXPORTS), static, shared, module,
//       utility; "imported-<kind>" (also imported-unknown) makes an imported target whose
//       IMPORTED_LOCATION is "/imported/<name>".
//       "-> items" are link libraries in order ("debug:x", "optimized:x" and "general:x" give
//       the kind); on an imported target they are its IMPORTED_LINK_INTERFACE_LIBRARIES.
//       "=> names" are utilities (add_dependencies).
//       "@<dir>" puts the target in the directory of that name (created on first use, with
//       the binary directory "<work>/b/<dir>"; "top" is the top directory).
//   <name> [-> <item>...] [=> <utility>...]  adds to a target declared before
//   <name>.<PROP>=<value>    sets a target property (the value may hold ";" and blanks are
//                            not allowed)
//   $<VAR>=<value>           defines a variable in the top directory
//   %<PROP>=<value>          sets a global property
// A declaration that cannot be read is a test failure.
class LinkProject
{
public:
  explicit LinkProject(const std::string& work);

  void Declare(const std::string& description);

  // The target of that name (imported ones included); a test failure and null when unknown.
  plTarget* Get(const std::string& name) const;
  // The directory of that name, created when new ("top" is the top directory).
  plMakefile* Directory(const std::string& name);

  // The final link entries of the target for the configuration (null: none).
  plComputeLinkDepends::EntryVector LinkEntries(const std::string& target,
                                                const char* config = nullptr);
  // The items of LinkEntries joined by blanks, "[shared]" after a shared-library dependency
  // and "[flag]" after a flag.
  std::string LinkOrder(const std::string& target, const char* config = nullptr);

  // Runs the build order of the whole project.  On success the direct dependencies of every
  // target that has some, one line per target in the order the analysis collected them:
  // "<name>: <dep>(link|util|both) ..." with the dependencies by name; on failure
  // "failed".
  std::string BuildOrder();

  // The target's link information for the configuration (owned by the target); null when
  // the computation failed.
  plComputeLinkInformation* LinkInformation(const std::string& target,
                                            const char* config = nullptr);
  // The values of its link-line items joined by blanks; "failed" when there is none.
  std::string LinkLine(const std::string& target, const char* config = nullptr);
  // The text with the work directory written "<w>".
  std::string Short(std::string text) const;

  TargetRun Run;

private:
  void DeclareOne(std::vector<std::string> const& words);
  void AddItems(plTarget* t, std::string const& arrow, std::vector<std::string> const& items);

  std::map<std::string, plTarget*> Targets;
  std::map<std::string, plMakefile*> Directories;
};

// What the function wrote to standard error.
std::string CaptureStderr(std::function<void()> const& f);

// A scratch directory with a fresh fake project for each test, and the messages it reports.
class LinkProjectTest : public CoreScratchDirTest
{
protected:
  explicit LinkProjectTest(const char* prefix)
    : CoreScratchDirTest(prefix)
  {
  }
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->Project.reset(new LinkProject(this->Work));
  }
  void TearDown() override
  {
    this->Project.reset();
    CoreScratchDirTest::TearDown();
  }

  MessageLog Log;
  std::unique_ptr<LinkProject> Project;
};

} // namespace plTesting

#endif
