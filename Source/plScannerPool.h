// plScannerPool: finished reentrant scanners of one grammar, kept because setting a scanner up
// costs more than scanning most texts.  Each parse takes a scanner of its own (a text can be
// expanded while another one is) and gives it back; the pool destroys the idle ones it holds.
#ifndef plScannerPool_h
#define plScannerPool_h

#include <vector>

class plScannerPool
{
public:
  // The scanner's own set-up and tear-down functions (yylex_init and yylex_destroy).
  using InitFunction = int (*)(void** scanner);
  using DestroyFunction = int (*)(void* scanner);

  plScannerPool(InitFunction init, DestroyFunction destroy);
  ~plScannerPool();
  plScannerPool(const plScannerPool&) = delete;
  plScannerPool& operator=(const plScannerPool&) = delete;

  // Null when no scanner can be made.
  void* Take();
  void Give(void* scanner) { this->Idle.push_back(scanner); }

private:
  InitFunction Init;
  DestroyFunction Destroy;
  std::vector<void*> Idle;
};

#endif
