/*
 * Runs the list operations of the script language on variables whose text is elements joined by
 * ';'. InitialPass picks a handler by the first argument; the handler checks its argument count,
 * reads the list through GetListItems or its copying wrapper GetList, and resolves indices with
 * GetIndex. That read applies policy PLP0007, so a handler may see fewer elements than the text
 * holds; APPEND alone skips it and works on the raw text. The other handlers that change a list
 * edit a copy and store it as their last step, so an error leaves the variable as it was.
 */
#include "plListCommand.h"

#include "plMakefile.h"
#include "plListItems.h"
#include "plPolicies.h"
#include "plSystemTools.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// The index text read as atoi would (blanks, a sign, the leading digits; 0 without digits).
// False when the number does not fit 32 bits: wrapped, it could name an element that exists.
bool ReadIndex(std::string const& text, int& index)
{
  // strtoll clamps a number too long for 64 bits to its own limits, which also fail the test
  // below. With a narrower read, 4294967296 could wrap to 0 and name the first element. On failure
  // index is not written, so callers print the text instead.
  long long const value = std::strtoll(text.c_str(), nullptr, 10);
  if (value < INT32_MIN || value > INT32_MAX) {
    return false;
  }
  index = static_cast<int>(value);
  return true;
}

// The error of an invalid index: the index (as written when it does not fit 32 bits) and the
// valid range.
std::string OutOfRange(std::string const& index, std::string const& range)
{
  return "index: " + index + " out of range (" + range + ")";
}

} // namespace

const char* plListCommand::GetFullDocumentation()
{
  return "  list(LENGTH <list> <output variable>)\n"
         "  list(GET <list> <element index> [<element index> ...]\n"
         "       <output variable>)\n"
         "  list(APPEND <list> <element> [<element> ...])\n"
         "  list(FIND <list> <value> <output variable>)\n"
         "  list(INSERT <list> <element_index> <element> [<element> ...])\n"
         "  list(REMOVE_ITEM <list> <value> [<value> ...])\n"
         "  list(REMOVE_AT <list> <index> [<index> ...])\n"
         "  list(REMOVE_DUPLICATES <list>)\n"
         "  list(REVERSE <list>)\n"
         "  list(SORT <list>)\n"
         "LENGTH stores the number of elements of the list.  GET stores the elements at the "
         "given indices.  APPEND adds elements at the end.  FIND stores the index of the first "
         "element equal to the value, or -1.  INSERT puts elements before the given index.  "
         "REMOVE_ITEM removes every element equal to one of the values, REMOVE_AT the elements "
         "at the given indices, REMOVE_DUPLICATES every repeated element after its first.  "
         "REVERSE reverses the order of the elements, SORT sorts them.\n"
         "The sub-commands APPEND, INSERT, REMOVE_AT, REMOVE_ITEM, REMOVE_DUPLICATES, REVERSE "
         "and SORT change the list variable in the current scope, as set() does.\n"
         "A list is a string of elements separated by ';'.  An index may be negative: -1 is "
         "the last element, -2 the one before it, and so on.";
}

bool plListCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("must be called with at least one argument.");
    return false;
  }
  // The match is exact and case-sensitive. Handlers receive the whole argument vector, so the list
  // name is args[1] and their counts include the sub-command.
  const std::string& subCommand = args[0];
  if (subCommand == "LENGTH") {
    return this->HandleLengthCommand(args);
  }
  if (subCommand == "GET") {
    return this->HandleGetCommand(args);
  }
  if (subCommand == "APPEND") {
    return this->HandleAppendCommand(args);
  }
  if (subCommand == "FIND") {
    return this->HandleFindCommand(args);
  }
  if (subCommand == "INSERT") {
    return this->HandleInsertCommand(args);
  }
  if (subCommand == "REMOVE_AT") {
    return this->HandleRemoveAtCommand(args);
  }
  if (subCommand == "REMOVE_ITEM") {
    return this->HandleRemoveItemCommand(args);
  }
  if (subCommand == "REMOVE_DUPLICATES") {
    return this->HandleRemoveDuplicatesCommand(args);
  }
  if (subCommand == "SORT") {
    return this->HandleSortCommand(args);
  }
  if (subCommand == "REVERSE") {
    return this->HandleReverseCommand(args);
  }
  this->SetError("does not recognize sub-command " + subCommand);
  return false;
}

