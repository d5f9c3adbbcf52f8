// plPruvoUpdateHandler: the update step of a dashboard run.  It picks the version-control tool
// of the source tree, lets that tool's back-end update the tree and report what changed, and
// writes "Update.xml" around the report.  Owned by the plPruvo that registers it as "update".
#ifndef plPruvoUpdateHandler_h
#define plPruvoUpdateHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

#include <iosfwd>
#include <memory>
#include <string>

class plPruvoVC;

class plPruvoUpdateHandler : public plPruvoGenericHandler
{
public:
  // Values of UpdateType.
  enum
  {
    e_UNKNOWN = 0,
    e_CVS,
    e_SVN,
    e_BZR,
    e_GIT,
    e_HG,
    e_LAST
  };

  plPruvoUpdateHandler();
  const char* GetNameOfClass() override { return "plPruvoUpdateHandler"; }
  bool IsA(const char* type) override;
  // The number of updated files, -1 when the step could not run or the update failed.
  int ProcessHandler() override;
  void Initialize() override;

  // The type whose working-copy marker lies in dir.
  int DetectVCS(const char* dir);
  // The type named by the type text or, without one, by the command.
  int DetermineType(const char* cmd, const char* type);
  bool SelectVCS();

private:
  // The back-end of an update type, writing its log to log.
  std::unique_ptr<plPruvoVC> NewBackEnd(int type, std::ostream& log);
  // The head of "Update.xml", up to the back-end's report.
  void WriteXMLHeader(std::ostream& os,
                      const plPruvoVC& vc,
                      const std::string& startTime,
                      unsigned int startSeconds);
  // Prints the counts of the files found; the number of modified and conflicting ones.
  int ReportCounts(const plPruvoVC& vc);

  std::string UpdateCommand;
  int UpdateType = e_CVS;
};

#endif
