// plPruvoBZR: the update step's back-end for Bazaar branches.  It pulls from the branch that
// the info query names, reads the revisions between the old and the new revision number from
// the XML log, and finds local modifications from the short status.
#ifndef plPruvoBZR_h
#define plPruvoBZR_h

#include "Pruvo/plPruvoGlobalVC.h"

#include <string>

class plPruvoBZR : public plPruvoGlobalVC
{
public:
  plPruvoBZR(plPruvo* pruvo, std::ostream& log);

private:
  void NoteOldRevision() override;
  bool UpdateImpl() override;
  void NoteNewRevision() override;
  void LoadModifications() override;
  void LoadRevisions() override;

  // Runs the info and revision-number queries, sets URL; the revision number.
  std::string LoadInfo();

  // The branch location: the branch of a checkout, else the parent branch.
  std::string URL;

  class InfoParser;
  class RevnoParser;
  class UpdateParser;
  class StatusParser;
  class LogParser;
};

#endif
