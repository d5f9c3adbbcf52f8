// plVariableWatch: the callbacks registered per variable name, told of every access to it.
// The driver owns the one table of a run; client data stay owned by whoever registered them.
#ifndef plVariableWatch_h
#define plVariableWatch_h

#include "hosys/String.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class plMakefile;

class plVariableWatch
{
public:
  typedef void (*WatchMethod)(const std::string& variable,
                              int accessType,
                              void* clientData,
                              const char* newValue,
                              const plMakefile* mf);

  // The codes of the accesses that the directory interpreter reports.
  enum AccessKind
  {
    VARIABLE_READ_ACCESS = 0,
    UNKNOWN_VARIABLE_READ_ACCESS,
    UNKNOWN_VARIABLE_DEFINED_ACCESS,
    ALLOWED_UNKNOWN_VARIABLE_READ_ACCESS,
    VARIABLE_MODIFIED_ACCESS,
    VARIABLE_REMOVED_ACCESS,
    NO_ACCESS
  };

  plVariableWatch();
  ~plVariableWatch();

  // A callback already registered for the variable keeps its place and takes the new data.
  void AddWatch(const std::string& variable, WatchMethod method, void* clientData);
  void RemoveWatch(const std::string& variable, WatchMethod method);
  // Removes the registration only while it still carries `clientData`, so an object that was
  // replaced as a watch's client data cannot take its successor's watch away.
  void RemoveWatch(const std::string& variable, WatchMethod method, void* clientData);

  // Calls the variable's callbacks in registration order.  A callback may add or remove
  // watches meanwhile: those added run from the next report on, those removed are not called
  // again (their client data may already be gone).
  void VariableAccessed(const std::string& variable,
                        int accessType,
                        const char* newValue,
                        const plMakefile* mf) const;

  static const char* GetAccessAsString(int accessType);

private:
  struct Pair
  {
    WatchMethod Method;
    void* ClientData;
  };
  using VectorOfPairs = std::vector<Pair>;
  // Names compare bytewise; the transparent form looks a name up without copying it.
  struct NameLess
  {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a < b; }
  };
  using StringToVectorOfPairs = std::map<plsys::String, VectorOfPairs, NameLess>;

  StringToVectorOfPairs WatchMap;
};

#endif
