// plBuildProgress: the progress count of a running build, kept as files in the progress
// directory of the build tree ("Progress" below the directory the makefiles name): a count
// file that a start writes and one file per reported mark.  Static operations only, called by
// the tool-mode commands of the generated makefiles; nothing is kept between calls.
#ifndef plBuildProgress_h
#define plBuildProgress_h

#include <string>
#include <vector>

class plBuildProgress
{
public:
  // Starts counting anew with the count that `count` holds: a file holding a number, or else
  // the number itself; a count of 0 only ends the counting.
  static void Start(std::string const& directory, std::string const& count);
  // Records each mark and prints the share of recorded marks in the count ("[ 50%] ", no line
  // feed, so that the message of the step continues the line); does nothing while no count is
  // set.
  static void Report(std::string const& directory, std::vector<std::string> const& marks);
};

#endif
