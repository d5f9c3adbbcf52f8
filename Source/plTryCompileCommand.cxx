/*
 * Supplies the help text of try_compile and runs the command. The work is done by the inherited
 * TryCompileCode, shared with try_run; this code checks the number of words first and clears the
 * scratch files afterwards. The answer reaches the script through its result variable, not through
 * the value InitialPass returns.
 */
#include "plTryCompileCommand.h"

#include "plMakefile.h"
#include "plon.h"

// The adjacent literals form one string with nothing put between them, so each piece must carry
// its own trailing blank or "\n"; drop one and two words run together. The indented lines are the
// signatures and example code. The string has static storage, so callers must not free it.
const char* plTryCompileCommand::GetFullDocumentation()
{
  return "  try_compile(RESULT_VAR <bindir> <srcdir>\n"
         "              <projectName> [targetName] [PLON_FLAGS flags...]\n"
         "              [OUTPUT_VARIABLE <var>])\n"
         "Try building a project.  In this form, srcdir should contain a complete project "
         "with a PlonLists.txt file and all sources.  The bindir and srcdir will not be "
         "deleted after this command is run.  Specify targetName to build a specific target "
         "instead of the 'all' or 'ALL_BUILD' target.\n"
         "  try_compile(RESULT_VAR <bindir> <srcfile>\n"
         "              [PLON_FLAGS flags...]\n"
         "              [COMPILE_DEFINITIONS flags...]\n"
         "              [OUTPUT_VARIABLE <var>]\n"
         "              [COPY_FILE <fileName>])\n"
         "Try building a source file into an executable.  In this form the user need only "
         "supply a source file that defines a 'main'.  Plon will create a PlonLists.txt file "
         "to build the source as an executable.  Specify COPY_FILE to get a copy of the linked "
         "executable at the given fileName.\n"
         "In this version all files in bindir/PlonFiles/PlonTmp will be cleaned automatically. "
         "For debugging, --debug-trycompile can be passed to plon to avoid this clean.  "
         "However, multiple sequential try_compile operations reuse this single output "
         "directory.  If you use --debug-trycompile, you can only debug one try_compile call "
         "at a time.  The recommended procedure is to configure with plon all the way "
         "through once, then delete the cache entry associated with the try_compile call of "
         "interest, and then re-run plon again with --debug-trycompile.\n"
         "Some extra flags that can be included are,  INCLUDE_DIRECTORIES, LINK_DIRECTORIES, "
         "and LINK_LIBRARIES.  COMPILE_DEFINITIONS are -Ddefinition that will be passed to "
         "the compile line.\n"
         "The srcfile signature also accepts a generated project file of this form:\n"
         "  add_definitions( <expanded COMPILE_DEFINITIONS from caller> )\n"
         "  include_directories(${INCLUDE_DIRECTORIES})\n"
         "  link_directories(${LINK_DIRECTORIES})\n"
         "  add_executable(plTryCompileExec sources)\n"
         "  target_link_libraries(plTryCompileExec ${LINK_LIBRARIES})\n"
         "In both versions of the command, if OUTPUT_VARIABLE is specified, then the output "
         "from the build process is stored in the given variable.  The success or failure of "
         "the try_compile, i.e. TRUE or FALSE respectively, is returned in RESULT_VAR.  "
         "RESULT_VAR is a cache entry, except when the test project cannot be configured "
         "(its language's compiler missing or not working) or built (no make program): then "
         "it is a plain variable FALSE and nothing is cached, so that the next configure "
         "tries again.  The cache entry is removed again at the end of a configure in which "
         "an enabled language had no working compiler, also when the test project could not "
         "be set up and a script cached a value of its own under the name, as are the results "
         "of every try_compile and try_run of that configure and the INTERNAL entries its "
         "scripts created or changed: a check may rest on another that could not run.  "
         "PLON_FLAGS can be used to pass -DVAR:TYPE=VALUE flags to the plon that is run "
         "during the build.  Set variable PLON_TRY_COMPILE_CONFIGURATION to choose a build "
         "configuration.";
}

// Both forms need at least three words: the result variable, the binary directory, and a source
// directory or file. With fewer it returns false before anything is built.
bool plTryCompileCommand::InitialPass(std::vector<std::string> const& argv, plExecutionStatus&)
{
  if (argv.size() < 3) {
    return false;
  }
  // The returned status is dropped on purpose of the command's contract: a project that does not
  // build is a valid answer for the script, not a misuse of the command, so InitialPass still
  // returns true.
  this->TryCompileCode(argv);
  // The scratch tree keeps its files only for someone debugging a test build.
  if (this->SourceFileForm && !this->Makefile->GetPlonInstance()->GetDebugTryCompile()) {
    // Runs after the build because SourceFileForm and BuildDirectory describe the call just made.
    // In the project form the directory is the caller's and is kept, as the help text promises. In
    // the source form successive calls share one scratch directory, so files left there would meet
    // the next test's.
    this->CleanupFiles(this->BuildDirectory.c_str());
  }
  return true;
}
