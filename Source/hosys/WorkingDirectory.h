// plsys::WorkingDirectory: remembers the working directory and changes back to it however the
// scope that holds it is left.  A failed change back goes to the handler the program installs,
// so that it is reported instead of leaving later relative paths pointing elsewhere.
#ifndef plsys_WorkingDirectory_h
#define plsys_WorkingDirectory_h

#include <string>

namespace plsys {

class WorkingDirectory
{
public:
  // Told the directory that could not be changed back to; errno holds the reason.
  using RestoreFailureHandler = void (*)(const std::string& dir);

  // Remembers the current working directory.
  WorkingDirectory();
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  // Changes to `dir`; the result of chdir (0 on success).
  int Change(const std::string& dir);
  // The directory it changes back to.
  const std::string& GetOriginal() const { return this->Original; }

  static void SetRestoreFailureHandler(RestoreFailureHandler handler);

private:
  std::string Original;
};

} // namespace plsys

#endif
