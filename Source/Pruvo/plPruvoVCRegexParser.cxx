#include "Pruvo/plPruvoVCRegexParser.h"

plPruvoVCRegexParser::plPruvoVCRegexParser(std::ostream& log, const char* prefix, const char* regex)
{
  this->SetLog(&log, prefix);
  this->Regex.compile(regex);
}

bool plPruvoVCRegexParser::ProcessLine()
{
  return !this->Regex.find(this->Line) || this->DoMatch();
}
