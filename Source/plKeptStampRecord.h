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
  // Writes the record anew when the tree has new stamps, as the other build files are written.
  void Save();

private:
  // Adds the stamps of the record on disk to those known.
  void Load();

  std::string Home;
  std::string File;
  std::unordered_set<std::string> Stamps;
  bool HasNew = false;
};

#endif
