#include "plCPluginAPISourceFileMap.h"

#include "plCPluginAPISourceFile.h"

bool plCPluginAPISourceFileMap::Destroyed = false;

plCPluginAPISourceFileMap& plCPluginAPISourceFileMap::Instance()
{
  static plCPluginAPISourceFileMap instance;
  return instance;
}

plCPluginAPISourceFileMap::~plCPluginAPISourceFileMap()
{
  Destroyed = true;
}

void plCPluginAPISourceFileMap::Forget(plSourceFile* sf)
{
  if (!Destroyed) {
    Instance().Handles.erase(sf);
  }
}

plCPluginAPISourceFile* plCPluginAPISourceFileMap::Find(plSourceFile* sf) const
{
  auto it = this->Handles.find(sf);
  return it == this->Handles.end() ? nullptr : it->second.get();
}

plCPluginAPISourceFile* plCPluginAPISourceFileMap::Set(
  plSourceFile* sf,
  std::unique_ptr<plCPluginAPISourceFile> handle)
{
  std::unique_ptr<plCPluginAPISourceFile>& slot = this->Handles[sf];
  slot = std::move(handle);
  return slot.get();
}
