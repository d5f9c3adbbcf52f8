/*
 * Holds the options of one section of an `install` call and answers for each with the section's
 * own value or, if it gave none, the generic group's. Parse fills the option members; Finalize has
 * to run next, because GetDestination and GetPermissions read the strings it computes, not the
 * parsed words. The other getters read the parsed options directly. The fall-back is looked up on
 * each call, so the generic group must outlive this object and be finalized before its destination
 * or permissions are asked for.
 */
#include "plInstallCommandArguments.h"

#include "hosys/SystemTools.h"

const std::string plInstallCommandArguments::EmptyString;

const char* plInstallCommandArguments::PermissionsTable[] = {
  "OWNER_READ", "OWNER_WRITE", "OWNER_EXECUTE", "GROUP_READ", "GROUP_WRITE", "GROUP_EXECUTE",
  "WORLD_READ", "WORLD_WRITE", "WORLD_EXECUTE", "SETUID",     "SETGID",      nullptr
};

namespace {
// GetComponent returns a reference, so the default name has to live in an object that outlasts the
// call.
const std::string& UnspecifiedComponent()
{
  static const std::string unspecified = "Unspecified";
  return unspecified;
}
} // namespace

// All options join KeywordGroup, so a caller can place the whole set behind an argument of its own
// with a single Follows call.
plInstallCommandArguments::plInstallCommandArguments()
  : DestinationOption(&this->KeywordParser, "DESTINATION", &this->KeywordGroup)
  , ComponentOption(&this->KeywordParser, "COMPONENT", &this->KeywordGroup)
  , RenameOption(&this->KeywordParser, "RENAME", &this->KeywordGroup)
  , PermissionsOption(&this->KeywordParser, "PERMISSIONS", &this->KeywordGroup)
  , ConfigurationsOption(&this->KeywordParser, "CONFIGURATIONS", &this->KeywordGroup)
  , OptionalFlag(&this->KeywordParser, "OPTIONAL", &this->KeywordGroup)
  , NamelinkOnlyFlag(&this->KeywordParser, "NAMELINK_ONLY", &this->KeywordGroup)
  , NamelinkSkipFlag(&this->KeywordParser, "NAMELINK_SKIP", &this->KeywordGroup)
{
}

void plInstallCommandArguments::Parse(const std::vector<std::string>* args,
                                      std::vector<std::string>* unconsumed)
{
  this->KeywordParser.Parse(args, unconsumed);
}

bool plInstallCommandArguments::Finalize()
{
  if (!this->CheckPermissions()) {
    return false;
  }
  this->FinalDestination = this->DestinationOption.GetValue();
  plsys::SystemTools::ConvertToUnixSlashes(this->FinalDestination);
  return true;
}

bool plInstallCommandArguments::CheckPermissions()
{
  // Start afresh, or a second Finalize would append the same words again.
  this->PermissionsText.clear();
  for (std::string const& word : this->PermissionsOption.GetValues()) {
    if (!CheckPermissions(word, this->PermissionsText)) {
      this->BadPermission = word;
      return false;
    }
  }
  return true;
}

bool plInstallCommandArguments::CheckPermissions(std::string const& word, std::string& text)
{
  for (const char** valid = PermissionsTable; *valid; ++valid) {
    if (word == *valid) {
      // The blank goes before each word, so OWNER_READ and GROUP_READ give " OWNER_READ
      // GROUP_READ", which can be appended to script text as it is.
      text += " ";
      text += word;
      return true;
    }
  }
  return false;
}

const std::string& plInstallCommandArguments::GetDestination() const
{
  // An empty destination counts as not given.
  if (!this->FinalDestination.empty()) {
    return this->FinalDestination;
  }
  return this->GenericGroup ? this->GenericGroup->GetDestination() : EmptyString;
}

const std::string& plInstallCommandArguments::GetComponent() const
{
  if (!this->ComponentOption.GetValue().empty()) {
    return this->ComponentOption.GetValue();
  }
  // The default comes from the group at the end of the chain, the one without a generic group.
  return this->GenericGroup ? this->GenericGroup->GetComponent() : UnspecifiedComponent();
}

const std::string& plInstallCommandArguments::GetRename() const
{
  if (!this->RenameOption.GetValue().empty()) {
    return this->RenameOption.GetValue();
  }
  return this->GenericGroup ? this->GenericGroup->GetRename() : EmptyString;
}

const std::string& plInstallCommandArguments::GetPermissions() const
{
  if (!this->PermissionsText.empty()) {
    return this->PermissionsText;
  }
  return this->GenericGroup ? this->GenericGroup->GetPermissions() : EmptyString;
}

const std::vector<std::string>& plInstallCommandArguments::GetConfigurations() const
{
  // The lists are not merged: a section that names configurations of its own replaces the generic
  // list entirely.
  if (this->ConfigurationsOption.GetValues().empty() && this->GenericGroup) {
    return this->GenericGroup->GetConfigurations();
  }
  return this->ConfigurationsOption.GetValues();
}

bool plInstallCommandArguments::GetOptional() const
{
  // A flag set in the generic section cannot be switched off by a kind's section; the same holds
  // for the two namelink flags.
  return this->OptionalFlag.GetFlag() || (this->GenericGroup && this->GenericGroup->GetOptional());
}

bool plInstallCommandArguments::GetNamelinkOnly() const
{
  return this->NamelinkOnlyFlag.GetFlag() ||
    (this->GenericGroup && this->GenericGroup->GetNamelinkOnly());
}

bool plInstallCommandArguments::GetNamelinkSkip() const
{
  return this->NamelinkSkipFlag.GetFlag() ||
    (this->GenericGroup && this->GenericGroup->GetNamelinkSkip());
}
