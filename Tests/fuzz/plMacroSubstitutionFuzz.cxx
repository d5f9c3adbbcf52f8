// Fuzz target of a macro call's substitution: the low two bits of the first byte are the
// number of parameters; the rest are lines: the parameter names, the body's text, then the
// call's values (at least one per parameter, the missing ones empty), each cut to 64 bytes.
// The text built in one pass must be what the replacement passes give, for the values and,
// on the calls kept from them, for the values in reverse order.
#include "plFuzzSupport.h"
#include "plMacroSubstitution.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void Check(plMacroSubstitution& s, std::string const& text, std::vector<std::string> const& values)
{
  std::shared_ptr<const plMacroSubstitution::Calls> calls = s.Substitute(values);
  if ((*calls)[0].Arguments[0].Value != s.SubstituteByPasses(text, values)) {
    abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0) {
    return 0;
  }
  std::size_t const parameterCount = data[0] & 3;
  std::vector<std::string> lines = plFuzz::Lines(data, size, 64);
  lines.resize(std::max(lines.size(), parameterCount * 2 + 1));
  std::vector<std::string> const parameters(lines.begin(), lines.begin() + parameterCount);
  std::string const& text = lines[parameterCount];
  std::vector<std::string> values(lines.begin() + parameterCount + 1, lines.end());

  plListFileFunction call;
  call.Name = "set";
  call.Arguments.emplace_back(text, false, "", 1);
  plMacroSubstitution s(parameters, std::make_shared<const plMacroSubstitution::Calls>(1, call));
  Check(s, text, values);
  std::reverse(values.begin(), values.end());
  Check(s, text, values);
  return 0;
}
