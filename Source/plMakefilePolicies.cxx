// The policy stack of plMakefile: scopes, barriers, lookup through the parent directories.
#include "plMakefile.h"

#include "plCacheManager.h"
#include "plLocalGenerator.h"
#include "plPolicies.h"
#include "plon.h"

namespace {
// Both required states are grouped here because GetPolicyStatus treats them alike: either one ends
// the choice between the local setting and the table's.
bool IsRequired(plPolicies::PolicyStatus s)
{
  return s == plPolicies::REQUIRED_IF_USED || s == plPolicies::REQUIRED_ALWAYS;
}
}

plPolicies* plMakefile::GetPolicyTable() const
{
  // Without a driver's table the function-local static serves instead, one object shared by the
  // makefiles in that position. Callers therefore get a non-null pointer and must not delete it.
  if (plPolicies* policies = this->GetPolicies()) {
    return policies;
  }
  static plPolicies fallback;
  return &fallback;
}

plPolicies::PolicyStatus plMakefile::GetPolicyStatus(plPolicies::PolicyID id)
{
  // The scoped setting is read first. NEW or a required status is returned as it is, and the table
  // is asked only about OLD or WARN. With OLD in scope and REQUIRED_ALWAYS in the table the result
  // is REQUIRED_ALWAYS; with WARN in the table it stays OLD.
  plPolicies::PolicyStatus const cur = this->GetPolicyStatusInternal(id);
  if (cur == plPolicies::NEW || IsRequired(cur)) {
    return cur;
  }
  // A policy that must be set overrides any OLD or WARN setting.
  plPolicies::PolicyStatus const def = this->GetPolicyTable()->GetPolicyStatus(id);
  return IsRequired(def) ? def : cur;
}

plPolicies::PolicyStatus plMakefile::GetPolicyStatusInternal(plPolicies::PolicyID id)
{
  // Searched from the innermost scope outward, so the latest push that has an entry for the policy
  // wins. A scope without an entry is passed over, and barriers play no part in lookup.
  for (auto entry = this->PolicyStack.rbegin(); entry != this->PolicyStack.rend(); ++entry) {
    if (const plPolicies::PolicyStatus* found = entry->Find(id)) {
      return *found;
    }
  }
  if (this->LocalGenerator) {
    if (plLocalGenerator* parent = this->LocalGenerator->GetParent()) {
      if (plMakefile* mf = parent->GetMakefile()) {
        // The parent directory answers from its own stack as it stands now, then from its own
        // parent. The table is consulted where this chain ends.
        return mf->GetPolicyStatusInternal(id);
      }
    }
  }
  return this->GetPolicyTable()->GetPolicyStatus(id);
}

bool plMakefile::SetPolicy(const char* id, plPolicies::PolicyStatus status)
{
  plPolicies::PolicyID pid;
  if (!id || !this->GetPolicyTable()->GetPolicyID(id, pid)) {
    this->IssueMessage(plon::FATAL_ERROR,
                       std::string("Policy \"") + (id ? id : "") +
                         "\" is not known to this version of Plon.");
    return false;
  }
  return this->SetPolicy(pid, status);
}

bool plMakefile::SetPolicy(plPolicies::PolicyID id, plPolicies::PolicyStatus status)
{
  if (id < plPolicies::PLP0000 || id >= plPolicies::PLPCOUNT) {
    return false;
  }
  plPolicies* policies = this->GetPolicyTable();
  // NEW is accepted before the table is asked, so just the other statuses are refused for a policy
  // that is REQUIRED_ALWAYS. The refusal comes before the stack is touched, which leaves the
  // scopes unchanged.
  if (status != plPolicies::NEW && policies->GetPolicyStatus(id) == plPolicies::REQUIRED_ALWAYS) {
    this->IssueMessage(plon::FATAL_ERROR, policies->GetRequiredAlwaysPolicyError(id));
    return false;
  }

  // A weak scope passes the setting on, down to the first strong scope.
  for (auto entry = this->PolicyStack.rbegin(); entry != this->PolicyStack.rend(); ++entry) {
    (*entry)[id] = status;
    if (!entry->Weak) {
      break;
    }
  }

  if (id == plPolicies::PLP0001 && (status == plPolicies::WARN || status == plPolicies::OLD)) {
    plCacheManager* cm = this->GetCacheManager();
    // An existing cache entry is kept, so a value already chosen is not overwritten with 2.4.
    if (cm && !cm->GetCacheValue("PLON_BACKWARDS_COMPATIBILITY")) {
      this->AddCacheDefinition("PLON_BACKWARDS_COMPATIBILITY",
                               "2.4",
                               "For backwards compatibility, what version of Plon "
                               "commands and syntax should this version of Plon try to "
                               "support.",
                               plCacheManager::STRING);
    }
  }
  return true;
}

bool plMakefile::SetPolicyVersion(const char* version)
{
  return this->GetPolicyTable()->ApplyPolicyVersion(this, version);
}

void plMakefile::PushPolicy(bool weak, std::shared_ptr<const PolicyMap> recorded)
{
  this->PolicyStack.emplace_back(weak, std::move(recorded));
}

void plMakefile::PopPolicy()
{
  // The last barrier is the stack depth below which POP may not go. With a barrier of 2 and 3
  // scopes one POP succeeds; the next finds size 2 and reports the error.
  std::size_t const barrier = this->PolicyBarriers.empty() ? 0 : this->PolicyBarriers.back();
  if (this->PolicyStack.size() > barrier) {
    this->PolicyStack.pop_back();
  } else {
    this->IssueMessage(plon::FATAL_ERROR, "plon_policy POP without matching PUSH");
  }
}

void plMakefile::PushPolicyBarrier()
{
  this->PolicyBarriers.push_back(this->PolicyStack.size());
}

void plMakefile::PopPolicyBarrier(bool reportError)
{
  if (this->PolicyBarriers.empty()) {
    return;
  }
  std::size_t const barrier = this->PolicyBarriers.back();
  while (this->PolicyStack.size() > barrier) {
    if (reportError) {
      this->IssueMessage(plon::FATAL_ERROR, "plon_policy PUSH without matching POP");
      // Cleared after the first message, so three leftover scopes give one error while all three
      // are still popped.
      reportError = false;
    }
    this->PolicyStack.pop_back();
  }
  this->PolicyBarriers.pop_back();
}

void plMakefile::RecordPolicies(PolicyMap& pm)
{
  for (int i = plPolicies::PLP0000; i < plPolicies::PLPCOUNT; ++i) {
    plPolicies::PolicyID const id = static_cast<plPolicies::PolicyID>(i);
    // Stores the effective status, with parents and required policies taken into account, so the
    // map has an entry for each policy even where no scope set it.
    pm[id] = this->GetPolicyStatus(id);
  }
}

plMakefile::PolicyPushPop::PolicyPushPop(plMakefile* m,
                                         bool weak,
                                         std::shared_ptr<const PolicyMap> recorded)
  : Makefile(m)
{
  this->Makefile->PushPolicy(weak, std::move(recorded));
  // The barrier goes above the new scope, so a script's POP cannot remove the scope this object
  // pushed.
  this->Makefile->PushPolicyBarrier();
}

plMakefile::PolicyPushPop::~PolicyPushPop()
{
  // Reverse order of the constructor: the barrier must go first, taking unmatched scopes with it,
  // because PopPolicy refuses to pop a scope that lies at or under a barrier.
  this->Makefile->PopPolicyBarrier(this->ReportError);
  this->Makefile->PopPolicy();
}
