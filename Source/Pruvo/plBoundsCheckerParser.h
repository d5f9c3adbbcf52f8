// plBoundsCheckerParser: reads the bounds checker's XML report of one test into the defect
// types it names and a readable description of every element.  Created by the memory-check
// step for one test's output; does not own the driver.
#ifndef plBoundsCheckerParser_h
#define plBoundsCheckerParser_h

#include "plXMLParser.h"

#include <string>
#include <vector>

class plPruvo;

class plBoundsCheckerParser : public plXMLParser
{
public:
  explicit plBoundsCheckerParser(plPruvo* driver)
    : Driver(driver)
  {
  }

  // The defect type of each error found, in document order.
  const std::vector<int>& GetErrors() const { return this->Errors; }
  const std::string& GetLog() const { return this->Log; }

protected:
  void StartElement(const char* name, const char** atts) override;
  void EndElement(const char*) override {}
  void CharacterDataHandler(const char*, int) override {}

private:
  void ParseError(const char** atts);
  static const char* GetAttribute(const char* name, const char** atts);

  plPruvo* Driver;
  std::vector<int> Errors;
  std::string Log;
};

#endif
