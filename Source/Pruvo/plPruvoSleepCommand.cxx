#include "Pruvo/plPruvoSleepCommand.h"

#include "Pruvo/plPruvoScriptHandler.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

const char* plPruvoSleepCommand::GetFullDocumentation()
{
  return "  pruvo_sleep(<seconds>)\n"
         "Sleep for given number of seconds.\n"
         "  pruvo_sleep(<time1> <duration> <time2>)\n"
         "Sleep for t=(time1 + duration - time2) seconds if t > 0.";
}

bool plPruvoSleepCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() != 1 && args.size() != 3) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  // The times are unsigned: a negative one would mean a sleep of many years.
  std::uint32_t values[3] = { 0, 0, 0 };
  for (size_t i = 0; i < args.size(); ++i) {
    long long value = std::strtoll(args[i].c_str(), nullptr, 10);
    if (value < 0) {
      this->SetError("called with a negative number: " + args[i]);
      return false;
    }
    values[i] = static_cast<std::uint32_t>(value);
  }
  std::uint32_t seconds = values[0];
  if (args.size() == 3) {
    std::uint32_t until = values[0] + values[1];
    if (until <= values[2]) {
      return true;
    }
    seconds = until - values[2];
  }
  plPruvoScriptHandler::SleepInSeconds(seconds);
  this->ScriptHandler->UpdateElapsedTime();
  return true;
}
