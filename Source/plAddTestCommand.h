// plAddTestCommand: the script command `add_test`; it declares a test of the calling
// directory, a name and a command line that the test driver runs later.  Prototype owned by
// the command table; each call runs on a fresh clone.
#ifndef plAddTestCommand_h
#define plAddTestCommand_h

#include "plCommandBase.h"

// Keeps no parsing state in members: both forms collect their words in local variables and store
// the result in the makefile's tests and generators.
class plAddTestCommand : public plCommandBase<plAddTestCommand>
{
public:
  static constexpr const char* ClassName = "plAddTestCommand";
  // Chooses the form by comparing the first argument with NAME, so the older form cannot declare a
  // test of that name. The older form needs at least two arguments, a name and a program. On
  // failure it sets the error text and returns false; status is not used.
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "add_test"; }
  const char* GetTerseDocumentation() override
  {
    return "Add a test to the project with the specified arguments.";
  }
  const char* GetFullDocumentation() override
  {
    // The adjacent literals join into one string, so a line ends only at a written \n and the
    // space closing a piece keeps two words apart. The generator expressions described at the end
    // are not evaluated by this command, which stores the command words as given.
    return "  add_test(testname Exename arg1 arg2 ... )\n"
           "Adds a test called testname to the current directory: the test driver runs Exename "
           "with the given arguments, in the directory's build directory.  Exename may be an "
           "executable built by this project or any program of the system.  The directory's test "
           "manifest, which the test driver reads, is written only when enable_testing() was "
           "called in the directory.\n"
           "\n"
           "  add_test(NAME <name> [CONFIGURATIONS [Debug|Release|...]]\n"
           "           [WORKING_DIRECTORY dir]\n"
           "           COMMAND <command> [arg1 [arg2 ...]])\n"
           "Adds a test called <name>; the name may be used once per directory.  When <command> "
           "names an executable target of the project (created by add_executable), the location "
           "of the program built for the configuration being tested takes its place.  With "
           "CONFIGURATIONS the test runs only when testing one of the named configurations; "
           "WORKING_DIRECTORY sets the directory it runs in.  The keywords are recognised "
           "anywhere in the call.\n"
           "Arguments after COMMAND may use generator expressions: \"$<CONFIGURATION>\" (the "
           "configuration being tested), \"$<TARGET_FILE:tgt>\", \"$<TARGET_LINKER_FILE:tgt>\" "
           "and \"$<TARGET_SONAME_FILE:tgt>\" (the main file, the file used to link to it and "
           "the soname file of a target), with the variants \"$<TARGET_FILE_DIR:tgt>\", "
           "\"$<TARGET_FILE_NAME:tgt>\" and the like for the directory and the file name.";
  }

private:
  // Parses the keyword form. Expects the full argument list with NAME still at index 0, which it
  // skips unchecked. All checks come before the test is created, so a false return leaves no
  // half-made test.
  bool HandleNameMode(std::vector<std::string> const& args);
};

#endif
