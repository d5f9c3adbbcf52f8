/*
 * Supplies the help text of pruvo_memcheck and prepares the handler that does its work. The memory
 * checker settings travel from script variables into the configuration of the test driver, not
 * into the handler itself. The handler looks them up there by key when it chooses its tester, so
 * the keys written here must match the ones it reads.
 */
#include "Pruvo/plPruvoMemCheckCommand.h"

#include "Pruvo/plPruvo.h"

const char* plPruvoMemCheckCommand::GetFullDocumentation()
{
  return "  pruvo_memcheck([BUILD build_dir] [RETURN_VALUE res] [APPEND]\n"
         "             [START start number] [END end number]\n"
         "             [STRIDE stride number] [EXCLUDE exclude regex ]\n"
         "             [INCLUDE include regex] \n"
         "             [EXCLUDE_LABEL exclude regex] \n"
         "             [INCLUDE_LABEL label regex] \n"
         "             [PARALLEL_LEVEL level] )\n"
         "Tests the given build directory and stores results in MemCheck.xml. The second "
         "argument is a variable that will hold value. Optionally, the testing can be "
         "performed in a set of tests. START defines the starting test number, END the ending "
         "test number, STRIDE the number of tests to skip between each test, INCLUDE a regular "
         "expression for tests to run, EXCLUDE a regular expression for tests not to run. "
         "EXCLUDE_LABEL and INCLUDE_LABEL are regular expressions for tests to be excluded or "
         "included by the test property LABEL. PARALLEL_LEVEL should be set to a positive "
         "number representing the number of tests to be run in parallel.\n"
         "The APPEND option marks results for append to those previously submitted to a "
         "dashboard server since the last pruvo_start.  Append semantics are defined by the "
         "dashboard server in use.";
}

plPruvoGenericHandler* plPruvoMemCheckCommand::InitializeActualHandler()
{
  plPruvoGenericHandler* handler = this->TestDriver->GetInitializedHandler("memcheck");
  // Each call ties a configuration key to the script variable that feeds it.
  // plPruvoMemCheckHandler::InitializeMemoryChecking reads these three keys: the command must name
  // an existing file, the options are split into words, and the suppression file is used for
  // Valgrind alone. A key renamed on one side would leave the script's setting unread.
  this->TestDriver->SetPruvoConfigurationFromPlonVariable(
    this->Makefile, "MemoryCheckCommand", "PRUVO_MEMORYCHECK_COMMAND");
  this->TestDriver->SetPruvoConfigurationFromPlonVariable(
    this->Makefile, "MemoryCheckCommandOptions", "PRUVO_MEMORYCHECK_COMMAND_OPTIONS");
  this->TestDriver->SetPruvoConfigurationFromPlonVariable(
    this->Makefile, "MemoryCheckSuppressionFile", "PRUVO_MEMORYCHECK_SUPPRESSIONS_FILE");
  return handler;
}
