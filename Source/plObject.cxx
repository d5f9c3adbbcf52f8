#include "plObject.h"

#include <cstring>

plObject::~plObject() = default;

bool plObject::IsA(const char* type)
{
  return type && std::strcmp(type, "plObject") == 0;
}
