// plInstallCommandArguments: the options of one argument section of `install` (destination,
// component, rename, permissions, configurations and three flags), parsed with the keyword
// parser and answered with a fall-back to the generic section of the same call.  The option
// arguments register by address with the object's own parser, so an object is never copied.
#ifndef plInstallCommandArguments_h
#define plInstallCommandArguments_h

#include "plCommandArgumentsHelper.h"

#include <string>
#include <vector>

class plInstallCommandArguments
{
public:
  plInstallCommandArguments();
  plInstallCommandArguments(const plInstallCommandArguments&) = delete;
  plInstallCommandArguments& operator=(const plInstallCommandArguments&) = delete;

  // The group asked for every option this one does not give; not owned.
  void SetGenericGroup(const plInstallCommandArguments* generic) { this->GenericGroup = generic; }

  // Fills every argument registered with KeywordParser, the caller's own included; words no
  // argument takes are appended to `unconsumed`.
  void Parse(const std::vector<std::string>* args, std::vector<std::string>* unconsumed);

  // Checks the permission words and takes the destination in forward-slash form; false at the
  // first unknown permission word, which GetBadPermission then names.
  bool Finalize();
  bool CheckPermissions();
  // Appends a blank and the word to `text` when it is a permission word.
  static bool CheckPermissions(std::string const& word, std::string& text);

  const std::string& GetDestination() const;
  const std::string& GetComponent() const;
  const std::string& GetRename() const;
  const std::string& GetPermissions() const;
  const std::vector<std::string>& GetConfigurations() const;
  bool GetOptional() const;
  bool GetNamelinkOnly() const;
  bool GetNamelinkSkip() const;
  // The permission word the last failed Finalize refused.
  const std::string& GetBadPermission() const { return this->BadPermission; }

  // Declared before the options, which register with them while they are constructed.
  plCommandArgumentsHelper KeywordParser;
  plCommandArgumentGroup KeywordGroup;

  static const std::string EmptyString;
  static const char* PermissionsTable[];

private:
  plCAString DestinationOption;
  plCAString ComponentOption;
  plCAString RenameOption;
  plCAStringVector PermissionsOption;
  plCAStringVector ConfigurationsOption;
  plCAEnabler OptionalFlag;
  plCAEnabler NamelinkOnlyFlag;
  plCAEnabler NamelinkSkipFlag;

  std::string FinalDestination;
  std::string PermissionsText;
  std::string BadPermission;
  const plInstallCommandArguments* GenericGroup = nullptr;
};

#endif
