// plKeptStampRecord: the stamps of kept custom outputs that a build tree has ever had, so that
// only a stamp new to the tree is written at generate (one missing since is a failed, an
// interrupted or a cleaned run).  Owned by the makefile generator for one generate step.
#ifndef plKeptStampRecord_h
#define plKeptStampRecord_h

#include <string>
#include <unordered_set>

class plKeptStampRecord
{
public:
  // The record of the build tree whose top directory is `home`.
  explicit plKeptStampRecord(std::string home);

  // Whether the tree has never had `stamp` (a path inside it); from now on it has.
  bool IsNew(std::string const& stamp);
  // Adds the stamps new to the tree to its record.
  void Save();

private:
  void Load();

  std::string Home;
  std::string File;
  std::unordered_set<std::string> Stamps;
  // The lines to append, one per new stamp.
  std::string Added;
};

#endif
