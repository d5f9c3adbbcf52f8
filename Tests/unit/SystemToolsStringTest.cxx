// String utilities of plsys::SystemTools.
#include "hosys/SystemTools.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

using plsys::SystemTools;

namespace {

// Owns a character array returned by the system tools.
using Owned = std::unique_ptr<char[]>;

// Copies the text out, because a temporary Owned passed in frees its array at the end of the
// calling statement. Null becomes "(null)", which keeps a null result distinct from an empty array
// and avoids building a std::string from a null pointer.
std::string TextOf(const Owned& p)
{
  return p ? std::string(p.get()) : std::string("(null)");
}

TEST(SystemToolsString, CaseConversion)
{
  struct Case
  {
    std::string in;
    std::string capitalized;
    std::string capitalizedWords;
    std::string unCapitalizedWords;
    std::string lower;
    std::string upper;
  };
  // "hELLO" separates the rules: Capitalized lowers everything after the first character and gives
  // "Hello", while CapitalizedWords raises only the first letter of a word and gives "HELLO".
  // White space, including tab and newline, starts a new word; hyphen and underscore do not, so
  // "a-b c_d" becomes "A-b C_d".
  const Case cases[] = {
    { "hELLO", "Hello", "HELLO", "hELLO", "hello", "HELLO" },
    { "hello big world",
      "Hello big world",
      "Hello Big World",
      "hello big world",
      "hello big world",
      "HELLO BIG WORLD" },
    { "Big\tWide\nWorld",
      "Big\twide\nworld",
      "Big\tWide\nWorld",
      "big\twide\nworld",
      "big\twide\nworld",
      "BIG\tWIDE\nWORLD" },
    { "3rd place", "3rd place", "3rd Place", "3rd place", "3rd place", "3RD PLACE" },
    { "", "", "", "", "", "" },
    { "a-b c_d", "A-b c_d", "A-b C_d", "a-b c_d", "a-b c_d", "A-B C_D" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::Capitalized(c.in), c.capitalized) << c.in;
    EXPECT_EQ(SystemTools::CapitalizedWords(c.in), c.capitalizedWords) << c.in;
    EXPECT_EQ(SystemTools::UnCapitalizedWords(c.in), c.unCapitalizedWords) << c.in;
    EXPECT_EQ(SystemTools::LowerCase(c.in), c.lower) << c.in;
    EXPECT_EQ(SystemTools::UpperCase(c.in), c.upper) << c.in;
  }
}

// Bytes above 0x7f (UTF-8 text) pass through unchanged in the default locale, and the
// classification never sees a negative value (UBSan and glibc's table lookup would object).
TEST(SystemToolsString, CaseConversionKeepsHighBytes)
{
  std::string all;
  // The counter is an int, since an unsigned char would wrap before reaching 256. Zero is left
  // out, so the string holds the 255 byte values 1 to 255.
  for (int b = 1; b < 256; ++b) {
    all += static_cast<char>(b);
  }
  std::string lower = SystemTools::LowerCase(all);
  std::string upper = SystemTools::UpperCase(all);
  ASSERT_EQ(lower.size(), all.size());
  ASSERT_EQ(upper.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative; the cast gives 128 to 255 for
    // the range checks and for the byte number in the message. Letter cases lie 32 apart: 'A' is
    // 65 and 'a' is 97.
    unsigned char b = static_cast<unsigned char>(all[i]);
    if (b >= 'A' && b <= 'Z') {
      EXPECT_EQ(lower[i], static_cast<char>(b + 32));
    } else if (b >= 'a' && b <= 'z') {
      EXPECT_EQ(upper[i], static_cast<char>(b - 32));
    } else {
      EXPECT_EQ(lower[i], all[i]) << "byte " << int(b);
      EXPECT_EQ(upper[i], all[i]) << "byte " << int(b);
    }
  }
  // The text starts with a two-byte character. Its first byte is not a letter, so Capitalized
  // raises nothing and only lowers the "P" of "Paris". The "t" after it is inside a word, so
  // CapitalizedWords returns the text unchanged.
  const std::string utf8 = "\xc3\xa9t\xc3\xa9 \xc3\xa0 Paris";
  EXPECT_EQ(SystemTools::Capitalized(utf8), "\xc3\xa9t\xc3\xa9 \xc3\xa0 paris");
  EXPECT_EQ(SystemTools::CapitalizedWords(utf8), utf8);
  EXPECT_EQ(SystemTools::UnCapitalizedWords(utf8), "\xc3\xa9t\xc3\xa9 \xc3\xa0 paris");
  EXPECT_EQ(SystemTools::AddSpaceBetweenCapitalizedWords("\xc3\xa9X"), "\xc3\xa9 X");
}

TEST(SystemToolsString, AddSpaceBetweenCapitalizedWords)
{
  struct Case
  {
    const char* in;
    const char* out;
  };
  // A space goes before an upper-case letter whose predecessor is neither upper-case nor a space.
  // In "HelloWorldABC" that holds for "W" after "o" and "A" after "d", but not for "B" or "C". A
  // digit counts as a predecessor, so "a1B" is split, while "ABCDef" has no such place.
  const Case cases[] = {
    { "HelloWorldABC", "Hello World ABC" },
    { "Hello World", "Hello World" },
    { "helloWorld", "hello World" },
    { "ABCDef", "ABCDef" },
    { "a1B", "a1 B" },
    { "", "" },
    { "X", "X" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::AddSpaceBetweenCapitalizedWords(c.in), c.out) << c.in;
  }
}

TEST(SystemToolsString, NewArrays)
{
  // Each non-null result is a new array that the caller must free with delete[], which the Owned
  // temporary does. A null argument adds nothing to the text.
  EXPECT_EQ(TextOf(Owned(SystemTools::AppendStrings("ab", "cd"))), "abcd");
  EXPECT_EQ(TextOf(Owned(SystemTools::AppendStrings(nullptr, "cd"))), "cd");
  EXPECT_EQ(TextOf(Owned(SystemTools::AppendStrings("ab", nullptr))), "ab");
  // Null comes back only when all arguments are null. There is then no array to own, so the
  // pointer is compared directly.
  EXPECT_EQ(SystemTools::AppendStrings(nullptr, nullptr), nullptr);
  EXPECT_EQ(TextOf(Owned(SystemTools::AppendStrings("a", "b", "c"))), "abc");
  EXPECT_EQ(TextOf(Owned(SystemTools::AppendStrings(nullptr, "b", nullptr))), "b");
  EXPECT_EQ(TextOf(Owned(SystemTools::AppendStrings("a", nullptr, "c"))), "ac");
  EXPECT_EQ(SystemTools::AppendStrings(nullptr, nullptr, nullptr), nullptr);
  // Two empty strings are not two nulls: the result is an empty array, and a null would show up as
  // "(null)" here.
  EXPECT_EQ(TextOf(Owned(SystemTools::AppendStrings("", ""))), "");

  const char original[] = "text";
  Owned copy(SystemTools::DuplicateString(original));
  // Compares addresses, not text: the copy must be an array of its own, because Owned will
  // delete[] it while the original lives on the stack.
  ASSERT_NE(copy.get(), original);
  EXPECT_STREQ(copy.get(), "text");
  EXPECT_EQ(SystemTools::DuplicateString(nullptr), nullptr);

  // The second argument is a set of characters, not a substring: "-" and "_" are each dropped
  // wherever they stand.
  EXPECT_EQ(TextOf(Owned(SystemTools::RemoveChars("a-b_c-d", "-_"))), "abcd");
  EXPECT_EQ(TextOf(Owned(SystemTools::RemoveChars("abc", ""))), "abc");
  EXPECT_EQ(TextOf(Owned(SystemTools::RemoveChars("---", "-"))), "");
  EXPECT_EQ(SystemTools::RemoveChars(nullptr, "-"), nullptr);
  // Only 0 to 9 and upper-case A to F survive, so the "x" and the lower-case "a" go and "0x1aF"
  // leaves "01F".
  EXPECT_EQ(TextOf(Owned(SystemTools::RemoveCharsButUpperHex("0x1aF"))), "01F");
  EXPECT_EQ(TextOf(Owned(SystemTools::RemoveCharsButUpperHex("GHZ 9-A:b"))), "9A");
  EXPECT_EQ(SystemTools::RemoveCharsButUpperHex(nullptr), nullptr);
}

TEST(SystemToolsString, CountAndReplaceChars)
{
  EXPECT_EQ(SystemTools::CountChar("a;b;;c", ';'), 3u);
  EXPECT_EQ(SystemTools::CountChar("abc", 'x'), 0u);
  EXPECT_EQ(SystemTools::CountChar(nullptr, 'x'), 0u);

  // A writable array is needed because ReplaceChars edits in place and returns the pointer it was
  // given. The second argument is again a set, so both "." and "-" turn into "_".
  char text[] = "a.b-c.d";
  EXPECT_EQ(SystemTools::ReplaceChars(text, ".-", '_'), text);
  EXPECT_STREQ(text, "a_b_c_d");
  EXPECT_EQ(SystemTools::ReplaceChars(nullptr, ".", '_'), nullptr);
}

TEST(SystemToolsString, ReplaceString)
{
  struct Case
  {
    std::string in;
    const char* search;
    const char* with;
    std::string out;
  };
  // Matches are taken from the left without overlap: in "aaa" the first two letters become "b" and
  // the last "a" stays. An empty search string changes nothing.
  const Case cases[] = {
    { "aaa", "aa", "b", "ba" },
    { "abc", "", "x", "abc" },
    { "abc", "d", "x", "abc" },
    { "a.b.c", ".", "::", "a::b::c" },
    // The replacement is not searched again.
    { "ab", "a", "aa", "aab" },
    { "xyxy", "xy", "", "" },
    { "//a//", "//", "/", "/a/" },
    // A zero byte is part of the text, not its end.
    { std::string("a\0b.a", 5), "a", "c", std::string("c\0b.c", 5) },
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    SystemTools::ReplaceString(s, c.search, c.with);
    EXPECT_EQ(s, c.out) << c.in << " / " << c.search;
  }
}

TEST(SystemToolsString, StartsEndsAndFindLast)
{
  // An empty prefix or suffix matches, one longer than the text does not, and a null on either
  // side gives false.
  EXPECT_TRUE(SystemTools::StringStartsWith("abc", "ab"));
  EXPECT_TRUE(SystemTools::StringStartsWith("abc", ""));
  EXPECT_FALSE(SystemTools::StringStartsWith("ab", "abc"));
  EXPECT_FALSE(SystemTools::StringStartsWith("abc", "b"));
  EXPECT_FALSE(SystemTools::StringStartsWith(nullptr, "a"));
  EXPECT_FALSE(SystemTools::StringStartsWith("a", nullptr));

  EXPECT_TRUE(SystemTools::StringEndsWith("abc", "bc"));
  EXPECT_TRUE(SystemTools::StringEndsWith("abc", ""));
  EXPECT_TRUE(SystemTools::StringEndsWith("abc", "abc"));
  EXPECT_FALSE(SystemTools::StringEndsWith("bc", "abc"));
  EXPECT_FALSE(SystemTools::StringEndsWith("abc", "ab"));
  EXPECT_FALSE(SystemTools::StringEndsWith(nullptr, "a"));
  EXPECT_FALSE(SystemTools::StringEndsWith("a", nullptr));

  const char* text = "abcabc";
  // These compare positions, not text. "bc" occurs at offsets 1 and 4 and the later one is
  // returned; an empty search string is found at the terminating zero, offset 6.
  EXPECT_EQ(SystemTools::FindLastString(text, "bc"), text + 4);
  EXPECT_EQ(SystemTools::FindLastString(text, "abc"), text + 3);
  EXPECT_EQ(SystemTools::FindLastString(text, "abcabc"), text);
  EXPECT_EQ(SystemTools::FindLastString(text, ""), text + 6);
  EXPECT_EQ(SystemTools::FindLastString(text, "x"), nullptr);
  EXPECT_EQ(SystemTools::FindLastString(text, "abcabca"), nullptr);
  EXPECT_EQ(SystemTools::FindLastString(nullptr, "a"), nullptr);
  EXPECT_EQ(SystemTools::FindLastString(text, nullptr), nullptr);
}

TEST(SystemToolsString, CropString)
{
  struct Case
  {
    const char* in;
    size_t max;
    const char* out;
  };
  // The result has exactly max characters when the text is longer than that, and max 0 means no
  // limit. From 5 up, three dots replace the middle and the front gets the odd character: max 6
  // keeps 3, two in front and one behind, giving "ab...j". Below 5 the dots shrink first, and max
  // 1 leaves just the last character.
  const Case cases[] = {
    { "abcdefghij", 1, "j" },
    { "abcdefghij", 2, "aj" },
    { "abcdefghij", 3, "a.j" },
    { "abcdefghij", 4, "a..j" },
    { "abcdefghij", 5, "a...j" },
    { "abcdefghij", 6, "ab...j" },
    { "abcdefghij", 7, "ab...ij" },
    { "abcdefghij", 9, "abc...hij" },
    { "abcdefghij", 10, "abcdefghij" },
    { "abcdefghij", 0, "abcdefghij" },
    { "", 3, "" },
    { "abc", 20, "abc" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::CropString(c.in, c.max), c.out) << c.in << " to " << c.max;
  }
}

TEST(SystemToolsString, SplitString)
{
  struct Case
  {
    const char* in;
    char separator;
    bool isPath;
    std::vector<std::string> parts;
  };
  // A separator that stands first in a part belongs to that part's text. After "x:" in "x:::y",
  // "::y" remains: its first colon is kept and the second ends the part, so the parts are "x", ":"
  // and "y". With isPath a leading "/" becomes a part of its own. A separator at the end yields an
  // empty last part, but an empty input yields no parts.
  const Case cases[] = {
    { "x:y:z", ':', false, { "x", "y", "z" } },
    { "x::y", ':', false, { "x", ":y" } },
    { ":x", ':', false, { ":x" } },
    { "x:", ':', false, { "x", "" } },
    { "x:::y", ':', false, { "x", ":", "y" } },
    { "", ':', false, {} },
    { "/usr/lib", '/', true, { "/", "usr", "lib" } },
    { "/", '/', true, { "/", "" } },
    { "/usr/lib", '/', false, { "/usr", "lib" } },
    { "usr/lib/", '/', true, { "usr", "lib", "" } },
    { "//a", '/', true, { "/", "/a" } },
  };
  for (const Case& c : cases) {
    std::vector<plsys::String> parts = SystemTools::SplitString(c.in, c.separator, c.isPath);
    // Copied into std::string elements so that both sides of the comparison have the same vector
    // type.
    std::vector<std::string> got(parts.begin(), parts.end());
    EXPECT_EQ(got, c.parts) << c.in;
  }
}

// The first argument as the caller reads it after the estimate: the estimate must leave the
// list where it was.
const void* firstArgumentAfterEstimate;

// Turns real variadic arguments into the va_list that EstimateFormatLength takes, then reads from
// the same list to show whether the call moved it.
int Estimate(const char* format, ...)
{
  va_list ap;
  va_start(ap, format);
  int n = SystemTools::EstimateFormatLength(format, ap);
  firstArgumentAfterEstimate = nullptr;
  // The argument is read only when the format starts with "%s", because va_arg with a type that
  // does not match the argument passed is undefined. In other cases the reset above leaves null,
  // not a value from an earlier call.
  if (format && format[0] == '%' && format[1] == 's') {
    firstArgumentAfterEstimate = va_arg(ap, const char*);
  }
  va_end(ap);
  return n;
}

TEST(SystemToolsString, EstimateFormatLength)
{
  // The estimate is the format's own length plus 64 for a number or character and the text length
  // for "%s": "%d items" gives 8 + 64 = 72.
  EXPECT_EQ(Estimate("%d items", 5), 72);
  EXPECT_EQ(Estimate("100%%"), 5);
  const char* ab = "ab";
  // Format length 5, plus 2 for "ab" and nothing for the null string, gives 7. The cast passes the
  // null with the pointer type that "%s" reads.
  EXPECT_EQ(Estimate("%s-%s", ab, static_cast<const char*>(nullptr)), 7);
  EXPECT_EQ(firstArgumentAfterEstimate, ab);
  EXPECT_EQ(Estimate("%5.2f|%g|%s", 1.5, 2.5, "xyz"), 11 + 64 + 64 + 3);
  EXPECT_EQ(Estimate("%d %c", 7, 'c'), 5 + 64 + 64);
  EXPECT_EQ(Estimate("plain"), 5);
  EXPECT_EQ(Estimate(nullptr), 0);
  // A "%" that ends the format takes no argument.
  EXPECT_EQ(Estimate("50%"), 3);
  EXPECT_EQ(Estimate("%-"), 2);
}

TEST(SystemToolsString, EscapeChars)
{
  struct Case
  {
    const char* in;
    const char* chars;
    char escape;
    const char* out;
  };
  // The escape character is itself escaped only if it is in the set, so the lone backslash in the
  // first case stays single. A null or empty set changes nothing, and null text gives an empty
  // string.
  const Case cases[] = {
    { "say \"hi\" \\ there", "\"", '\\', "say \\\"hi\\\" \\ there" },
    { "a;b c", "; ", '%', "a%;b% c" },
    { "abc", "", '\\', "abc" },
    { "abc", nullptr, '\\', "abc" },
    { nullptr, "a", '\\', "" },
    { "", "a", '\\', "" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::EscapeChars(c.in, c.chars, c.escape), c.out) << (c.in ? c.in : "(null)");
  }
  // Without a third argument the escape character is a backslash.
  EXPECT_EQ(SystemTools::EscapeChars("a\"b", "\""), "a\\\"b");
}

} // namespace
