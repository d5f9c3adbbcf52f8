// plDocumentationEntry: one documented item (name, brief, full) or, with an empty name, one
// free paragraph of a section.  A plain value, copied freely; sections hold entries by value.
#ifndef plDocumentationEntry_h
#define plDocumentationEntry_h

#include <string>

struct plDocumentationEntry
{
  plDocumentationEntry() = default;
  // Static help tables are written with null pointers for missing texts.
  plDocumentationEntry(const char* name, const char* brief, const char* full)
    : Name(name ? name : "")
    , Brief(brief ? brief : "")
    , Full(full ? full : "")
  {
  }

  std::string Name;
  std::string Brief;
  std::string Full;
};

#endif
