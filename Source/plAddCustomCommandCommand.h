// plAddCustomCommandCommand: the script command `add_custom_command`; it records a custom build
// rule of the calling directory: commands that produce output files, or commands run before
// or after a target is built.  Prototype owned by the command table; each call runs on a
// fresh clone.
#ifndef plAddCustomCommandCommand_h
#define plAddCustomCommandCommand_h

#include "plCommandBase.h"

// Adds no fields of its own: what a call has parsed lives in locals of InitialPass, while the
// makefile and the error text are reached through the base. CheckOutputs reports through that same
// error text, so its caller only has to pass the false on.
class plAddCustomCommandCommand : public plCommandBase<plAddCustomCommandCommand>
{
public:
  // A literal that can be read without an object; it does not follow a rename of the class and
  // must be changed along with it.
  static constexpr const char* ClassName = "plAddCustomCommandCommand";
  // Gives true once the rule is recorded or extended, false after setting the error. Mistakes in
  // the arguments are found before the makefile changes. The status argument is not used.
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  // The word scripts call the command by; the usage lines in the full documentation spell it out
  // again and must agree with it.
  const char* GetName() override { return "add_custom_command"; }
  const char* GetTerseDocumentation() override
  {
    return "Add a custom build rule to the generated build system.";
  }
  // One string literal joined from adjacent pieces: nothing is put between them, so each piece
  // needs its own closing "\n" or space, or words run together.
  const char* GetFullDocumentation() override
  {
    // The usage lines show one order, but InitialPass accepts the keywords in any order; only the
    // words after each keyword belong to it. The order of the outputs does matter, since APPEND
    // finds its rule by the first. Beside the two forms described here, InitialPass also takes
    // TARGET with SOURCE and OUTPUTS. A change to the keywords there needs a matching change in
    // this text.
    return "The output form records commands that make output files:\n"
           "  add_custom_command(OUTPUT output1 [output2 ...]\n"
           "                     COMMAND command1 [ARGS] [args1...]\n"
           "                     [COMMAND command2 [ARGS] [args2...] ...]\n"
           "                     [MAIN_DEPENDENCY depend]\n"
           "                     [DEPENDS [depends...]]\n"
           "                     [IMPLICIT_DEPENDS <lang1> depend1 ...]\n"
           "                     [WORKING_DIRECTORY dir]\n"
           "                     [COMMENT comment] [VERBATIM] [APPEND])\n"
           "A target of the same directory that lists an output as a source runs the commands to "
           "make it.  Relative outputs lie in the current binary directory.  With APPEND the "
           "COMMAND and DEPENDS values are added to the rule that already makes the first "
           "output.  IMPLICIT_DEPENDS names pairs of a language and a file whose own "
           "dependencies (such as included headers) are scanned at build time.\n"
           "The target form adds commands to a step of a target of the same directory:\n"
           "  add_custom_command(TARGET target\n"
           "                     PRE_BUILD | PRE_LINK | POST_BUILD\n"
           "                     COMMAND command1 [ARGS] [args1...]\n"
           "                     [COMMAND command2 [ARGS] [args2...] ...]\n"
           "                     [WORKING_DIRECTORY dir]\n"
           "                     [COMMENT comment] [VERBATIM])\n"
           "PRE_BUILD and PRE_LINK commands run before the target's sources are built or linked, "
           "POST_BUILD commands (the default) after the target is built.\n"
           "With VERBATIM every argument of the commands is escaped for the build tool so that "
           "the invoked command receives it unchanged; without it the arguments are written in "
           "the older, platform-dependent way.  COMMENT is printed when the rule runs.  "
           "WORKING_DIRECTORY is where the commands run.\n"
           "When the first word of a COMMAND names an executable target of the project, the "
           "built location of that target takes its place.  Arguments may use the generator "
           "expressions \"$<CONFIGURATION>\" (the configuration being built), "
           "\"$<TARGET_FILE:tgt>\", \"$<TARGET_LINKER_FILE:tgt>\" and "
           "\"$<TARGET_SONAME_FILE:tgt>\" (the main file, the file used to link to it and the "
           "soname file of a target), with the variants \"$<TARGET_FILE_DIR:tgt>\" and "
           "\"$<TARGET_FILE_NAME:tgt>\" (and likewise for the others) for the directory and the "
           "file name.\n"
           "DEPENDS names files the command depends on.  A name of a target of the project "
           "creates a target-level dependency, so the target is built first; a file of the same "
           "directory produced by another custom command creates a file-level dependency, so "
           "that rule runs first.";
  }

  // Whether the outputs may be written; false after the error is set.
  bool CheckOutputs(const std::vector<std::string>& outputs);
};

#endif
