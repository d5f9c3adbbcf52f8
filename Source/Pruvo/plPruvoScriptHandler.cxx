#include "Pruvo/plPruvoScriptHandler.h"

#include <cstring>

plPruvoScriptHandler::plPruvoScriptHandler() = default;

bool plPruvoScriptHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoScriptHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

int plPruvoScriptHandler::ProcessHandler()
{
  return 0;
}

void plPruvoScriptHandler::Initialize()
{
  this->plPruvoGenericHandler::Initialize();
  this->ScriptQueue.clear();
  this->ScriptInProcess.clear();
}

void plPruvoScriptHandler::AddConfigurationScript(const char* script, bool inProcess)
{
  this->ScriptQueue.emplace_back(script);
  this->ScriptInProcess.push_back(inProcess);
}

double plPruvoScriptHandler::GetRemainingTimeAllowed()
{
  return 10000000;
}
