/*
 * Resolves the links in the root once and those in each tested path before comparing the two by
 * spelling, so a link inside the tree that points elsewhere counts as leaving it.
 */
#include "plStagingBoundary.h"

#include "plSystemTools.h"

#include "hosys/SystemTools.h"

plStagingBoundary::plStagingBoundary(std::string const& root, const char* name)
  : Root(plSystemTools::ResolvedPath(root))
  , Name(name)
{
}

bool plStagingBoundary::Leaves(std::string const& path) const
{
  return !this->Root.empty() && IsOutside(plSystemTools::ResolvedPath(path), this->Root);
}

std::string plStagingBoundary::Reason() const
{
  return std::string("a symbolic link leads it out of ") + this->Name;
}

bool plStagingBoundary::IsOutside(std::string const& path, std::string const& root)
{
  return path != root && !plsys::SystemTools::IsSubDirectory(path.c_str(), root.c_str());
}
