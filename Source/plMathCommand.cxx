#include "plMathCommand.h"

#include "plExprParserHelper.h"
#include "plMakefile.h"

#include <string>

const char* plMathCommand::GetFullDocumentation()
{
  return "  math(EXPR <output variable> <math expression>)\n"
         "EXPR evaluates the expression on 32-bit signed integers and stores the result in "
         "the variable.  The expression is made of decimal numbers, parentheses and the "
         "operators + - * / % | & ^ << >>, as in C.  For example\n"
         "  math(EXPR value \"5 * ( 10 + 13 )\")\n"
         "sets value to 115.  Division or remainder by zero is an error of the expression, and so "
         "is a number larger than 2147483647; results of the operators wrap around at 32 "
         "bits.";
}

bool plMathCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("must be called with at least one argument.");
    return false;
  }
  const std::string& subCommand = args[0];
  if (subCommand == "EXPR") {
    return this->HandleExprCommand(args);
  }
  this->SetError("does not recognize sub-command " + subCommand);
  return false;
}

bool plMathCommand::HandleExprCommand(std::vector<std::string> const& args)
{
  if (args.size() != 3) {
    this->SetError("EXPR called with incorrect arguments.");
    return false;
  }
  const std::string& outputVariable = args[1];
  const std::string& expression = args[2];

  plExprParserHelper helper;
  if (!helper.ParseString(expression.c_str(), 0)) {
    std::string e = "cannot parse the expression: \"" + expression + "\": ";
    e += helper.GetError();
    this->SetError(e);
    return false;
  }
  this->Makefile->AddDefinition(outputVariable, std::to_string(helper.GetResult()).c_str());
  return true;
}
