// plTargetDepend: one target that another must wait for in the build order, with how: it is
// linked, or only built first (a utility), or both.  A value held in a plTargetDependSet; it
// does not own the target.
#ifndef plTargetDepend_h
#define plTargetDepend_h

#include <functional>

class plTarget;

class plTargetDepend
{
public:
  plTargetDepend(plTarget* t)
    : Target(t)
  {
  }

  operator plTarget*() const { return this->Target; }
  plTarget* operator->() const { return this->Target; }
  plTarget& operator*() const { return *this->Target; }

  // Sets, it never clears, so an element of a set may gather both kinds.
  void SetType(bool strong) const
  {
    if (strong) {
      this->UtilityDepend = true;
    } else {
      this->LinkDepend = true;
    }
  }
  bool IsLink() const { return this->LinkDepend; }
  bool IsUtil() const { return this->UtilityDepend; }

  // Sets order by target identity: each target once.
  bool operator<(plTargetDepend const& r) const
  {
    return std::less<plTarget*>()(this->Target, r.Target);
  }

private:
  plTarget* Target;
  // The flags are no part of the order, so elements of a set may change them.
  mutable bool LinkDepend = false;
  mutable bool UtilityDepend = false;
};

#endif
