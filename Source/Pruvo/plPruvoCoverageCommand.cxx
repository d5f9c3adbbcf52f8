/*
 * Parses the arguments of the script command pruvo_coverage and prepares the coverage handler. The
 * LABELS keyword switches the parser's state, the values after it gather in a set, and
 * InitializeHandler hands that set to the handler. Other arguments go to the base class.
 */
#include "Pruvo/plPruvoCoverageCommand.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoCoverageHandler.h"

plPruvoCoverageCommand::plPruvoCoverageCommand() = default;

const char* plPruvoCoverageCommand::GetFullDocumentation()
{
  return "  pruvo_coverage([BUILD build_dir] [RETURN_VALUE res] [APPEND]\n"
         "                 [LABELS label1 [label2 [...]]])\n"
         "Perform the coverage of the given build directory and stores results in "
         "Coverage.xml. The second argument is a variable that will hold value.\n"
         "The LABELS option filters the coverage report to include only source files labeled "
         "with at least one of the labels specified.\n"
         "The APPEND option marks results for append to those previously submitted to a "
         "dashboard server since the last pruvo_start.  Append semantics are defined by the "
         "dashboard server in use.";
}

bool plPruvoCoverageCommand::CheckArgumentKeyword(std::string const& arg)
{
  if (arg == "LABELS") {
    this->ArgumentState = ArgumentLabels;
    this->LabelsGiven = true;
    return true;
  }
  return this->plPruvoHandlerCommand::CheckArgumentKeyword(arg);
}

bool plPruvoCoverageCommand::CheckArgumentValue(std::string const& arg)
{
  // Holds as long as the state set by the LABELS keyword lasts; a label given twice is kept once.
  if (this->ArgumentState == ArgumentLabels) {
    this->LabelSet.insert(arg);
    return true;
  }
  return this->plPruvoHandlerCommand::CheckArgumentValue(arg);
}

plPruvoGenericHandler* plPruvoCoverageCommand::InitializeHandler()
{
  this->TestDriver->SetPruvoConfigurationFromPlonVariable(
    this->Makefile, "CoverageCommand", "PRUVO_COVERAGE_COMMAND");
  // This command's message names the test handler.
  plPruvoGenericHandler* handler = this->GetStepHandler("coverage", "test");
  if (!handler) {
    return nullptr;
  }
  // Tests the keyword, not the set, so LABELS without names still passes on an empty set. The cast
  // relies on the handler under "coverage" being a plPruvoCoverageHandler.
  if (this->LabelsGiven) {
    static_cast<plPruvoCoverageHandler*>(handler)->SetLabelFilter(this->LabelSet);
  }
  return handler;
}
