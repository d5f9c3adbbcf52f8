/*
 * Joins a property name and an upper-cased configuration: "OUT", "Debug" gives "OUT_DEBUG".
 */
#include "plConfigProperty.h"

#include "hosys/SystemTools.h"

std::string plConfigProperty::Name(const char* name, const char* config)
{
  std::string result = name;
  result += "_";
  result += plsys::SystemTools::UpperCase(config);
  return result;
}
