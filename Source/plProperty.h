// plProperty: one named text value attached to a build object, and the scopes that
// properties belong to. Held by value in the plPropertyMap of its object.
#ifndef plProperty_h
#define plProperty_h

#include <string>

class plProperty
{
public:
  // A fixed underlying type keeps out-of-range scope numbers well defined.
  enum ScopeType : int
  {
    TARGET,
    SOURCE_FILE,
    DIRECTORY,
    GLOBAL,
    CACHE,
    TEST,
    VARIABLE,
    CACHED_VARIABLE
  };

  void Set(const char* name, const char* value);
  // Adds the value as a ";"-list item; no separator around an empty side.
  void Append(const char* name, const char* value);

  // The value, or null while it was never set.
  const char* GetValue() const;

  const std::string& GetName() const { return this->Name; }

private:
  std::string Name;
  std::string Value;
  bool ValueHasBeenSet = false;
};

#endif
