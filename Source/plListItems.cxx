#include "plListItems.h"

#include <utility>

plListItems::plListItems(const std::string& text)
{
  if (!text.empty()) {
    this->Split(text, 0);
  }
}

plListItems::plListItems(std::vector<std::string> items)
  : List(std::move(items))
{
}

bool plListItems::Extend(const std::string& suffix)
{
  if (this->List.empty() || suffix.empty() || suffix[0] != ';' || this->Nesting != 0 ||
      this->TrailingBackslash) {
    return false;
  }
  this->Split(suffix, 1);
  return true;
}

void plListItems::Split(const std::string& text, std::size_t from)
{
  // The same reading as plSystemTools::ExpandListArgument with empty items kept; a text
  // without a separator is one item as it stands, which this reading gives too.
  std::string item;
  int nesting = 0;
  bool trailing = false;
  const std::size_t n = text.size();
  std::size_t start = from;
  for (std::size_t i = from; i < n; ++i) {
    char const c = text[i];
    if (c == '\\') {
      if (i + 1 == n) {
        trailing = true;
        continue;
      }
      // Only an escaped separator loses its backslash.
      if (text[i + 1] == ';') {
        item.append(text, start, i - start);
        start = i + 1;
      }
      ++i;
    } else if (c == '[') {
      ++nesting;
    } else if (c == ']') {
      --nesting;
    } else if (c == ';' && nesting == 0) {
      item.append(text, start, i - start);
      this->Empty = this->Empty || item.empty();
      this->List.push_back(std::move(item));
      item.clear();
      start = i + 1;
    }
  }
  item.append(text, start, n - start);
  this->Empty = this->Empty || item.empty();
  this->List.push_back(std::move(item));
  this->Nesting = nesting;
  this->TrailingBackslash = trailing;
}
