/*
 * Stores one test property in the variable named by the third argument; further arguments are
 * ignored, and the fallback is plain NOTFOUND, without the variable's name.
 */
#include "plGetTestPropertyCommand.h"

#include "plMakefile.h"
#include "plTest.h"

bool plGetTestPropertyCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 3) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const char* value = nullptr;
  if (plTest* test = this->Makefile->GetTest(args[0].c_str())) {
    value = test->GetProperty(args[1].c_str());
  }
  this->Makefile->AddDefinition(args[2], value ? value : "NOTFOUND");
  return true;
}
