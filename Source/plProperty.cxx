/*
 * Stores a text value with a flag beside it, so that a value set to empty text differs from one
 * never set.
 */
#include "plProperty.h"

void plProperty::Set(const char* name, const char* value)
{
  this->Name = name;
  this->Value = value;
  this->ValueHasBeenSet = true;
}

void plProperty::Append(const char* name, const char* value)
{
  this->Name = name;
  // With "a" held, appending "b" gives "a;b". The value must not be null, as it is read here.
  if (!this->Value.empty() && *value) {
    this->Value += ";";
  }
  this->Value += value;
  this->ValueHasBeenSet = true;
}

const char* plProperty::GetValue() const
{
  if (this->ValueHasBeenSet) {
    return this->Value.c_str();
  }
  return nullptr;
}
