// plVariableWatch: the callbacks registered per variable name, told of every access to it.
// The driver owns the one table of a run; client data stay owned by whoever registered them.
#ifndef plVariableWatch_h
#define plVariableWatch_h

#include <bitset>
#include <cstddef>
#include <string>
#include <unordered_map>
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

  // Whether some watched name ends in this byte and has this length (63 stands for any
  // longer one): most accesses are of names no watch can have, and this tells them apart
  // without hashing the name.  Names are only ever added, so it never misses a watch.
  bool MayBeWatched(const std::string& variable) const
  {
    std::size_t const n = variable.size();
    return this->Lengths.test(n < 63 ? n : 63) &&
      (n == 0 || this->LastBytes.test(static_cast<unsigned char>(variable.back())));
  }

private:
  struct Pair
  {
    WatchMethod Method;
    void* ClientData;
  };
  using VectorOfPairs = std::vector<Pair>;
  // Every variable access asks for the watches of its name: hashed.
  using StringToVectorOfPairs = std::unordered_map<std::string, VectorOfPairs>;

  StringToVectorOfPairs WatchMap;
  std::bitset<256> LastBytes;
  std::bitset<64> Lengths;
};

#endif