// Copies the elements out for handlers that edit them. Both a missing list and a policy refusal
// return false, but after a refusal the list has been filled all the same.
bool plListCommand::GetList(std::vector<std::string>& list, const char* var)
{
  bool allowed = true;
  std::shared_ptr<const plListItems> items = this->GetListItems(var, allowed);
  if (!items) {
    return false;
  }
  list = items->Items();
  return allowed;
}

// Returns the elements as the policy lets callers see them, or null when there is no list. The
// policy is consulted just for lists that hold an empty element. A null result leaves allowed
// true, so a caller that needs a permitted list must test both.
std::shared_ptr<const plListItems> plListCommand::GetListItems(const char* var, bool& allowed)
{
  allowed = true;
  if (!var) {
    return nullptr;
  }
  const char* listString = nullptr;
  std::shared_ptr<const plListItems> items = this->Makefile->GetDefinitionItems(var, &listString);
  if (!items || !items->HasEmpty()) {
    return items;
  }
  switch (this->Makefile->GetPolicyStatus(plPolicies::PLP0007)) {
    case plPolicies::WARN: {
      std::string warning;
      if (plPolicies* policies = this->Makefile->GetPolicies()) {
        warning = policies->GetPolicyWarning(plPolicies::PLP0007);
      }
      warning += " List has value = [";
      warning += listString;
      warning += "].";
      this->Makefile->IssueMessage(plon::AUTHOR_WARNING, warning);
    }
      // WARN keeps the old behaviour.
      [[fallthrough]];
    case plPolicies::OLD: {
      // For a;;b the caller gets two elements here, and three under NEW. The filtered list is a
      // new object, so the shared items stay as they are.
      std::vector<std::string> kept;
      for (std::string const& e : items->Items()) {
        if (!e.empty()) {
          kept.push_back(e);
        }
      }
      return std::make_shared<const plListItems>(std::move(kept));
    }
    case plPolicies::NEW:
      return items;
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS: {
      std::string error;
      if (plPolicies* policies = this->Makefile->GetPolicies()) {
        error = policies->GetRequiredPolicyError(plPolicies::PLP0007);
      }
      this->Makefile->IssueMessage(plon::FATAL_ERROR, error);
      allowed = false;
      return items;
    }
  }
  return items;
}

// Turns index text into a position from 0 to size - 1, or sets the error and returns false. With
// three elements, -1 becomes 2 and -3 becomes 0, while 3 and -4 fail. In an empty list every index
// fails, so after success callers may use the index unchecked.
bool plListCommand::GetIndex(std::string const& text, std::size_t size, int& index)
{
  int const n = static_cast<int>(size);
  bool const fits = ReadIndex(text, index);
  if (fits && index < 0) {
    index += n;
  }
  if (!fits || index < 0 || index >= n) {
    this->SetError(OutOfRange(fits ? std::to_string(index) : text,
                              "-" + std::to_string(n) + ", " + std::to_string(n > 0 ? n - 1 : 0)));
    return false;
  }
  return true;
}

// Joins the list to text and binds it anew, so a handler that ends here rewrites the whole value
// even if no element changed.
void plListCommand::StoreList(const std::string& name, std::vector<std::string> const& list)
{
  std::string const value = plSystemTools::JoinList(list);
  this->Makefile->AddDefinition(name, value.c_str());
}

bool plListCommand::HandleLengthCommand(std::vector<std::string> const& args)
{
  if (args.size() != 3) {
    this->SetError("sub-command LENGTH requires two arguments.");
    return false;
  }
  // The count is of whatever the read left, also after a refused read.
  bool allowed;
  std::shared_ptr<const plListItems> items = this->GetListItems(args[1].c_str(), allowed);
  std::size_t const n = items ? items->Items().size() : 0;
  this->Makefile->AddDefinition(args[2], std::to_string(n).c_str());
  return true;
}

