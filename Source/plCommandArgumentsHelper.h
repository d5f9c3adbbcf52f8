// plCommandArgumentsHelper: the keyword-argument parser a command holds by value. It keeps
// pointers to the argument-kind objects its command registers; those stay owned by the command.
#ifndef plCommandArgumentsHelper_h
#define plCommandArgumentsHelper_h

#include <vector>

class plCommandArgument;

class plCommandArgumentsHelper
{
public:
  plCommandArgumentsHelper();
  ~plCommandArgumentsHelper();

  // Registered argument kinds, in registration order; not owned.
  std::vector<plCommandArgument*> const& GetArguments() const { return this->Arguments; }

private:
  std::vector<plCommandArgument*> Arguments;
};

#endif
