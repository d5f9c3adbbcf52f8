// plListItems: a variable's value split into its list items, kept beside the value so that
// list reads need not split the text again; appending a ';'-led text extends it in place.
#ifndef plListItems_h
#define plListItems_h

#include <string>
#include <vector>

class plListItems
{
public:
  // The items of the text as plSystemTools::ExpandListArgument gives them with empty items
  // kept, except that an empty text has no items.
  explicit plListItems(const std::string& text);
  // Given items (no empty one among them).
  explicit plListItems(std::vector<std::string> items);

  const std::vector<std::string>& Items() const { return this->List; }
  bool HasEmpty() const { return this->Empty; }

  // The items of the text followed by `suffix`, when that can be had by splitting the suffix
  // alone: the text is not empty, the suffix starts with a separator that counts as one
  // (no open bracket, no escaping backslash before it).  False, and nothing changed, when not.
  bool Extend(const std::string& suffix);

private:
  // Splits text[from..] and adds its items; records the state at its end.
  void Split(const std::string& text, std::size_t from);

  std::vector<std::string> List;
  // The brackets still open at the end of the text, and whether it ends in a backslash that
  // would escape what follows: either makes a following ';' part of the last item.
  int Nesting = 0;
  bool TrailingBackslash = false;
  bool Empty = false;
};

#endif
