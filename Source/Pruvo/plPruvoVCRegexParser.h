// plPruvoVCRegexParser: the base of the update step's line parsers that read one kind of line
// by one pattern (revision queries, status columns).  Every line is echoed into the update log;
// a line the pattern matches goes to DoMatch, which reads the groups from Regex.
#ifndef plPruvoVCRegexParser_h
#define plPruvoVCRegexParser_h

#include "Pruvo/plProcessTools.h"
#include "hosys/RegularExpression.h"

#include <iosfwd>

class plPruvoVCRegexParser : public plProcessTools::LineParser
{
public:
  plPruvoVCRegexParser(std::ostream& log, const char* prefix, const char* regex);

protected:
  // Called for each line that matches; false stops reading this stream.
  virtual bool DoMatch() = 0;
  bool ProcessLine() override;

  plsys::RegularExpression Regex;
};

#endif
