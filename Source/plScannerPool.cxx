/*
 * Hands out the scanner given back last and sets up a new one when none is idle; the destructor
 * reaches just those given back.
 */
#include "plScannerPool.h"

plScannerPool::plScannerPool(InitFunction init, DestroyFunction destroy)
  : Init(init)
  , Destroy(destroy)
{
}

plScannerPool::~plScannerPool()
{
  for (void* scanner : this->Idle) {
    this->Destroy(scanner);
  }
}

void* plScannerPool::Take()
{
  if (this->Idle.empty()) {
    void* scanner = nullptr;
    return this->Init(&scanner) == 0 ? scanner : nullptr;
  }
  void* scanner = this->Idle.back();
  this->Idle.pop_back();
  return scanner;
}
