#include "plCommandArgumentsHelper.h"

plCommandArgumentsHelper::plCommandArgumentsHelper() = default;

// Only the list itself is released: the argument kinds belong to the command.
plCommandArgumentsHelper::~plCommandArgumentsHelper() = default;
