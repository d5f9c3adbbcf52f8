// Rates of the directory interpreter.  Runs scripts of 25,000 to 200,000 calls of set and if
// (or, where those commands are not registered, of a stand-in command that sets a variable)
// and prints calls per second for each size: equal rates mean linear time.  Then reads a
// variable of the directory's scope through 1 to 1000 open function scopes, and opens and
// closes scopes in a directory that has set 10,000 variables.
#include "plCommand.h"
#include "plExecutionStatus.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include "hosys/SystemTools.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// tset(NAME VALUE): sets a variable; stands in for set where it is not built yet.
class StandInSet : public plCommand
{
public:
  const char* GetNameOfClass() override { return "StandInSet"; }
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus&) override
  {
    // A call with fewer than two arguments sets nothing yet still succeeds, and arguments past the
    // second are ignored.
    if (args.size() >= 2) {
      this->Makefile->AddDefinition(args[0], args[1].c_str());
    }
    return true;
  }
  plCommand* Clone() override { return new StandInSet; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "tset"; }
  const char* GetTerseDocumentation() override { return ""; }
  const char* GetFullDocumentation() override { return ""; }
};

// A fresh interpreter for one measurement, so no variables or scopes carry over between sizes.
// Members are destroyed in reverse order of declaration: LG first, then GG, then Pl. That keeps
// the plon alive while the global generator still holds a pointer to it, so the order of the three
// must stay.
struct Directory
{
  Directory()
  {
    this->Pl.reset(new plon);
    this->Pl->AddCommand(new StandInSet);
    this->GG.reset(new plGlobalGenerator);
    this->GG->SetPlonInstance(this->Pl.get());
    this->LG.reset(this->GG->CreateLocalGenerator());
    this->MF = this->LG->GetMakefile();
    std::string const cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
    this->MF->SetHomeDirectory(cwd);
    this->MF->SetHomeOutputDirectory(cwd);
    this->MF->SetStartDirectory(cwd);
    this->MF->SetStartOutputDirectory(cwd);
  }
  std::unique_ptr<plon> Pl;
  std::unique_ptr<plGlobalGenerator> GG;
  std::unique_ptr<plLocalGenerator> LG;
  // Borrowed from LG and valid only as long as it; never deleted here.
  plMakefile* MF = nullptr;
};

void MeasureScript(std::size_t calls)
{
  Directory d;
  // Both commands must be registered, since the script form below mixes them; if either is absent,
  // every line uses tset, which the constructor registered.
  bool const real = d.Pl->CommandExists("set") && d.Pl->CommandExists("if");
  std::string const path = "/tmp/plon-bench-interpreter.plon";
  {
    std::ofstream out(path);
    // Each pass writes four calls, hence the step of 4: 25,000 calls take 6,250 passes. A size
    // that is not a multiple of 4 would be rounded up in the script but not in the printed count.
    for (std::size_t i = 0; i < calls; i += 4) {
      // As i is a multiple of 4, the names run V0, V4 up to V996 and then repeat. The script thus
      // keeps reassigning 250 variables, and the table stays small while the number of calls
      // grows.
      std::string const v = "V" + std::to_string(i % 1000);
      if (real) {
        out << "set(" << v << " " << i << ")\n"
            << "if(" << v << " GREATER 10)\n"
            << "  set(LAST ${" << v << "})\n"
            << "endif()\n";
      } else {
        out << "tset(" << v << " " << i << ")\n"
            << "tset(A ${" << v << "})\n"
            << "tset(B ${A})\n"
            << "tset(LAST ${B})\n";
      }
    }
  }
  // The stream went out of scope above, so the script is fully written before the clock starts.
  // The time covers reading and parsing the file as well as running it.
  auto start = std::chrono::steady_clock::now();
  d.MF->ReadListFile(0, path.c_str());
  double const seconds = Seconds(start);
  std::remove(path.c_str());
  std::printf("script %-8s %7zu calls: %8.3f s, %10.0f calls/s%s\n",
              real ? "set/if" : "stand-in",
              calls,
              seconds,
              calls / seconds,
              plSystemTools::GetErrorOccuredFlag() ? " (errors!)" : "");
}

void MeasureLookup(std::size_t depth)
{
  Directory d;
  d.MF->AddDefinition("ROOT_VAR", "value");
  for (std::size_t i = 0; i < depth; ++i) {
    d.MF->PushScope();
  }
  std::size_t const reads = 1000000;
  std::size_t hits = 0;
  auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < reads; ++i) {
    // Counting the hits uses each result and lets the output prove the reads worked: the printed
    // count should equal the number of reads.
    hits += d.MF->GetDefinition("ROOT_VAR") != nullptr;
  }
  double const seconds = Seconds(start);
  // Closes exactly as many scopes as were opened, after the clock has been read, so their cost
  // stays out of the rate.
  for (std::size_t i = 0; i < depth; ++i) {
    d.MF->PopScope();
  }
  std::printf(
    "lookup through %4zu scopes: %10.0f reads/s (%zu hits)\n", depth, reads / seconds, hits);
}

void MeasureScopes(std::size_t variables)
{
  Directory d;
  for (std::size_t i = 0; i < variables; ++i) {
    d.MF->AddDefinition("VAR_" + std::to_string(i), "x");
  }
  std::size_t const rounds = 100000;
  auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < rounds; ++i) {
    // The guard lives for one pass of the loop: the scope opens here, before LOCAL is set, and
    // closes at the end of the pass.
    plMakefile::ScopePushPop scope(d.MF);
    d.MF->AddDefinition("LOCAL", "y");
  }
  double const seconds = Seconds(start);
  std::printf(
    "push/set/pop with %6zu variables set: %10.0f scopes/s\n", variables, rounds / seconds);
}

} // namespace

int main()
{
  for (std::size_t calls : { 25000u, 50000u, 100000u, 200000u }) {
    MeasureScript(calls);
  }
  for (std::size_t depth : { 1u, 10u, 100u, 1000u }) {
    MeasureLookup(depth);
  }
  // A clearly lower rate at 10,000 than at 10 would mean that opening a scope costs time for
  // variables already set outside it.
  for (std::size_t variables : { 10u, 10000u }) {
    MeasureScopes(variables);
  }
  return 0;
}
