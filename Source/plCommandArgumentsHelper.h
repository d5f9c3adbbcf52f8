// plCommandArgumentsHelper: the keyword-argument parser of commands whose arguments come in
// keyword sections, with the argument kinds it fills (one string, a list, an on or off flag)
// and the groups that share follow rules.  None of these objects owns another: a command keeps
// its argument objects as members or locals, and the parser and groups only point at them.
#ifndef plCommandArgumentsHelper_h
#define plCommandArgumentsHelper_h

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class plCommandArgumentGroup;
class plCommandArgumentsHelper;

// One keyword section: a keyword (or none), the values it collects and after which other
// sections it may start.
class plCommandArgument
{
public:
  // Registers with the parser and joins the group when they are given.  The keyword text is
  // not copied: it must outlive the object (callers pass literals).
  plCommandArgument(plCommandArgumentsHelper* args,
                    const char* key,
                    plCommandArgumentGroup* group = nullptr);
  virtual ~plCommandArgument();
  plCommandArgument(const plCommandArgument&) = delete;
  plCommandArgument& operator=(const plCommandArgument&) = delete;

  // May start after `arg`; null stands for the very start.  Several calls add predecessors.
  void Follows(const plCommandArgument* arg);
  // May start after any member of the group; a null group changes nothing.
  void FollowsGroup(const plCommandArgumentGroup* group);

  // Whether the keyword was met (or a keyless section started) in the last Parse.
  bool WasGiven() const { return this->Given; }

  // ---- Steps of plCommandArgumentsHelper::Parse ----
  // The other members of the own group become predecessors.
  void ApplyOwnGroup();
  void Reset();
  bool KeyMatches(const std::string& key) const;
  bool MayFollow(const plCommandArgument* current) const;
  void Activate();
  // Hands the word on with its index in the section; true when the section is complete.
  bool Consume(const std::string& arg);

protected:
  bool HasKeyword() const { return this->Keyword && this->Keyword[0]; }

private:
  virtual bool DoConsume(const std::string& arg, std::uint32_t index) = 0;
  virtual void DoReset() = 0;

  const char* Keyword;
  std::set<const plCommandArgument*> Predecessors;
  bool AnyPredecessor = true;
  plCommandArgumentGroup* Group;
  bool Given = false;
  std::uint32_t WordIndex = 0;
};

// One string: the first value after the keyword, or the first word of a keyless section.
class plCAString : public plCommandArgument
{
public:
  plCAString(plCommandArgumentsHelper* args,
             const char* key,
             plCommandArgumentGroup* group = nullptr);
  const std::string& GetValue() const { return this->String; }

private:
  bool DoConsume(const std::string& arg, std::uint32_t index) override;
  void DoReset() override;
  std::string String;
  // 1 with a keyword, whose own word is never the value; 0 without.
  std::uint32_t DataStart;
};

// Every value up to the next keyword that may follow.
class plCAStringVector : public plCommandArgument
{
public:
  plCAStringVector(plCommandArgumentsHelper* args,
                   const char* key,
                   plCommandArgumentGroup* group = nullptr);
  const std::vector<std::string>& GetValues() const { return this->Vector; }

private:
  bool DoConsume(const std::string& arg, std::uint32_t index) override;
  void DoReset() override;
  std::vector<std::string> Vector;
  // As for plCAString.
  std::uint32_t DataStart;
};

// A flag keyword that turns something on (off until given).
class plCAEnabler : public plCommandArgument
{
public:
  plCAEnabler(plCommandArgumentsHelper* args,
              const char* key,
              plCommandArgumentGroup* group = nullptr);
  bool GetFlag() const { return this->Enabled; }

private:
  bool DoConsume(const std::string& arg, std::uint32_t index) override;
  void DoReset() override;
  bool Enabled = false;
};

// A flag keyword that turns something off (on until given).
class plCADisabler : public plCommandArgument
{
public:
  plCADisabler(plCommandArgumentsHelper* args,
               const char* key,
               plCommandArgumentGroup* group = nullptr);
  bool GetFlag() const { return this->Enabled; }

private:
  bool DoConsume(const std::string& arg, std::uint32_t index) override;
  void DoReset() override;
  bool Enabled = true;
};

// Arguments that may follow each other in any order and share their other follow rules.
class plCommandArgumentGroup
{
public:
  // Applies the same call to every member, in member order.
  void Follows(const plCommandArgument* arg);
  void FollowsGroup(const plCommandArgumentGroup* group);

private:
  friend class plCommandArgument;
  std::vector<plCommandArgument*> Members;
};

class plCommandArgumentsHelper
{
public:
  plCommandArgumentsHelper();
  ~plCommandArgumentsHelper();

  // Registration order is the order in which the arguments are tried as keywords.
  void AddArgument(plCommandArgument* arg);

  // Resets every registered argument and distributes the words; the words no argument takes
  // are appended to `unparsedArgs` (dropped when it is null).  A null list changes nothing.
  void Parse(const std::vector<std::string>* args, std::vector<std::string>* unparsedArgs);

  // Registered argument kinds, in registration order; not owned.
  std::vector<plCommandArgument*> const& GetArguments() const { return this->Arguments; }

private:
  std::vector<plCommandArgument*> Arguments;
};

#endif
