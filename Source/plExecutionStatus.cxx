/*
 * Answers type checks by name for the status object, deferring other names to plObject.
 */
#include "plExecutionStatus.h"

#include <cstring>

plExecutionStatus::~plExecutionStatus() = default;

bool plExecutionStatus::IsA(const char* type)
{
  if (type && std::strcmp(type, "plExecutionStatus") == 0) {
    return true;
  }
  return this->plObject::IsA(type);
}