// The last argument is the output variable, so the indices run from args[2] to the one before it.
// A missing or refused list is no error: the output becomes NOTFOUND. A bad index returns before
// the output is written. From a;b;c, the indices 0 and -1 store a;c.
bool plListCommand::HandleGetCommand(std::vector<std::string> const& args)
{
  if (args.size() < 4) {
    this->SetError("sub-command GET requires at least three arguments.");
    return false;
  }
  const std::string& out = args.back();
  bool allowed;
  std::shared_ptr<const plListItems> items = this->GetListItems(args[1].c_str(), allowed);
  if (!items || !allowed) {
    this->Makefile->AddDefinition(out, "NOTFOUND");
    return true;
  }
  std::vector<std::string> const& list = items->Items();
  std::string value;
  for (std::size_t i = 2; i + 1 < args.size(); ++i) {
    int index;
    if (!this->GetIndex(args[i], list.size(), index)) {
      return false;
    }
    if (i > 2) {
      value += ';';
    }
    value += list[static_cast<std::size_t>(index)];
  }
  this->Makefile->AddDefinition(out, value.c_str());
  return true;
}

bool plListCommand::HandleAppendCommand(std::vector<std::string> const& args)
{
  if (args.size() < 2) {
    this->SetError("sub-command APPEND requires at least one argument.");
    return false;
  }
  if (args.size() == 2) {
    return true;
  }
  const std::string& name = args[1];
  // Only whether the value is empty decides the separators, so the new text is built apart
  // and added to the stored value in place: appending costs the new elements, not the list.
  const char* current = this->Makefile->GetDefinition(name);
  bool empty = !current || !*current;
  std::string suffix;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (!empty) {
      suffix += ';';
    }
    suffix += args[i];
    // Stays true as long as the old value and the elements so far are all empty. Appending an
    // empty element and then b to an empty value gives b, whereas on the value a it gives a;;b.
    empty = empty && args[i].empty();
  }
  if (current && this->Makefile->AppendToDefinition(name, suffix)) {
    return true;
  }
  // Unset, or set only in the cache: the scope gets a new binding.
  std::string value = current ? current : "";
  value += suffix;
  this->Makefile->AddDefinition(name, value.c_str());
  return true;
}

// Positions count the elements the policy left: in a;;b, b is at 1 under OLD and at 2 under NEW. A
// missing list, a refused one and an absent value all give -1.
bool plListCommand::HandleFindCommand(std::vector<std::string> const& args)
{
  if (args.size() != 4) {
    this->SetError("sub-command FIND requires three arguments.");
    return false;
  }
  const std::string& out = args[3];
  int position = -1;
  bool allowed;
  std::shared_ptr<const plListItems> items = this->GetListItems(args[1].c_str(), allowed);
  if (items && allowed) {
    std::vector<std::string> const& list = items->Items();
    auto it = std::find(list.begin(), list.end(), args[2]);
    if (it != list.end()) {
      position = static_cast<int>(it - list.begin());
    }
  }
  this->Makefile->AddDefinition(out, std::to_string(position).c_str());
  return true;
}

bool plListCommand::HandleInsertCommand(std::vector<std::string> const& args)
{
  if (args.size() < 4) {
    this->SetError("sub-command INSERT requires at least three arguments.");
    return false;
  }
  const std::string& name = args[1];
  std::vector<std::string> list;
  int index;
  // GetList fills the list before the other branch takes its size. An empty list needs its own
  // test, as GetIndex would refuse even 0 there.
  if (!this->GetList(list, name.c_str()) || list.empty()) {
    // Into no list only at 0, as read (so -0 too).
    bool const fits = ReadIndex(args[2], index);
    if (!fits || index != 0) {
      this->SetError(OutOfRange(fits ? std::to_string(index) : args[2], "0, 0"));
      return false;
    }
  } else if (!this->GetIndex(args[2], list.size(), index)) {
    return false;
  }
  // In a list with elements the index names an existing one, and the new elements go before it in
  // the order given: x at -1 turns a;b;c into a;b;x;c.
  list.insert(list.begin() + index, args.begin() + 3, args.end());
  this->StoreList(name, list);
  return true;
}

