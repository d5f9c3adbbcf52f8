// Rates of variable-reference expansion: one million short texts expanded one by one (as
// command arguments are), and single texts holding 10^5 and 10^6 references (equal rates
// mean the cost is linear in the length of the text). Prints expansions or references/s.
#include "plCommandArgumentParserHelper.h"

#include "plMakefile.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// A steady clock never runs backwards, so the difference cannot be negative.
double Seconds(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ManyTexts(plMakefile& mf, const char* text, long count)
{
  // Adding up the result sizes and printing the sum uses each result, so the work cannot be
  // dropped as unneeded.
  std::size_t total = 0;
  auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < count; ++i) {
    // A new helper for each text, so the rate includes its construction and setup.
    plCommandArgumentParserHelper helper;
    helper.SetMakefile(&mf);
    helper.SetLineFile(i, "/src/PlonLists.txt");
    helper.SetRemoveEmpty(false);
    helper.SetReplaceAtSyntax(true);
    helper.ParseString(text, 0);
    total += std::string(helper.GetResult()).size();
  }
  double s = Seconds(start);
  std::printf("expand %ld texts \"%s\": %.3f s, %.0f expansions/s (%zu bytes out)\n",
              count,
              text,
              s,
              static_cast<double>(count) / s,
              total);
}

void OneText(plMakefile& mf, long references)
{
  std::string text;
  // The pieces have 5, 9 and 12 characters, so 12 per reference is enough and the text never has
  // to grow.
  text.reserve(static_cast<std::size_t>(references) * 12);
  for (long i = 0; i < references; ++i) {
    // The nested form counts as one reference in the printed rate.
    text += (i % 3 == 0) ? "${A};" : (i % 3 == 1) ? "x${A${B}}" : "$ENV{HOME}\\;";
  }
  plCommandArgumentParserHelper helper;
  helper.SetMakefile(&mf);
  // Started only now, which keeps building the text out of the measured time.
  auto start = std::chrono::steady_clock::now();
  int ok = helper.ParseString(text.c_str(), 0);
  double s = Seconds(start);
  std::printf("expand one text of %ld references (%.1f MB): %s, %.3f s, %.0f references/s\n",
              references,
              static_cast<double>(text.size()) / 1e6,
              ok ? "ok" : helper.GetError(),
              s,
              static_cast<double>(references) / s);
}

} // namespace

int main()
{
  plMakefile mf;
  mf.AddDefinition("A", "value-of-a");
  mf.AddDefinition("B", "1");
  // Needed by the nested form: ${B} gives 1, so ${A${B}} looks up A1.
  mf.AddDefinition("A1", "nested");
  ManyTexts(mf, "${A}", 1000000);
  ManyTexts(mf, "-I${A}/include;${A${B}} @A@ \\n", 1000000);
  OneText(mf, 100000);
  OneText(mf, 1000000);
  return 0;
}
