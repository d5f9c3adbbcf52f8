// plListCommand: the script command `list`; reads, queries and rewrites `;`-lists held in
// variables.  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plListCommand_h
#define plListCommand_h

#include "plCommandBase.h"

#include <memory>
#include <string>
#include <vector>

class plListItems;

class plListCommand : public plCommandBase<plListCommand>
{
public:
  static constexpr const char* ClassName = "plListCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "list"; }
  const char* GetTerseDocumentation() override { return "List operations."; }
  const char* GetFullDocumentation() override;

protected:
  bool HandleLengthCommand(std::vector<std::string> const& args);
  bool HandleGetCommand(std::vector<std::string> const& args);
  bool HandleAppendCommand(std::vector<std::string> const& args);
  bool HandleFindCommand(std::vector<std::string> const& args);
  bool HandleInsertCommand(std::vector<std::string> const& args);
  bool HandleRemoveItemCommand(std::vector<std::string> const& args);
  bool HandleRemoveAtCommand(std::vector<std::string> const& args);
  bool HandleRemoveDuplicatesCommand(std::vector<std::string> const& args);
  bool HandleSortCommand(std::vector<std::string> const& args);
  bool HandleReverseCommand(std::vector<std::string> const& args);

  // The elements, with empty ones kept or dropped as policy PLP0007 says; false when the
  // variable is undefined or the policy refuses the read.
  bool GetList(std::vector<std::string>& list, const char* var);
  // The same read without a copy: the items (null when the variable is undefined) and whether
  // the policy lets them be read (false after the error; the items are then those read).
  std::shared_ptr<const plListItems> GetListItems(const char* var, bool& allowed);

private:
  // The index that the text names in a list of `size` elements, by the negative-index rule;
  // false after SetError when it is out of range.
  bool GetIndex(std::string const& text, std::size_t size, int& index);
  void StoreList(const std::string& name, std::vector<std::string> const& list);
};

#endif
