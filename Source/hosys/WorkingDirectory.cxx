/*
 * Saves the current directory at construction and changes back to it in the destructor, handing a
 * failure to one handler shared by the whole process.
 */
#include "WorkingDirectory.h"

#include "SystemTools.h"

namespace plsys {

namespace {
WorkingDirectory::RestoreFailureHandler s_RestoreFailureHandler = nullptr;
}

WorkingDirectory::WorkingDirectory()
  : Original(SystemTools::GetCurrentWorkingDirectory())
{
}

WorkingDirectory::~WorkingDirectory()
{
  // A destructor gives no result, so a failure is reported only while a handler is set.
  if (SystemTools::ChangeDirectory(this->Original.c_str()) != 0 && s_RestoreFailureHandler) {
    s_RestoreFailureHandler(this->Original);
  }
}

int WorkingDirectory::Change(const std::string& dir)
{
  return SystemTools::ChangeDirectory(dir.c_str());
}

void WorkingDirectory::SetRestoreFailureHandler(RestoreFailureHandler handler)
{
  s_RestoreFailureHandler = handler;
}

} // namespace plsys
