/*
 * Creates one new object for each built-in command and appends it to the caller's vector, leaving
 * the entries already there alone. The two functions share no class, so calling both yields every
 * command here once, while calling one twice yields duplicates. Each class needs its header above,
 * since both `new` and the conversion to plCommand* require the complete type.
 */
#include "plCommands.h"

#include "plBreakCommand.h"
#include "plConfigureFileCommand.h"
#include "plElseCommand.h"
#include "plElseIfCommand.h"
#include "plEndForEachCommand.h"
#include "plEndFunctionCommand.h"
#include "plEndIfCommand.h"
#include "plEndMacroCommand.h"
#include "plEndWhileCommand.h"
#include "plForEachCommand.h"
#include "plFunctionCommand.h"
#include "plGetPlonPropertyCommand.h"
#include "plIfCommand.h"
#include "plIncludeCommand.h"
#include "plListCommand.h"
#include "plMacroCommand.h"
#include "plMarkAsAdvancedCommand.h"
#include "plMathCommand.h"
#include "plMessageCommand.h"
#include "plOptionCommand.h"
#include "plPlonMinimumRequired.h"
#include "plPlonPolicyCommand.h"
#include "plReturnCommand.h"
#include "plSeparateArgumentsCommand.h"
#include "plSetCommand.h"
#include "plSiteNameCommand.h"
#include "plStringCommand.h"
#include "plUnsetCommand.h"
#include "plVariableWatchCommand.h"
#include "plWhileCommand.h"

// The vector holds plain pointers and does not delete them when it is cleared or destroyed. This
// table has the if, else and endif classes but not elseif, and foreach but not while; a caller
// that needs those must also call GetPredefinedCommands.
void GetBootstrapCommands(std::vector<plCommand*>& commands)
{
  commands.push_back(new plBreakCommand);
  commands.push_back(new plPlonMinimumRequired);
  commands.push_back(new plPlonPolicyCommand);
  commands.push_back(new plConfigureFileCommand);
  commands.push_back(new plElseCommand);
  commands.push_back(new plEndForEachCommand);
  commands.push_back(new plEndFunctionCommand);
  commands.push_back(new plEndIfCommand);
  commands.push_back(new plEndMacroCommand);
  commands.push_back(new plForEachCommand);
  commands.push_back(new plFunctionCommand);
  commands.push_back(new plGetPlonPropertyCommand);
  commands.push_back(new plIfCommand);
  commands.push_back(new plIncludeCommand);
  commands.push_back(new plListCommand);
  commands.push_back(new plMacroCommand);
  commands.push_back(new plMarkAsAdvancedCommand);
  commands.push_back(new plMathCommand);
  commands.push_back(new plMessageCommand);
  commands.push_back(new plOptionCommand);
  commands.push_back(new plReturnCommand);
  commands.push_back(new plSeparateArgumentsCommand);
  commands.push_back(new plSetCommand);
  commands.push_back(new plSiteNameCommand);
  commands.push_back(new plStringCommand);
  commands.push_back(new plUnsetCommand);
}

// Independent of the first table: nothing here checks that GetBootstrapCommands ran or what the
// vector already holds.
void GetPredefinedCommands(std::vector<plCommand*>& commands)
{
  commands.push_back(new plElseIfCommand);
  commands.push_back(new plEndWhileCommand);
  commands.push_back(new plVariableWatchCommand);
  commands.push_back(new plWhileCommand);
}
