// Times plsys::RegularExpression::find over 1 MB and 2 MB of text for a few kinds of pattern and
// prints the rate; equal rates at both sizes show that the search is linear in the text.  Then
// times how long searches that backtrack without bound take to give up.

#include "hosys/RegularExpression.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Letters a to m with spaces and newlines: no digit, no x, no n to z.
std::string Prose(std::size_t size)
{
  std::string text;
  text.reserve(size + 8);
  // The fixed seed gives the same text on every run, so timings can be compared.
  unsigned state = 12345;
  while (text.size() < size) {
    state = state * 1103515245u + 12345u;
    // Uses bits 16 to 19, as the low bits of such a generator repeat quickly. Of the 16 values, 0
    // to 12 become a to m, 13 and 14 a space, 15 a newline.
    unsigned r = (state >> 16) % 16;
    text += r < 13 ? static_cast<char>('a' + r) : (r < 15 ? ' ' : '\n');
  }
  return text;
}

std::string AlternatingAB(std::size_t size)
{
  std::string text;
  text.reserve(size + 8);
  while (text.size() < size) {
    text += "ab";
  }
  return text;
}

struct Case
{
  const char* what;
  const char* pattern;
  std::string (*makeText)(std::size_t);
  // Where a tail is given, it holds the characters the generated text lacks, so the search has to
  // get to the end of the text to succeed.
  const char* tail; // appended to the text
  bool found;
};

// Returns the mean time of one search, or -1 as soon as a result differs from the expected one;
// callers must test for a negative value.
double SecondsPerFind(plsys::RegularExpression& re, const std::string& text, bool expected)
{
  using Clock = std::chrono::steady_clock;
  int runs = 0;
  Clock::time_point start = Clock::now();
  double elapsed = 0;
  // Repeats for at least 0.3 s so that short searches can be measured: one of 2 ms runs about 150
  // times. A slow one still runs once.
  do {
    if (re.find(text) != expected) {
      std::printf("unexpected result\n");
      return -1;
    }
    ++runs;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < 0.3);
  return elapsed / runs;
}

} // namespace

int main()
{
  // The absent patterns each need a letter Prose never makes: z in the first, and o, r or z in the
  // three alternatives.
  const Case cases[] = {
    { "literal not present", "mlkjz", Prose, "", false },
    { "star then literal", ".*x", Prose, "x", true },
    { "bracket set", "[0-9]+", Prose, "42", true },
    { "alternation absent", "foo|bar|baz", Prose, "", false },
    { "group loop", "(a|b)*c", AlternatingAB, "c", true },
    { "group loop at end", "(a|b)*$", AlternatingAB, "", true },
  };
  const std::size_t mb = 1 << 20;

  std::printf("%-20s %-12s %10s %10s %10s %10s\n",
              "case",
              "pattern",
              "1MB ms",
              "1MB MB/s",
              "2MB ms",
              "2MB MB/s");
  for (const Case& c : cases) {
    plsys::RegularExpression re(c.pattern);
    double ms[2];
    double rate[2];
    for (int i = 0; i < 2; ++i) {
      std::string text = c.makeText(mb * (i + 1)) + c.tail;
      double seconds = SecondsPerFind(re, text, c.found);
      if (seconds < 0) {
        std::printf("%s: %s gave the wrong answer\n", c.what, c.pattern);
        return 1;
      }
      ms[i] = seconds * 1e3;
      rate[i] = static_cast<double>(text.size()) / mb / seconds;
    }
    std::printf("%-20s %-12s %10.3f %10.1f %10.3f %10.1f\n",
                c.what,
                c.pattern,
                ms[0],
                rate[0],
                ms[1],
                rate[1]);
  }

  // Builds a? 30 times followed by 30 plain a. On 30 letters this matches only if every a? takes
  // nothing, and a greedy backtracking search tries that choice last, after up to 2^30
  // combinations.
  std::string optionals;
  for (int i = 0; i < 30; ++i) {
    optionals += "a?";
  }
  optionals += std::string(30, 'a');
  // In the second case the closing b defeats $ after every way of splitting the a's into ones and
  // twos. In the third, each start in the long run scans on to the d and fails there, so the work
  // grows with the square of the length; only the final c could match.
  const struct
  {
    const char* what;
    std::string pattern;
    std::string text;
  } runaways[] = {
    { "a? 30 times, a 30 times", optionals, std::string(30, 'a') },
    { "(a|aa)+$", "(a|aa)+$", std::string(30, 'a') + "b" },
    { "(a|b)*c, 1 MB, no c", "(a|b)*c", AlternatingAB(mb) + "dc" },
  };
  std::printf("\n%-26s %12s\n", "gives up", "ms");
  for (const auto& r : runaways) {
    plsys::RegularExpression re(r.pattern.c_str());
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    bool found = re.find(r.text);
    double ms = std::chrono::duration<double>(Clock::now() - start).count() * 1e3;
    // Not finding a match is not enough: work_exhausted tells a search that gave up from one that
    // finished.
    if (found || !re.work_exhausted()) {
      std::printf("%s: did not give up\n", r.what);
      return 1;
    }
    std::printf("%-26s %12.1f\n", r.what, ms);
  }
  return 0;
}
