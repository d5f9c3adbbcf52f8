#include "hosys/RegularExpression.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <new>
#include <string>
#include <vector>

namespace {

const std::string::size_type npos = std::string::npos;

// Lets a test make the library's nothrow array allocations fail.
bool failNothrowArrayNew = false;

// Compiles and returns what compile printed.
std::string CompileOutput(plsys::RegularExpression& re, const char* pattern, bool& ok)
{
  testing::internal::CaptureStdout();
  ok = re.compile(pattern);
  return testing::internal::GetCapturedStdout();
}

void ExpectCompiles(plsys::RegularExpression& re, const char* pattern)
{
  bool ok = false;
  std::string out = CompileOutput(re, pattern, ok);
  EXPECT_TRUE(ok) << pattern;
  EXPECT_EQ(out, "") << pattern;
}

} // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  if (failNothrowArrayNew) {
    return nullptr;
  }
  return ::operator new[](size);
}

namespace {

struct MatchCase
{
  const char* pattern;
  const char* text;
  bool found;
  std::string::size_type start;
  std::string::size_type end;
};

TEST(RegularExpressionDialect, WholeMatch)
{
  const MatchCase cases[] = {
    // Empty matches at offset 0.
    { "", "abc", true, 0, 0 },
    { "", "", true, 0, 0 },
    { "a*", "bbb", true, 0, 0 },
    { "a|", "x", true, 0, 0 },
    // First alternative that lets the whole pattern match, not the longest.
    { "a|ab", "ab", true, 0, 1 },
    { "ab|a", "ab", true, 0, 2 },
    { "a|b|c", "xxc", true, 2, 3 },
    { "(a|ab)(c|bcd)", "abcd", true, 0, 4 },
    // Greedy repetition that backs off.
    { "a*a", "aaa", true, 0, 3 },
    { "a.*b", "axxbyyb", true, 0, 7 },
    { "a[0-9]*1", "a12341", true, 0, 6 },
    { "a+", "baaa", true, 1, 4 },
    { "a+", "b", false, npos, npos },
    { "x*y", "xxxz", false, npos, npos },
    { "a.*x", "aaa", false, npos, npos },
    { "ba?c", "bc", true, 0, 2 },
    { "ba?c", "bac", true, 0, 3 },
    // An operator after a literal run takes only its last character.
    { "ab?", "abb", true, 0, 2 },
    { "abc*", "abccc", true, 0, 5 },
    { "abc*", "ab", true, 0, 2 },
    { "abc+", "ab abc", true, 3, 6 },
    // Complex operands of the repetitions.
    { "(ab)*c", "ababc", true, 0, 5 },
    { "(ab)+", "xababa", true, 1, 5 },
    { "(ab)?c", "abc", true, 0, 3 },
    { "(ab)?c", "ac", true, 1, 2 },
    { "(a|b)*c", "abbac", true, 0, 5 },
    { "(a?b)*c", "abbbc", true, 0, 5 },
    // Leftmost start wins over a longer match further right.
    { "b+|a+c", "xbaac", true, 1, 2 },
    // A failed try from the start of a run of the leading repetition passes over the rest of
    // the run only when no other alternative may still match from inside it.
    { "a*b|ac", "aac", true, 1, 3 },
    { "x*y|xz", "xxz", true, 1, 3 },
    { "a+q|ab", "aab", true, 1, 3 },
    { "a*b|ac", "aaab", true, 0, 4 },
    { "a*b|ac", "aaa", false, npos, npos },
    { "a*b", "aacab", true, 3, 5 },
    { "a+c", "aaxac", true, 3, 5 },
    // Ordinary characters, escapes.
    { "x{2}", "ax{2}b", true, 1, 5 },
    { "x{2}", "xx", false, npos, npos },
    { "a-b", "a-b", true, 0, 3 },
    { "\\n", "ann", true, 1, 2 },
    { "\\n", "a\n", false, npos, npos },
    { "\\.", "a.b", true, 1, 2 },
    { "a\\.b", "axb", false, npos, npos },
    { "\\(", "a(b", true, 1, 2 },
    { "\\\\", "a\\b", true, 1, 2 },
    { "a\\*", "aa*", true, 1, 3 },
    { "\\d", "1d", true, 1, 2 },
    // Full stop and newlines.
    { "a.c", "a\nc", true, 0, 3 },
    { ".", "", false, npos, npos },
    { ".*", "ab\ncd", true, 0, 5 },
    // Anchors anywhere, no line semantics.
    { "a$", "a\n", false, npos, npos },
    { "a$", "aba", true, 2, 3 },
    { "$", "abc", true, 3, 3 },
    { "^a", "ba", false, npos, npos },
    { "^a", "ab", true, 0, 1 },
    { "b^", "b", false, npos, npos },
    { "x|^a", "ab", true, 0, 1 },
    { "x|^a", "ba", false, npos, npos },
    { "(^a|b)c", "ac", true, 0, 2 },
    { "a(b|$)", "xab", true, 1, 3 },
    { "a(b|$)", "xa", true, 1, 2 },
    { "^$", "", true, 0, 0 },
    { "^$", "\n", false, npos, npos },
    // Bracket sets.
    { "[]a]", "x]", true, 1, 2 },
    { "[]a]", "xa", true, 1, 2 },
    { "[^]a]", "]ab", true, 2, 3 },
    { "[a-]", "x-", true, 1, 2 },
    { "[-a]", "x-", true, 1, 2 },
    { "[^-a]", "-ab", true, 2, 3 },
    { "[a-c]+", "xxbcad", true, 2, 5 },
    { "[^a-c]+", "abxyc", true, 2, 4 },
    { "[a-a]", "ba", true, 1, 2 },
    { "[a-c-e]", "xd", true, 1, 2 },
    { "[.*]", "a*", true, 1, 2 },
    { "[\\n]", "xn", true, 1, 2 },
    { "[\\n]", "x\\", true, 1, 2 },
    { "[$^]", "a^", true, 1, 2 },
    { "[abc]", "", false, npos, npos },
    { "[^abc]", "", false, npos, npos },
    { "[^a]", "a\n", true, 1, 2 },
    // Bytes compare unsigned.
    { "[\x80-\xff]+", "ab\xc3\xa9z", true, 2, 4 },
    { "caf\xc3\xa9", "un caf\xc3\xa9", true, 3, 8 },
    { "[^\x80-\xff]", "\xc3z", true, 1, 2 },
  };
  for (const MatchCase& c : cases) {
    plsys::RegularExpression re;
    ExpectCompiles(re, c.pattern);
    EXPECT_EQ(re.find(c.text), c.found) << c.pattern << " on " << c.text;
    EXPECT_FALSE(re.work_exhausted()) << c.pattern << " on " << c.text;
    if (c.found) {
      EXPECT_EQ(re.group_start(0), c.start) << c.pattern << " on " << c.text;
      EXPECT_EQ(re.group_end(0), c.end) << c.pattern << " on " << c.text;
      EXPECT_EQ(re.group_text(0), std::string(c.text).substr(c.start, c.end - c.start));
    }
  }
}

struct GroupCase
{
  const char* pattern;
  const char* text;
  int group;
  std::string::size_type start;
  std::string::size_type end;
  const char* groupText;
};

TEST(RegularExpressionDialect, Groups)
{
  const GroupCase cases[] = {
    // A group inside a repetition reports its last repetition.
    { "(a|b)*", "ab", 1, 1, 2, "b" },
    { "((a)|b)*", "ab", 1, 1, 2, "b" },
    { "((a)|b)*", "ab", 2, 0, 1, "a" },
    { "(a(b)?)+", "aba", 1, 2, 3, "a" },
    { "(a(b)?)+", "aba", 2, 1, 2, "b" },
    { "(ab)+", "ababab", 1, 4, 6, "ab" },
    // Groups that took no part, and one that matched the empty string.
    { "(a)|b", "b", 1, npos, npos, "" },
    { "(a)(b)?", "a", 2, npos, npos, "" },
    { "(a)*c", "c", 1, npos, npos, "" },
    { "(a*)b", "b", 1, 0, 0, "" },
    { "x(a*)?b", "xb", 1, 1, 1, "" },
    // Numbering by opening parenthesis, nesting.
    { "(a(b(c)))", "abc", 1, 0, 3, "abc" },
    { "(a(b(c)))", "abc", 2, 1, 3, "bc" },
    { "(a(b(c)))", "abc", 3, 2, 3, "c" },
    { "(a|ab)(c|bcd)(d*)", "abcd", 1, 0, 1, "a" },
    { "(a|ab)(c|bcd)(d*)", "abcd", 2, 1, 4, "bcd" },
    { "(a|ab)(c|bcd)(d*)", "abcd", 3, 4, 4, "" },
    { "(.*)x(.*)", "axbxc", 1, 0, 3, "axb" },
    { "(.*)x(.*)", "axbxc", 2, 4, 5, "c" },
    { "(a*)?b", "aab", 1, 0, 2, "aa" },
    { "(a)(b)(c)(d)(e)(f)(g)(h)(i)", "xabcdefghi", 1, 1, 2, "a" },
    { "(a)(b)(c)(d)(e)(f)(g)(h)(i)", "xabcdefghi", 9, 9, 10, "i" },
    { "(a)(b)(c)(d)(e)(f)(g)(h)(i)", "xabcdefghi", 0, 1, 10, "abcdefghi" },
    // The run of a leading repetition inside a group with alternatives is not passed over.
    { "(a*b|ac)", "aac", 1, 1, 3, "ac" },
    // Positions that backtracking gave up are not reported.
    { "(a)b|ac", "ac", 1, npos, npos, "" },
    { "((a)b)*ac", "abac", 2, 0, 1, "a" },
    // Groups out of range report nothing.
    { "(a)", "a", 10, npos, npos, "" },
    { "(a)", "a", -1, npos, npos, "" },
  };
  for (const GroupCase& c : cases) {
    plsys::RegularExpression re;
    ExpectCompiles(re, c.pattern);
    ASSERT_TRUE(re.find(c.text)) << c.pattern << " on " << c.text;
    EXPECT_EQ(re.group_start(c.group), c.start) << c.pattern << " group " << c.group;
    EXPECT_EQ(re.group_end(c.group), c.end) << c.pattern << " group " << c.group;
    EXPECT_EQ(re.group_text(c.group), c.groupText) << c.pattern << " group " << c.group;
  }
}

TEST(RegularExpressionDialect, FindFromPointerIntoText)
{
  plsys::RegularExpression re("[0-9]+");
  const char* text = "a1b22c333d";
  std::vector<std::string> found;
  std::vector<std::string::size_type> starts;
  const char* p = text;
  while (re.find(p)) {
    found.push_back(re.group_text(0));
    starts.push_back(re.group_start(0));
    p += re.group_end(0);
  }
  EXPECT_EQ(found, (std::vector<std::string>{ "1", "22", "333" }));
  // Offsets count from the pointer each find was given.
  EXPECT_EQ(starts, (std::vector<std::string::size_type>{ 1, 1, 1 }));

  // "^" matches at the start of whatever text find is given.
  plsys::RegularExpression caret("^a");
  const char* aaa = "aab";
  ASSERT_TRUE(caret.find(aaa));
  ASSERT_TRUE(caret.find(aaa + caret.group_end(0)));
  EXPECT_EQ(caret.group_start(0), 0u);
  EXPECT_FALSE(caret.find(aaa + 2));
}

TEST(RegularExpressionDialect, FindInStandardString)
{
  plsys::RegularExpression re("(b+)c");
  std::string text("abbcd");
  ASSERT_TRUE(re.find(text));
  EXPECT_EQ(re.group_text(1), "bb");
  EXPECT_EQ(re.group_start(0), 1u);
  // Up to the first null only.
  EXPECT_FALSE(re.find(std::string("ab\0bc", 5)));
}

TEST(RegularExpressionDialect, FailedFindReportsNoPositions)
{
  plsys::RegularExpression re("(b)");
  ASSERT_TRUE(re.find("abc"));
  EXPECT_FALSE(re.find("xyz"));
  EXPECT_EQ(re.group_start(0), npos);
  EXPECT_EQ(re.group_end(1), npos);
  EXPECT_EQ(re.group_text(1), "");
  EXPECT_FALSE(re.find(static_cast<const char*>(nullptr)));
}

TEST(RegularExpressionCompile, ErrorTexts)
{
  const std::string inCompile = "RegularExpression::compile(): Error in compile.\n";
  const std::string parens = "RegularExpression::compile(): Unmatched parentheses.\n";
  const std::string empty = "RegularExpression::compile() : *+ operand could be empty.\n";
  const std::string nested = "RegularExpression::compile(): Nested *?+.\n";
  const std::string nothing = "RegularExpression::compile(): ?+* follows nothing.\n";
  const std::string brackets = "RegularExpression::compile(): Unmatched [].\n";
  const std::string tooMany = "RegularExpression::compile(): Too many parentheses.\n";
  const std::string range = "RegularExpression::compile(): Invalid range in [].\n";
  const std::string backslash = "RegularExpression::compile(): Trailing backslash.\n";
  struct
  {
    const char* pattern;
    std::string output;
  } const cases[] = {
    { "(a", parens + inCompile },
    { "a(b|c", parens + inCompile },
    { "a)", parens + inCompile },
    { ")", parens + inCompile },
    { "(a))", parens + inCompile },
    { "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", tooMany + inCompile },
    { "((((((((((a))))))))))", tooMany + inCompile },
    { "(a*)*", empty + inCompile },
    { "(a*)+", empty + inCompile },
    { "^*", empty + inCompile },
    { "$+", empty + inCompile },
    { "()+", empty + inCompile },
    { "(a|)*", empty + inCompile },
    { "a**", nested + inCompile },
    { "a+?", nested + inCompile },
    { "(ab)*+", nested + inCompile },
    { "*a", nothing + inCompile },
    { "a|*", nothing + inCompile },
    { "(+)", nothing + inCompile },
    { "?", nothing + inCompile },
    { "[z-a]", range + inCompile },
    { "[ab-a]", range + inCompile },
    { "[abc", brackets + inCompile },
    { "[", brackets + inCompile },
    { "[^", brackets + inCompile },
    { "[a-", brackets + inCompile },
    { "[]", brackets + inCompile },
    { "a\\", backslash + inCompile },
    { "\\", backslash + inCompile },
  };
  for (const auto& c : cases) {
    plsys::RegularExpression re;
    bool ok = true;
    EXPECT_EQ(CompileOutput(re, c.pattern, ok), c.output) << c.pattern;
    EXPECT_FALSE(ok) << c.pattern;
    // A failed first compile leaves no program.
    EXPECT_FALSE(re.find("a")) << c.pattern;
    EXPECT_FALSE(re.find("")) << c.pattern;
  }

  plsys::RegularExpression re;
  bool ok = true;
  EXPECT_EQ(CompileOutput(re, nullptr, ok),
            "RegularExpression::compile(): No expression supplied.\n");
  EXPECT_FALSE(ok);
}

TEST(RegularExpressionCompile, EdgesThatCompile)
{
  const char* patterns[] = {
    "(a)(b)(c)(d)(e)(f)(g)(h)(i)", // nine groups
    "(a*)?",
    "^?",
    "()",
    "(a|)",
    "a{1,2}",
    "[a-]",
    "[]-a]",
  };
  for (const char* pattern : patterns) {
    plsys::RegularExpression re;
    ExpectCompiles(re, pattern);
  }
}

TEST(RegularExpressionCompile, ProgramSizeLimit)
{
  // A single literal costs 11 bytes besides its characters; 32,766 bytes is the most.
  std::string fits(32766 - 11, 'a');
  std::string tooBig(32767 - 11, 'a');
  plsys::RegularExpression re;
  ExpectCompiles(re, fits.c_str());
  EXPECT_TRUE(re.find(fits));

  bool ok = true;
  EXPECT_EQ(CompileOutput(re, tooBig.c_str(), ok),
            "RegularExpression::compile(): Expression too big.\n");
  EXPECT_FALSE(ok);
  // The program held before stays.
  EXPECT_TRUE(re.find(fits));
  EXPECT_FALSE(re.find(fits.substr(1)));

  plsys::RegularExpression fresh;
  EXPECT_EQ(CompileOutput(fresh, tooBig.c_str(), ok),
            "RegularExpression::compile(): Expression too big.\n");
  EXPECT_FALSE(fresh.find(tooBig));
}

TEST(RegularExpressionCompile, FailedCompileKeepsProgram)
{
  plsys::RegularExpression re("b(c)");
  bool ok = true;
  EXPECT_NE(CompileOutput(re, "(", ok), "");
  EXPECT_FALSE(ok);
  ASSERT_TRUE(re.find("abcd"));
  EXPECT_EQ(re.group_start(0), 1u);
  EXPECT_EQ(re.group_text(1), "c");

  // A later successful compile replaces the program.
  ExpectCompiles(re, "d");
  ASSERT_TRUE(re.find("abcd"));
  EXPECT_EQ(re.group_start(0), 3u);
}

TEST(RegularExpressionCompile, OutOfMemory)
{
  plsys::RegularExpression re("abc");
  failNothrowArrayNew = true;
  bool ok = true;
  std::string out = CompileOutput(re, "xyz", ok);
  failNothrowArrayNew = false;
  EXPECT_EQ(out, "RegularExpression::compile(): Out of memory.\n");
  EXPECT_FALSE(ok);
  // The old program was released before the allocation failed.
  EXPECT_FALSE(re.find("abc"));
  EXPECT_FALSE(re.find("xyz"));

  plsys::RegularExpression source("abc");
  failNothrowArrayNew = true;
  plsys::RegularExpression starved(source);
  failNothrowArrayNew = false;
  EXPECT_FALSE(starved.find("abc"));
  EXPECT_FALSE(starved == source);
}

TEST(RegularExpressionHints, MustStringRejectsWithoutTrying)
{
  // Without the must-string check every start would cost a quadratic back-off.
  std::string text(200000, 'a');
  plsys::RegularExpression re(".*.*q");
  EXPECT_FALSE(re.find(text));
  text += "q";
  ASSERT_TRUE(re.find(text));
  EXPECT_EQ(re.group_end(0), text.size());

  // The longest literal is the must string, and a later one of equal length replaces an
  // earlier one: only "fgh" rejects this text before the slow search.
  plsys::RegularExpression later(".*.*ab.*.*abc.*.*fgh");
  std::string hay = std::string(100000, 'a') + "abc" + std::string(100000, 'a');
  EXPECT_FALSE(later.find(hay));
  EXPECT_TRUE(later.find("xabxabcxfgh"));
  EXPECT_FALSE(later.find("xabxabcxfg"));
}

TEST(RegularExpressionHints, AnchoredPatternTriedOnce)
{
  std::string text(1 << 20, 'a');
  plsys::RegularExpression re("^a*b");
  EXPECT_FALSE(re.find(text));
  text += 'b';
  ASSERT_TRUE(re.find(text));
  EXPECT_EQ(re.group_end(0), text.size());
}

// Patterns whose repetitions a recursive matcher would follow once per character.
TEST(RegularExpressionLongText, NoDeepRecursion)
{
  const std::size_t size = 1 << 20;
  std::string as(size, 'a');
  std::string abab;
  abab.reserve(size + 1);
  while (abab.size() < size) {
    abab += "ab";
  }
  std::string abac;
  while (abac.size() < size) {
    abac += "abac";
  }

  struct
  {
    const char* pattern;
    std::string text;
    bool found;
    std::string::size_type end;
  } const cases[] = {
    { ".*x", as + "x", true, size + 1 },
    { "[ab]*c", abab + "c", true, size + 1 },
    { "(a|b)*", abab, true, size },
    { "(a|b)+$", abab, true, size },
    { "(a|b)*c", abab + "c", true, size + 1 },
    { "((a)|b)*", abab, true, size },
    { "(ab|ac)*d", abac + "d", true, size + 1 },
    { "(a?b)*", abab, true, size },
    { "(a)*", as, true, size },
    { "(a)+b", as + "b", true, size + 1 },
    { "(a|b)*bc", abab + "c", true, size + 1 },
    // Every loop exit is tried on the way back before the whole try fails.
    { "^(a|b)*(c|$)x", abab, false, 0 },
    { "^(a*b)*(c|$)x", abab, false, 0 },
  };
  for (const auto& c : cases) {
    plsys::RegularExpression re(c.pattern);
    ASSERT_EQ(re.find(c.text), c.found) << c.pattern;
    EXPECT_FALSE(re.work_exhausted()) << c.pattern;
    if (c.found) {
      EXPECT_EQ(re.group_start(0), 0u) << c.pattern;
      EXPECT_EQ(re.group_end(0), c.end) << c.pattern;
    }
  }

  plsys::RegularExpression groups("((a)|b)*");
  ASSERT_TRUE(groups.find(abab));
  EXPECT_EQ(groups.group_start(1), size - 1);
  EXPECT_EQ(groups.group_start(2), size - 2);
  EXPECT_EQ(groups.group_end(2), size - 1);
}

std::string Optionals(int n)
{
  std::string pattern;
  for (int i = 0; i < n; ++i) {
    pattern += "a?";
  }
  return pattern + std::string(static_cast<std::size_t>(n), 'a');
}

std::string Alternating(std::size_t size)
{
  std::string text;
  text.reserve(size + 2);
  while (text.size() < size) {
    text += "ab";
  }
  return text;
}

// Searches whose work grows exponentially, or quadratically with a long text, give up within
// the budget: no answer, no positions, nothing printed, and quickly.
TEST(RegularExpressionBudget, RunawaySearchGivesUp)
{
  struct
  {
    const char* what;
    std::string pattern;
    std::string text;
    std::string easy; // a text the pattern matches at once
  } const cases[] = {
    { "2^30 ways to place the a's", Optionals(30), std::string(30, 'a'), std::string(60, 'a') },
    { "every split of every start", "(a|aa)+$", std::string(30, 'a') + "b", "aa" },
    { "every start runs to the end", "(a|b)*c", Alternating(1 << 20) + "dc", "abc" },
  };
  for (const auto& c : cases) {
    plsys::RegularExpression re(c.pattern.c_str());
    testing::internal::CaptureStdout();
    auto start = std::chrono::steady_clock::now();
    bool found = re.find(c.text);
    double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
    EXPECT_FALSE(found) << c.what;
    EXPECT_TRUE(re.work_exhausted()) << c.what;
    EXPECT_EQ(re.group_start(0), npos) << c.what;
    EXPECT_EQ(re.group_text(0), "") << c.what;
    EXPECT_LT(seconds, 30.0) << c.what;

    // The next search starts with a whole budget.
    EXPECT_TRUE(re.find(c.easy)) << c.what;
    EXPECT_FALSE(re.work_exhausted()) << c.what;
  }

  // A new program clears the mark, and so does a copy.
  plsys::RegularExpression re(Optionals(30).c_str());
  ASSERT_FALSE(re.find(std::string(30, 'a')));
  ASSERT_TRUE(re.work_exhausted());
  plsys::RegularExpression copy(re);
  EXPECT_FALSE(copy.work_exhausted());
  ASSERT_TRUE(re.compile("a"));
  EXPECT_FALSE(re.work_exhausted());
}

// Heavy but bounded searches keep their answers: smaller cases of the runaway patterns, and
// linear searches over megabytes of text.
TEST(RegularExpressionBudget, BoundedSearchKeepsItsAnswer)
{
  std::string lines;
  while (lines.size() < (1 << 20)) {
    lines += "some words here\n";
  }
  std::string const abab = Alternating(2 << 20);
  struct
  {
    std::string pattern;
    std::string text;
    bool found;
    std::string::size_type start;
    std::string::size_type end;
  } const cases[] = {
    { Optionals(12), std::string(12, 'a'), true, 0, 12 },
    { Optionals(12), std::string(11, 'a'), false, 0, 0 },
    { "(a|aa)+$", std::string(20, 'a') + "b", false, 0, 0 },
    { "(a|aa)+$", std::string(20, 'a'), true, 0, 20 },
    { "(a|b)*c", Alternating(1024) + "dc", true, 1025, 1026 },
    { "(a|b)*c", abab + "c", true, 0, abab.size() + 1 },
    { "^(a|b)*(c|$)x", Alternating(1 << 20), false, 0, 0 },
    { "[^\n]*foo", lines + "foo", true, lines.size(), lines.size() + 3 },
    { "(words|here|some| )+\n", lines, true, 0, 16 },
    // A try from each start of a long run of the leading repetition would cost a quadratic
    // search, past the budget, before the match that follows the run.
    { "([^:]+): error", std::string(8000, 'a') + ": x f: error", true, 8001, 8012 },
    { "[a-z]*[0-9]", std::string(8000, 'a') + " 7", true, 8001, 8002 },
  };
  for (const auto& c : cases) {
    plsys::RegularExpression re(c.pattern.c_str());
    ASSERT_EQ(re.find(c.text), c.found) << c.pattern;
    EXPECT_FALSE(re.work_exhausted()) << c.pattern;
    if (c.found) {
      EXPECT_EQ(re.group_start(0), c.start) << c.pattern;
      EXPECT_EQ(re.group_end(0), c.end) << c.pattern;
    }
  }
}

TEST(RegularExpressionValue, CopyAssignAndEquality)
{
  plsys::RegularExpression none;
  plsys::RegularExpression alsoNone(nullptr);
  plsys::RegularExpression abc("a(b)c");
  plsys::RegularExpression abc2("a(b)c");
  plsys::RegularExpression abd("a(b)d");

  EXPECT_FALSE(none.find("a"));
  EXPECT_FALSE(alsoNone.find(""));
  EXPECT_TRUE(abc == abc);
  EXPECT_TRUE(abc == abc2);
  EXPECT_FALSE(abc == abd);
  EXPECT_FALSE(abc == none);
  EXPECT_FALSE(none == abc);
  EXPECT_TRUE(none == alsoNone);
  // Equality compares the compiled programs, not the spelling.
  EXPECT_TRUE(plsys::RegularExpression("a") == plsys::RegularExpression("\\a"));
  EXPECT_FALSE(plsys::RegularExpression("a") == plsys::RegularExpression("[a]"));
  EXPECT_FALSE(plsys::RegularExpression("ab") == plsys::RegularExpression("a\\b"));

  // deep_equal also wants the last matches at the same place of the same text.
  const char* text = "xabcx";
  std::string sameBytes(text);
  ASSERT_TRUE(abc.find(text));
  ASSERT_TRUE(abc2.find(text));
  EXPECT_TRUE(abc.deep_equal(abc2));
  ASSERT_TRUE(abc2.find(sameBytes));
  EXPECT_TRUE(abc == abc2);
  EXPECT_FALSE(abc.deep_equal(abc2));

  // A copy carries the program and the whole match, not the groups.
  plsys::RegularExpression copy(abc);
  EXPECT_TRUE(copy == abc);
  EXPECT_TRUE(copy.deep_equal(abc));
  EXPECT_EQ(copy.group_start(1), npos);
  ASSERT_TRUE(copy.find("zabc"));
  EXPECT_EQ(copy.group_start(1), 2u);
  EXPECT_FALSE(copy.deep_equal(abc));

  plsys::RegularExpression assigned("q");
  assigned = abd;
  EXPECT_TRUE(assigned == abd);
  EXPECT_TRUE(assigned.find("abd"));
  EXPECT_FALSE(assigned.find("abc"));
  plsys::RegularExpression& self = assigned;
  assigned = self;
  EXPECT_TRUE(assigned.find("abd"));
  assigned = none;
  EXPECT_FALSE(assigned.find("abd"));
  EXPECT_TRUE(assigned == none);

  plsys::RegularExpression fromNone(none);
  EXPECT_FALSE(fromNone.find(""));
}

TEST(RegularExpressionValue, CopyOwnsItsProgram)
{
  // The must string and first character live in the copy's own buffer.
  std::vector<plsys::RegularExpression> list;
  {
    plsys::RegularExpression original("x*needle");
    plsys::RegularExpression anchored("^hay");
    list.push_back(original);
    list.push_back(anchored);
    list.push_back(plsys::RegularExpression("n(e+)dle"));
  }
  std::string text = std::string(1000, 'h') + "needle";
  ASSERT_TRUE(list[0].find(text));
  EXPECT_EQ(list[0].group_start(0), 1000u);
  EXPECT_FALSE(list[0].find("neeedle"));
  EXPECT_TRUE(list[1].find("haystack"));
  EXPECT_FALSE(list[1].find(" haystack"));
  ASSERT_TRUE(list[2].find(text));
  EXPECT_EQ(list[2].group_text(1), "ee");

  plsys::RegularExpression assigned;
  {
    plsys::RegularExpression source("x*needle");
    assigned = source;
  }
  EXPECT_TRUE(assigned.find(text));
  EXPECT_FALSE(assigned.find("needl"));
}

} // namespace
