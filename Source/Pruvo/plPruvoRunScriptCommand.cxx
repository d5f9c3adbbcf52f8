/*
 * Runs the named scripts one after the other, in this process or each in its own, and can put
 * their result into a variable. Without arguments it runs the current script again.
 */
#include "Pruvo/plPruvoRunScriptCommand.h"

#include "Pruvo/plPruvoScriptHandler.h"
#include "plMakefile.h"

const char* plPruvoRunScriptCommand::GetFullDocumentation()
{
  return "  pruvo_run_script([NEW_PROCESS] script_file_name script_file_name1 \n"
         "              script_file_name2 ... [RETURN_VALUE var])\n"
         "Runs a script or scripts much like if it was run from pruvo -S. If no argument is "
         "provided then the current script is run using the current settings of the "
         "variables. If NEW_PROCESS is specified then each script will be run in a separate "
         "process. If RETURN_VALUE is specified the return value of the last script run will "
         "be put into var.";
}

bool plPruvoRunScriptCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->ScriptHandler->RunCurrentScript();
    return true;
  }
  bool inProcess = args[0] != "NEW_PROCESS";
  size_t start = inProcess ? 0 : 1;
  const std::string* resultVariable = nullptr;
  // This first pass lets RETURN_VALUE stand before, between or after the scripts; if it is given
  // twice, the last one counts.
  for (size_t i = start; i < args.size(); ++i) {
    if (args[i] == "RETURN_VALUE" && i + 1 < args.size()) {
      resultVariable = &args[++i];
    }
  }
  for (size_t i = start; i < args.size(); ++i) {
    if (args[i] == "RETURN_VALUE") {
      // Steps over the variable's name as well.
      ++i;
      continue;
    }
    int result = 0;
    plPruvoScriptHandler::RunScript(this->TestDriver, args[i].c_str(), inProcess, &result);
    // Every script overwrites the variable, so the last result is the one that stays.
    if (resultVariable) {
      this->Makefile->AddDefinition(*resultVariable, std::to_string(result).c_str());
    }
  }
  return true;
}
