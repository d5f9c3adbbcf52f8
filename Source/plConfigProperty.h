// plConfigProperty: the lookup of a property that may be set for one configuration, NAME_<CONFIG>
// (the configuration in upper case) before NAME.  Directories and targets look their features up
// this way; each caller decides where to look next when neither is set.
#ifndef plConfigProperty_h
#define plConfigProperty_h

#include <string>

class plConfigProperty
{
public:
  // NAME_<CONFIG>.
  static std::string Name(const char* name, const char* config);

  // The value of NAME_<CONFIG> (for a named configuration) or else of NAME; null when the object
  // has neither.
  template<typename Object>
  static const char* Get(Object* object, const char* name, const char* config)
  {
    if (config && *config) {
      if (const char* value = object->GetProperty(Name(name, config).c_str())) {
        return value;
      }
    }
    return object->GetProperty(name);
  }
};

#endif
