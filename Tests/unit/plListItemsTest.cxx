// The split kept beside a list value must give exactly what splitting the text gives, also
// after appends extended it in place: brackets, escapes and empty items included.
#include "plListItems.h"

#include "plSystemTools.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Reference(const std::string& text)
{
  std::vector<std::string> items;
  if (!text.empty()) {
    plSystemTools::ExpandListArgument(text, items, true);
  }
  return items;
}

bool AnyEmpty(const std::vector<std::string>& items)
{
  for (std::string const& e : items) {
    if (e.empty()) {
      return true;
    }
  }
  return false;
}

const char* const Texts[] = {
  "", "a", ";", "a;b", "a;;b", ";a;", "[a;b];c", "[a;[b;]c];d", "]a;b", "a]b;[c",
  "a\\;b;c", "a\\", "a\\\\;b", "\\;", "[;", "a;b\\", "x;\\[;y", "[[]];z;",
};

TEST(plListItems, SplitsAsTheListReading)
{
  for (const char* text : Texts) {
    plListItems items(text);
    EXPECT_EQ(items.Items(), Reference(text)) << text;
    EXPECT_EQ(items.HasEmpty(), AnyEmpty(Reference(text))) << text;
  }
}

TEST(plListItems, ExtendedItemsMatchTheJoinedText)
{
  const char* const suffixes[] = { ";", ";x", ";x;", ";;", ";[y;z]", ";a\\;b", ";q\\", "x",
                                   "", ";]", ";[" };
  for (const char* text : Texts) {
    for (const char* suffix : suffixes) {
      plListItems items(text);
      std::string const joined = std::string(text) + suffix;
      if (items.Extend(suffix)) {
        EXPECT_EQ(items.Items(), Reference(joined)) << "[" << text << "] + [" << suffix << "]";
        EXPECT_EQ(items.HasEmpty(), AnyEmpty(Reference(joined))) << joined;
      } else {
        EXPECT_EQ(items.Items(), Reference(text)) << "unchanged: " << text;
      }
    }
  }
}

// Many appends in a row, over an alphabet of the characters that matter, each step checked.
TEST(plListItems, RepeatedAppendsStayExact)
{
  const char alphabet[] = { 'a', ';', '[', ']', '\\' };
  unsigned state = 12345;
  for (int run = 0; run < 200; ++run) {
    std::string text = "s";
    plListItems items(text);
    bool extended = true;
    for (int step = 0; step < 12 && extended; ++step) {
      std::string suffix = ";";
      for (int k = 0; k < 3; ++k) {
        state = state * 1103515245u + 12345u;
        suffix += alphabet[(state >> 16) % 5];
      }
      extended = items.Extend(suffix);
      if (extended) {
        text += suffix;
        ASSERT_EQ(items.Items(), Reference(text)) << text;
      }
    }
  }
}

} // namespace
