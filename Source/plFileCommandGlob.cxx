// file(GLOB) and file(GLOB_RECURSE): the entries that match wildcard expressions.
#include "plFileCommand.h"

#include "plMakefile.h"
#include "plPolicies.h"

#include "hosys/Glob.h"
#include "hosys/SystemTools.h"

#include <string>
#include <vector>

// Walks the arguments after the variable name once, letting option words adjust one shared matcher
// before each expression is searched, and joins the matches into a semicolon-separated list. A
// setting made on that matcher stays in force for the later expressions of the call. The policy
// supplies the default for following links in a recursive search, but is judged only after the
// searches, since its warning depends on whether links were followed. The variable is set last, so
// an error leaves it untouched.
bool plFileCommand::HandleGlobCommand(std::vector<std::string> const& args, bool recurse)
{
  std::string const& variable = args[1];
  plsys::Glob g;
  g.SetRecursive(recurse);
  plPolicies::PolicyStatus const status = this->Makefile->GetPolicyStatus(plPolicies::PLP0009);
  if (recurse) {
    g.SetFollowSymlinks(status != plPolicies::NEW);
  }

  std::string output;
  bool first = true;
  bool explicitFollowSymlinks = false;
  std::string const sourceDir = this->Makefile->GetStartDirectory();
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (recurse && args[i] == "FOLLOW_SYMLINKS") {
      explicitFollowSymlinks = true;
      g.SetFollowSymlinks(true);
      if (++i == args.size()) {
        this->SetError("GLOB_RECURSE requires a glob expression after FOLLOW_SYMLINKS");
        return false;
      }
    }
    // Tested after FOLLOW_SYMLINKS has stepped on, so one turn can take FOLLOW_SYMLINKS, RELATIVE,
    // its directory and the expression, in that order.
    if (args[i] == "RELATIVE") {
      if (++i == args.size()) {
        this->SetError("GLOB requires a directory after the RELATIVE tag");
        return false;
      }
      g.SetRelative(args[i].c_str());
      if (++i == args.size()) {
        this->SetError("GLOB requires a glob expression after the directory");
        return false;
      }
    }
    std::string expr = args[i];
    if (!plsys::SystemTools::FileIsFullPath(expr.c_str()) && !sourceDir.empty()) {
      expr = sourceDir + "/" + expr;
    }
    g.FindFiles(expr);
    for (std::string const& file : g.GetFiles()) {
      if (!first) {
        output += ";";
      }
      output += file;
      first = false;
    }
  }

  // An explicit FOLLOW_SYMLINKS settles the choice, so the policy is not consulted and even a
  // required one raises no error.
  if (recurse && !explicitFollowSymlinks) {
    switch (status) {
      case plPolicies::NEW:
        break;
      case plPolicies::OLD:
      case plPolicies::WARN:
        if (g.GetSymlinksFollowed() != 0) {
          this->Makefile->IssueMessage(
            plon::AUTHOR_WARNING,
            this->Makefile->GetPolicies()->GetPolicyWarning(plPolicies::PLP0009));
        }
        break;
      case plPolicies::REQUIRED_IF_USED:
      case plPolicies::REQUIRED_ALWAYS:
        this->SetError("policy PLP0009 error");
        this->Makefile->IssueMessage(
          plon::FATAL_ERROR,
          this->Makefile->GetPolicies()->GetRequiredPolicyError(plPolicies::PLP0009));
        return false;
    }
  }
  this->Makefile->AddDefinition(variable, output.c_str());
  return true;
}
