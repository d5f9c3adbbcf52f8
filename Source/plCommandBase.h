// plCommandBase: the class name, type test and Clone of a command class, supplied from the
// class itself so that a command states only its name, keyword and passes.  A command derives
// from plCommandBase<itself, its base> and declares `static constexpr const char* ClassName`.
#ifndef plCommandBase_h
#define plCommandBase_h

#include "plCommand.h"

#include <cstring>

template<typename Derived, typename Base = plCommand>
class plCommandBase : public Base
{
public:
  using Base::Base;

  const char* GetNameOfClass() override { return Derived::ClassName; }
  bool IsA(const char* type) override
  {
    return (type && std::strcmp(type, Derived::ClassName) == 0) || this->Base::IsA(type);
  }
  plCommand* Clone() override { return new Derived; }
};

// The same for a command whose clones keep the links of their prototype to the objects it
// works for (the test driver of a dashboard script, the handler a manifest reports to): Base
// or a class above it supplies `void CopyLinksTo(itself& clone) const`, which Clone calls on
// every fresh clone.
template<typename Derived, typename Base>
class plLinkedCommandBase : public plCommandBase<Derived, Base>
{
public:
  using plCommandBase<Derived, Base>::plCommandBase;

  plCommand* Clone() override
  {
    Derived* clone = new Derived;
    this->CopyLinksTo(*clone);
    return clone;
  }
};

#endif
