// Fuzz target of the integer expression evaluator: any input must either give a value or an
// error text with a position, without crashing or undefined behaviour, and the quick way and
// the grammar must agree on both.
#include "plExprParserHelper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::string const text(reinterpret_cast<const char*>(data), size);
  plExprParserHelper helper;
  int const ok = helper.ParseString(text.c_str(), 0);
  std::string const error = helper.GetError();
  if (ok == 1) {
    if (!error.empty()) {
      abort();
    }
  } else if (ok != 0 || error.empty() || error.back() != ')') {
    abort();
  }
  plExprParserHelper grammar;
  if (grammar.ParseWithGrammar(text.c_str()) != ok || grammar.GetError() != error ||
      (ok == 1 && grammar.GetResult() != helper.GetResult())) {
    abort();
  }
  return 0;
}
