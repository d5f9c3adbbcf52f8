// plStagingBoundary: the root of a tree that installs are staged into (DESTDIR, or the
// packager's staging tree) with its links resolved, and the test whether a path leads out of
// it.  Held by value by whoever installs into the tree; an empty one bounds nothing.
#ifndef plStagingBoundary_h
#define plStagingBoundary_h

#include <string>

class plStagingBoundary
{
public:
  plStagingBoundary() = default;
  // `name` names the tree in messages.
  plStagingBoundary(std::string const& root, const char* name);

  const char* GetName() const { return this->Name; }
  // Whether the path, its links resolved as far as it exists, lies outside the root; the root
  // itself is inside.  Never without a root.
  bool Leaves(std::string const& path) const;
  // Why a path that leaves is refused.
  std::string Reason() const;

  // Whether a collapsed full path lies outside a collapsed full root, by its spelling alone.
  static bool IsOutside(std::string const& path, std::string const& root);

private:
  std::string Root;
  const char* Name = "";
};

#endif