bool plListCommand::HandleRemoveItemCommand(std::vector<std::string> const& args)
{
  if (args.size() < 3) {
    this->SetError("sub-command REMOVE_ITEM requires two or more arguments.");
    return false;
  }
  const std::string& name = args[1];
  std::vector<std::string> list;
  if (!this->GetList(list, name.c_str())) {
    this->SetError("sub-command REMOVE_ITEM requires list to be present.");
    return false;
  }
  // The set makes each element one lookup, however many values are named. remove_if moves the kept
  // elements forward in order and erase cuts off the rest.
  std::set<std::string> const remove(args.begin() + 2, args.end());
  list.erase(std::remove_if(list.begin(),
                            list.end(),
                            [&remove](std::string const& e) { return remove.count(e) > 0; }),
             list.end());
  this->StoreList(name, list);
  return true;
}

bool plListCommand::HandleRemoveAtCommand(std::vector<std::string> const& args)
{
  if (args.size() < 3) {
    this->SetError("sub-command REMOVE_AT requires at least two arguments.");
    return false;
  }
  const std::string& name = args[1];
  std::vector<std::string> list;
  if (!this->GetList(list, name.c_str())) {
    this->SetError("sub-command REMOVE_AT requires list to be present.");
    return false;
  }
  // Marking first and removing afterwards lets each index refer to the list as it was read: 0 and
  // 1 on a;b;c leave c, where erasing one at a time would leave b. Naming an element twice, as 0
  // and -3 here, marks it once.
  std::vector<bool> drop(list.size(), false);
  for (std::size_t i = 2; i < args.size(); ++i) {
    int index;
    if (!this->GetIndex(args[i], list.size(), index)) {
      return false;
    }
    drop[static_cast<std::size_t>(index)] = true;
  }
  std::vector<std::string> kept;
  kept.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!drop[i]) {
      kept.push_back(std::move(list[i]));
    }
  }
  this->StoreList(name, kept);
  return true;
}

bool plListCommand::HandleRemoveDuplicatesCommand(std::vector<std::string> const& args)
{
  if (args.size() < 2) {
    this->SetError("sub-command REMOVE_DUPLICATES requires a list as an argument.");
    return false;
  }
  const std::string& name = args[1];
  std::vector<std::string> list;
  if (!this->GetList(list, name.c_str())) {
    this->SetError("sub-command REMOVE_DUPLICATES requires list to be present.");
    return false;
  }
  std::set<std::string> seen;
  std::vector<std::string> kept;
  kept.reserve(list.size());
  for (std::string& e : list) {
    // insert copies e into the set, so moving e away afterwards leaves the set intact. The first
    // of equal elements keeps its place: a;b;a;c;b becomes a;b;c.
    if (seen.insert(e).second) {
      kept.push_back(std::move(e));
    }
  }
  this->StoreList(name, kept);
  return true;
}

// The comparison is of text, not numbers: 10 sorts before 9, and B before a.
bool plListCommand::HandleSortCommand(std::vector<std::string> const& args)
{
  if (args.size() < 2) {
    this->SetError("sub-command SORT requires a list as an argument.");
    return false;
  }
  const std::string& name = args[1];
  std::vector<std::string> list;
  if (!this->GetList(list, name.c_str())) {
    this->SetError("sub-command SORT requires list to be present.");
    return false;
  }
  // Byte order: bytes above 127 sort after the ASCII ones.
  std::sort(list.begin(), list.end());
  this->StoreList(name, list);
  return true;
}

// The read has already applied the policy, so a;;b is stored as b;a under OLD and as b;;a under
// NEW.
bool plListCommand::HandleReverseCommand(std::vector<std::string> const& args)
{
  if (args.size() < 2) {
    this->SetError("sub-command REVERSE requires a list as an argument.");
    return false;
  }
  const std::string& name = args[1];
  std::vector<std::string> list;
  if (!this->GetList(list, name.c_str())) {
    this->SetError("sub-command REVERSE requires list to be present.");
    return false;
  }
  std::reverse(list.begin(), list.end());
  this->StoreList(name, list);
  return true;
}
