// plCacheManager: the persistent settings of a build tree ("PlonCache.txt"): named entries with
// a value, a type and properties, kept in name order.  Each plon driver object owns one manager
// (created in its constructor, destroyed with it); entries are owned by the manager.
#ifndef plCacheManager_h
#define plCacheManager_h

#include "plPropertyMap.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

class plMakefile;
class plon;

class plCacheManager
{
public:
  enum CacheEntryType
  {
    BOOL = 0,
    PATH,
    FILEPATH,
    STRING,
    INTERNAL,
    STATIC,
    UNINITIALIZED
  };

  explicit plCacheManager(plon* owner);
  ~plCacheManager();
  plCacheManager(const plCacheManager&) = delete;
  plCacheManager& operator=(const plCacheManager&) = delete;

  // One entry.  "TYPE" and "VALUE" are views of Type and Value, not stored properties.
  class CacheEntry
  {
  public:
    std::string Value;
    CacheEntryType Type = UNINITIALIZED;
    plPropertyMap Properties;
    bool Initialized = false;

    // Null when the property is absent.  Points into the entry (or a static type name).
    const char* GetProperty(const std::string& name) const;
    // A null value removes the property ("VALUE": empties the value).
    void SetProperty(const char* name, const char* value);
    void AppendProperty(const char* name, const char* value);

  private:
    friend class plCacheManager;
    // Whoever sets the value gives it: it is no longer the default a module marked DEFAULT.
    void ValueGiven();
  };

  // A cursor over the cache in name order.  It stays valid while entries are added or
  // changed; removing the entry it stands on invalidates it.
  class CacheIterator
  {
  public:
    explicit CacheIterator(plCacheManager& manager);
    CacheIterator(plCacheManager& manager, const char* key);

    void Begin();
    bool Find(const char* key);
    bool IsAtEnd() const;
    void Next();

    const char* GetName() const { return this->Position->first.c_str(); }
    const char* GetValue() const { return this->GetEntry().Value.c_str(); }
    CacheEntryType GetType() const { return this->GetEntry().Type; }
    bool GetValueAsBool() const;
    void SetValue(const char* value);

    const char* GetProperty(const std::string& name) const;
    bool GetPropertyAsBool(const std::string& name) const;
    bool PropertyExists(const std::string& name) const;
    void SetProperty(const std::string& name, const char* value);
    void SetProperty(const std::string& name, bool value);
    void AppendProperty(const std::string& name, const char* value);

  private:
    friend class plCacheManager;
    CacheEntry& GetEntry() const { return this->Position->second; }

    plCacheManager& Container;
    std::map<std::string, CacheEntry>::iterator Position;
  };

  // ---- Types ------------------------------------------------------------------------------
  static const char* TypeToString(CacheEntryType type);
  static CacheEntryType StringToType(const char* word);
  static bool IsType(const char* word);

  // ---- Entry lines ("KEY:TYPE=VALUE" and its quoted and untyped forms) --------------------
  // The type is left unchanged when the line has no type word.
  static bool ParseEntry(const char* entry,
                         std::string& var,
                         std::string& value,
                         CacheEntryType& type);
  static bool ParseEntryWithoutType(const char* entry, std::string& var, std::string& value);

  // ---- The file ---------------------------------------------------------------------------
  // A line that is no entry, or holds a NUL byte, is reported with the file and line number.
  bool LoadCache(const char* path);
  bool LoadCache(plMakefile* mf);
  bool LoadCache(const char* path,
                 bool internal,
                 std::set<std::string>& excludes,
                 std::set<std::string>& includes);
  // Replaces the file at once, never leaving a partly written one; a file whose last load
  // found lines it could not read is not saved over.
  bool SaveCache(const char* path);
  bool SaveCache(plMakefile* mf);
  // The cache file in which the last load with the internal flag found lines that it could not
  // read, or empty.  Saving over it would lose what could not be read.
  const std::string& GetDamagedCacheFile() const { return this->DamagedCacheFile; }
  bool DeleteCache(const char* path);
  void PrintCache(std::ostream& out) const;

  // ---- Entries ----------------------------------------------------------------------------
  // Names and values holding a line break, and INTERNAL entries named like a property line
  // ("X-ADVANCED"), cannot be saved and read back; they are refused with an error.
  void AddCacheEntry(const char* key,
                     const char* value,
                     const char* helpString,
                     CacheEntryType type);
  void RemoveCacheEntry(const char* key);
  CacheEntry* GetCacheEntry(const char* key);
  const char* GetCacheValue(const char* key) const;
  CacheIterator GetCacheIterator(const char* key = 0);
  std::size_t GetSize() const { return this->Cache.size(); }

  unsigned int GetCacheMajorVersion() const { return this->CacheMajorVersion; }
  unsigned int GetCacheMinorVersion() const { return this->CacheMinorVersion; }
  bool NeedCacheCompatibility(int major, int minor);

  static void DefineProperties(plon* pl);

  // Empty when an entry of this name, value and type can be written to the cache file and read
  // back unchanged; otherwise why not.
  static std::string WhyNotStorable(const std::string& name,
                                    const char* value,
                                    CacheEntryType type);

protected:
  void CleanPlonFiles(const std::string& binaryDir);
  bool ReadPropertyEntry(const std::string& name, const CacheEntry& entry);
  void WritePropertyEntries(std::ostream& os, const CacheIterator& i);
  static void OutputKey(std::ostream& os, const std::string& key);
  static void OutputValue(std::ostream& os, const std::string& value);
  static void OutputHelpString(std::ostream& os, const std::string& helpString);

private:
  typedef std::map<std::string, CacheEntry> CacheEntryMap;

  // The map keeps the name order that the file and the iterators show; the index, keyed by
  // views of the map's own keys, makes the lookups of every variable read cheap.
  CacheEntryMap::iterator Find(std::string_view key);
  CacheEntryMap::const_iterator Find(std::string_view key) const;
  // The entry of this name, made empty when absent.
  CacheEntryMap::iterator Insert(const std::string& key);
  void Erase(std::string_view key);
  void Clear();

  static const char* PersistentProperties[];
  // The persistent property that an INTERNAL entry of this name sets when read back, or null.
  static const char* PropertyLineProperty(const std::string& name);

  unsigned int CacheMajorVersion = 0;
  unsigned int CacheMinorVersion = 0;
  plon* Plon;
  CacheEntryMap Cache;
  std::unordered_map<std::string_view, CacheEntryMap::iterator> Index;
  // Entries created only by a property line of the load under way.
  std::set<std::string> Placeholders;
  std::string DamagedCacheFile;
};

#endif
