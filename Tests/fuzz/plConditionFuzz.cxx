// Fuzz target of the condition evaluator of if, elseif and while: the first byte picks the
// boolean-reading policy and whether a variable watch sees the reads, the rest are the words,
// one a line, each cut to 16 bytes (the evaluator treats words of any length alike, and a
// long one after MATCHES can cost the matcher's whole work budget, seconds under the
// sanitizers).  The program replayed for the words' keywords and the passes run on the words
// must give the same answer, message and message type, report the same reads in the same
// order to the watch and leave the same match variables.
#include "plFuzzSupport.h"
#include "plIfCommand.h"
#include "plPolicies.h"
#include "plStringCommand.h"
#include "plVariableWatch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Reads;

// Logs the access; a read of "w" gives "v" a new value and one of "x" defines "0", as a
// script answering a watch may.
void Record(const std::string& name, int access, void*, const char* value, const plMakefile* mf)
{
  Reads.push_back(name + " " + std::to_string(access) + " " + (value ? value : "-"));
  if (name == "w" && access == plVariableWatch::VARIABLE_READ_ACCESS) {
    const_cast<plMakefile*>(mf)->AddDefinition("v", "a value longer than the one it replaces");
  }
  // The words the reductions leave are variables too.
  if (name == "x" && access == plVariableWatch::VARIABLE_READ_ACCESS) {
    const_cast<plMakefile*>(mf)->AddDefinition("0", "ON");
  }
}

const char* const Watched[] = { "x", "v", "w", "1", "0", "unset", "PLON_MATCH_1" };

struct Outcome
{
  bool Value;
  std::string Error;
  plon::MessageType Type;
  std::vector<std::string> Reads;
  std::string Match1;

  bool operator!=(Outcome const& o) const
  {
    return Value != o.Value || Error != o.Error || Type != o.Type || Reads != o.Reads ||
      Match1 != o.Match1;
  }
};

Outcome Evaluate(plMakefile* mf,
                 std::vector<std::string> const& words,
                 plPolicies::PolicyStatus policy,
                 bool byPasses)
{
  mf->SetPolicy(plPolicies::PLP0012, policy);
  mf->AddDefinition("n", "3");
  mf->AddDefinition("x", "x");
  mf->AddDefinition("v", "1.2");
  mf->AddDefinition("w", "1.2");
  mf->AddDefinition("2.5", "OFF");
  mf->AddDefinition("1", "OFF");
  mf->RemoveDefinition("unset");
  mf->RemoveDefinition("0");
  plStringCommand::ClearMatches(mf);
  Reads.clear();
  Outcome o{ false, "", plon::MESSAGE, {}, "" };
  o.Value = byPasses ? plIfCommand::IsTrueByPasses(words, o.Error, mf, o.Type)
                     : plIfCommand::IsTrue(words, o.Error, mf, o.Type);
  o.Reads = Reads;
  o.Match1 = mf->GetSafeDefinition("PLON_MATCH_1");
  return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static plFuzz::Project* project = [] {
    plSystemTools::SetErrorCallback(plFuzz::Quiet);
    return new plFuzz::Project(plFuzz::ScratchDir("plConditionFuzz"));
  }();
  if (size == 0) {
    return 0;
  }
  static const plPolicies::PolicyStatus policies[] = { plPolicies::OLD,
                                                       plPolicies::NEW,
                                                       plPolicies::WARN };
  plPolicies::PolicyStatus const policy = policies[data[0] % 3];
  bool const watched = (data[0] & 0x80) != 0;
  std::vector<std::string> words = plFuzz::Lines(data, size, 16);
  plVariableWatch* watch = project->Pl.GetVariableWatch();
  if (watched) {
    for (const char* name : Watched) {
      watch->AddWatch(name, Record, nullptr);
    }
  }
  plMakefile* mf = project->MF;
  Outcome const passes = Evaluate(mf, words, policy, true);
  Outcome const program = Evaluate(mf, words, policy, false);
  if (watched) {
    for (const char* name : Watched) {
      watch->RemoveWatch(name, Record);
    }
  }
  if (program != passes) {
    abort();
  }
  return 0;
}
