// plPolicies: the static table of the language's policies (old/new behaviour switches), their
// texts and introduction versions. The driver owns the one table of a run; per-directory
// settings live in the policy stack of plMakefile.
#ifndef plPolicies_h
#define plPolicies_h

#include "plDocumentationEntry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class plMakefile;
class plPolicy;

class plPolicies
{
public:
  plPolicies();
  ~plPolicies();
  plPolicies(const plPolicies&) = delete;
  plPolicies& operator=(const plPolicies&) = delete;

  enum PolicyStatus
  {
    OLD,
    WARN,
    NEW,
    REQUIRED_IF_USED,
    REQUIRED_ALWAYS
  };
  // "OLD", "WARN", "NEW", "REQUIRED_IF_USED", "REQUIRED_ALWAYS"
  static const char* PolicyStatusNames[];

  // A fixed underlying type keeps ids outside the table well defined.
  enum PolicyID : int
  {
    PLP0000,
    PLP0001,
    PLP0002,
    PLP0003,
    PLP0004,
    PLP0005,
    PLP0006,
    PLP0007,
    PLP0008,
    PLP0009,
    PLP0010,
    PLP0011,
    PLP0012,
    PLP0013,
    PLP0014,
    PLP0015,
    PLP0016,
    PLP0017,
    PLPCOUNT
  };

  void DefinePolicy(plPolicies::PolicyID id,
                    const char* stringID,
                    const char* shortDescription,
                    const char* longDescription,
                    unsigned int majorVersionIntroduced,
                    unsigned int minorVersionIntroduced,
                    unsigned int patchVersionIntroduced,
                    unsigned int tweakVersionIntroduced,
                    plPolicies::PolicyStatus status);

  // Sets every policy of `mf` as the requested release asks; true when all were set.
  bool ApplyPolicyVersion(plMakefile* mf, const char* version);

  // Status of a policy newer than the requested release, from the PLON_POLICY_DEFAULT_
  // variable of the directory; false after a fatal error (status left as it was).
  bool GetPolicyDefault(plMakefile* mf,
                        std::string const& policy,
                        plPolicies::PolicyStatus& defaultStatus);

  bool GetPolicyID(const char* id, plPolicies::PolicyID& pid);
  std::string GetPolicyIDString(plPolicies::PolicyID pid);
  PolicyStatus GetPolicyStatus(plPolicies::PolicyID id);

  std::string GetPolicyWarning(plPolicies::PolicyID id);
  std::string GetRequiredPolicyError(plPolicies::PolicyID id);
  std::string GetRequiredAlwaysPolicyError(plPolicies::PolicyID id);

  void DiagnoseAncientPolicies(std::vector<PolicyID> const& ancient,
                               unsigned int majorVer,
                               unsigned int minorVer,
                               unsigned int patchVer,
                               plMakefile* mf);

  void GetDocumentation(std::vector<plDocumentationEntry>& v);

private:
  const plPolicy* Find(plPolicies::PolicyID id) const;

  std::map<plPolicies::PolicyID, std::unique_ptr<plPolicy>> Policies;
  std::map<std::string, plPolicies::PolicyID> PolicyStringMap;
};

#endif
