#include "plFunctionBlocker.h"

void plFunctionBlocker::SetStartingContext(plListFileContext const& lfc)
{
  this->StartingContext = lfc;
}

plListFileContext const& plFunctionBlocker::GetStartingContext()
{
  return this->StartingContext;
}
