// plCreateTestSourceList: the script command `create_test_sourcelist`; it writes a test driver
// source, one program that runs any of the listed tests by name, from the modules' template,
// and stores the sources to build it from in a variable.  Prototype owned by the command
// table; each call runs on a fresh clone.
#ifndef plCreateTestSourceList_h
#define plCreateTestSourceList_h

#include "plCommandBase.h"

class plCreateTestSourceList : public plCommandBase<plCreateTestSourceList>
{
public:
  static constexpr const char* ClassName = "plCreateTestSourceList";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "create_test_sourcelist"; }
  const char* GetTerseDocumentation() override
  {
    return "Create a test driver and source list for building test programs.";
  }
  const char* GetFullDocumentation() override
  {
    return "  create_test_sourcelist(sourceListName driverName\n"
           "                         test1 test2 test3\n"
           "                         EXTRA_INCLUDE include.h\n"
           "                         FUNCTION function)\n"
           "Writes the source driverName into the current binary directory: a program whose "
           "first argument names the test to run (without one it lists the tests and asks "
           "for a number).  Each test source provides a function named after the file, its "
           "directory and name without the last extension, with every character that "
           "cannot stand in a C name made \"_\" (and \"_\" put before a leading digit), "
           "taking (int, char*[]) and returning the program's status.  sourceListName "
           "receives the driver and the tests, the sources of the test program.  "
           "EXTRA_INCLUDE names a header the driver includes, FUNCTION a function the driver "
           "calls with the addresses of its argc and argv before the test runs.  The "
           "variables PLON_TESTDRIVER_BEFORE_TESTMAIN and PLON_TESTDRIVER_AFTER_TESTMAIN "
           "hold code placed before and after the call of the test, which stores its "
           "result in the int variable result.";
  }
};

#endif
