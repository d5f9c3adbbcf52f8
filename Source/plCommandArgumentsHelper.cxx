/*
 * Sorts a command's words into keyword sections. Parse first completes the group rules and resets
 * the arguments, then offers each word as a keyword to the registered arguments; one that matches
 * and may follow the section before it becomes active and consumes words until it reports
 * completion. Group rules are copied into the members present at the time of the call, so members
 * must be constructed before rules are set on or from their group, and all rules before Parse.
 */
#include "plCommandArgumentsHelper.h"

plCommandArgument::plCommandArgument(plCommandArgumentsHelper* args,
                                     const char* key,
                                     plCommandArgumentGroup* group)
  : Keyword(key)
  , Group(group)
{
  // Only the pointer is stored here: the derived part is not constructed yet, so no virtual method
  // may be called on it.
  if (args) {
    args->AddArgument(this);
  }
  if (this->Group) {
    this->Group->Members.push_back(this);
  }
}

plCommandArgument::~plCommandArgument() = default;

void plCommandArgument::Follows(const plCommandArgument* arg)
{
  // The first rule turns "anywhere" into "only after those listed". Null is stored like any other
  // predecessor and matches the start, where Parse has no previous section.
  this->AnyPredecessor = false;
  this->Predecessors.insert(arg);
}

void plCommandArgument::FollowsGroup(const plCommandArgumentGroup* group)
{
  if (!group) {
    return;
  }
  // An empty group still ends the freedom to start anywhere, without adding a predecessor.
  this->AnyPredecessor = false;
  this->Predecessors.insert(group->Members.begin(), group->Members.end());
}

// Runs from Parse, when the group is complete; repeated parses add nothing, as the predecessors
// are a set. AnyPredecessor stays as it is, so a member without explicit rules may still start
// anywhere.
void plCommandArgument::ApplyOwnGroup()
{
  if (!this->Group) {
    return;
  }
  // Only the others: a member does not follow itself unless told so.
  for (const plCommandArgument* member : this->Group->Members) {
    if (member != this) {
      this->Predecessors.insert(member);
    }
  }
}

void plCommandArgument::Reset()
{
  this->Given = false;
  this->WordIndex = 0;
  this->DoReset();
}

bool plCommandArgument::KeyMatches(const std::string& key) const
{
  // A keyless argument matches every word, so only its follow rules and its place in the
  // registration order hold it back.
  return !this->HasKeyword() || key == this->Keyword;
}

bool plCommandArgument::MayFollow(const plCommandArgument* current) const
{
  return this->AnyPredecessor || this->Predecessors.count(current) != 0;
}

void plCommandArgument::Activate()
{
  this->Given = true;
  // Only the index restarts: a list whose keyword comes twice keeps the values it already has.
  this->WordIndex = 0;
}

bool plCommandArgument::Consume(const std::string& arg)
{
  bool const complete = this->DoConsume(arg, this->WordIndex);
  ++this->WordIndex;
  return complete;
}

// ---- Argument kinds -------------------------------------------------------------------------

plCAString::plCAString(plCommandArgumentsHelper* args,
                       const char* key,
                       plCommandArgumentGroup* group)
  : plCommandArgument(args, key, group)
  , DataStart(this->HasKeyword() ? 1 : 0)
{
}

bool plCAString::DoConsume(const std::string& arg, std::uint32_t index)
{
  // With a keyword, word 0 is the keyword itself and leaves the section open, and word 1 is stored
  // and completes it. Without one, word 0 does both.
  if (index == this->DataStart) {
    this->String = arg;
  }
  return index >= this->DataStart;
}

void plCAString::DoReset()
{
  this->String.clear();
}

plCAStringVector::plCAStringVector(plCommandArgumentsHelper* args,
                                   const char* key,
                                   plCommandArgumentGroup* group)
  : plCommandArgument(args, key, group)
  , DataStart(this->HasKeyword() ? 1 : 0)
{
}

bool plCAStringVector::DoConsume(const std::string& arg, std::uint32_t index)
{
  if (index >= this->DataStart) {
    this->Vector.push_back(arg);
  }
  // A list ends only at the next keyword.
  return false;
}

void plCAStringVector::DoReset()
{
  this->Vector.clear();
}

plCAEnabler::plCAEnabler(plCommandArgumentsHelper* args,
                         const char* key,
                         plCommandArgumentGroup* group)
  : plCommandArgument(args, key, group)
{
}

bool plCAEnabler::DoConsume(const std::string&, std::uint32_t index)
{
  if (index == 0) {
    this->Enabled = true;
  }
  // Complete on the keyword itself, so the next word is never taken as a value of the flag.
  return true;
}

void plCAEnabler::DoReset()
{
  this->Enabled = false;
}

plCADisabler::plCADisabler(plCommandArgumentsHelper* args,
                           const char* key,
                           plCommandArgumentGroup* group)
  : plCommandArgument(args, key, group)
{
}

bool plCADisabler::DoConsume(const std::string&, std::uint32_t index)
{
  if (index == 0) {
    this->Enabled = false;
  }
  return true;
}

void plCADisabler::DoReset()
{
  this->Enabled = true;
}

// ---- Groups ---------------------------------------------------------------------------------

void plCommandArgumentGroup::Follows(const plCommandArgument* arg)
{
  for (plCommandArgument* member : this->Members) {
    member->Follows(arg);
  }
}

void plCommandArgumentGroup::FollowsGroup(const plCommandArgumentGroup* group)
{
  for (plCommandArgument* member : this->Members) {
    member->FollowsGroup(group);
  }
}

// ---- Parser ---------------------------------------------------------------------------------

plCommandArgumentsHelper::plCommandArgumentsHelper() = default;

// Only the list itself is released: the argument kinds belong to the command.
plCommandArgumentsHelper::~plCommandArgumentsHelper() = default;

void plCommandArgumentsHelper::AddArgument(plCommandArgument* arg)
{
  this->Arguments.push_back(arg);
}

void plCommandArgumentsHelper::Parse(const std::vector<std::string>* args,
                                     std::vector<std::string>* unparsedArgs)
{
  if (!args) {
    return;
  }
  for (plCommandArgument* arg : this->Arguments) {
    arg->ApplyOwnGroup();
    arg->Reset();
  }

  // Outlives `active`: after a section completes, it still decides which keyword may come next.
  // Words that no argument takes leave it unchanged.
  plCommandArgument* active = nullptr;
  const plCommandArgument* previous = nullptr;
  for (const std::string& word : *args) {
    // Every word is tried as a keyword first, so a keyword ends the section before it.
    for (plCommandArgument* arg : this->Arguments) {
      // The first match in registration order wins. A keyword that may not follow here is treated
      // as an ordinary word: a value of the open section, or unparsed.
      if (arg->KeyMatches(word) && arg->MayFollow(previous)) {
        active = arg;
        active->Activate();
        break;
      }
    }

    if (active) {
      previous = active;
      if (active->Consume(word)) {
        active = nullptr;
      }
    } else if (unparsedArgs) {
      unparsedArgs->push_back(word);
    }
  }
}
