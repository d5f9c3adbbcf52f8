// plCPluginAPISourceFileMap: the one bound plug-in handle of each real source file, handed out
// again on every request.  One process-wide instance owns the handles; a handle goes with its
// source file, so a new file at the same address never inherits it.
#ifndef plCPluginAPISourceFileMap_h
#define plCPluginAPISourceFileMap_h

#include <memory>
#include <unordered_map>

class plCPluginAPISourceFile;
class plSourceFile;

class plCPluginAPISourceFileMap
{
public:
  static plCPluginAPISourceFileMap& Instance();
  // Called as a source file is destroyed; safe during and after the process's exit.
  static void Forget(plSourceFile* sf);

  plCPluginAPISourceFile* Find(plSourceFile* sf) const;
  // Files the handle for its source file and frees the one filed there before.
  plCPluginAPISourceFile* Set(plSourceFile* sf, std::unique_ptr<plCPluginAPISourceFile> handle);

  ~plCPluginAPISourceFileMap();

private:
  plCPluginAPISourceFileMap() = default;

  std::unordered_map<plSourceFile*, std::unique_ptr<plCPluginAPISourceFile>> Handles;
  static bool Destroyed;
};

#endif
