/*
 * Passes the named libraries to the makefile in the order given. A debug or optimized keyword
 * applies to just the next argument, which is taken as a library even if it is itself such a
 * keyword.
 */
#include "plLinkLibrariesCommand.h"

#include "plMakefile.h"
#include "plTarget.h"

bool plLinkLibrariesCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  // "general" is no keyword here: it is linked as a library of that name.
  for (std::vector<std::string>::const_iterator i = args.begin(); i != args.end(); ++i) {
    if (*i == "debug" || *i == "optimized") {
      plTarget::LinkLibraryType const llt = *i == "debug" ? plTarget::DEBUG : plTarget::OPTIMIZED;
      if (i + 1 == args.end()) {
        this->SetError("The \"" + *i + "\" argument must be followed by a library");
        return false;
      }
      ++i;
      this->Makefile->AddLinkLibrary(i->c_str(), llt);
    } else {
      this->Makefile->AddLinkLibrary(i->c_str());
    }
  }
  return true;
}
