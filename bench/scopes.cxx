// Rates of the variable scopes.  For a variable set at the root, read through chains of depth
// 1, 10 and 100: from a fresh innermost scope each time, repeatedly from the same scope, and
// for names never read before (the whole chain is walked and pinned).  Then Set and Get over
// one thousand and one million variables in one scope, and the scope of a function call:
// opened on the storage the last one gave back, its arguments bound and read, closed.  Prints
// one line per measurement.
#include "plDefinitions.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MeasureChain(size_t depth, size_t rootVariables)
{
  plDefinitions root(nullptr);
  for (size_t i = 0; i < rootVariables; ++i) {
    std::string name = "ROOT_VAR_" + std::to_string(i);
    root.Set(name.c_str(), "value");
  }
  root.Set("TARGET", "found");
  std::vector<std::unique_ptr<plDefinitions>> chain;
  plDefinitions* top = &root;
  for (size_t i = 0; i < depth; ++i) {
    chain.push_back(std::make_unique<plDefinitions>(top));
    top = chain.back().get();
  }

  // First reads: a new innermost scope each time, so every read walks the whole chain once
  // (the scopes in between answer from their pinned copy after the first read).
  const size_t firstReads = 200000;
  size_t hits = 0;
  auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < firstReads; ++i) {
    plDefinitions leaf(top);
    hits += leaf.Get("TARGET") != nullptr;
  }
  double firstSeconds = Seconds(start);

  const size_t repeatReads = 2000000;
  start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < repeatReads; ++i) {
    hits += top->Get("TARGET") != nullptr;
  }
  double repeatSeconds = Seconds(start);

  // Cold reads: a different name each time, not yet seen below the root (set there when the
  // root has variables, else set nowhere).
  const size_t coldReads = 20000;
  std::vector<std::string> coldNames;
  coldNames.reserve(coldReads);
  for (size_t i = 0; i < coldReads; ++i) {
    coldNames.push_back((rootVariables > coldReads ? "ROOT_VAR_" : "MISSING_") + std::to_string(i));
  }
  start = std::chrono::steady_clock::now();
  for (const std::string& name : coldNames) {
    hits += top->Get(name.c_str()) != nullptr;
  }
  double coldSeconds = Seconds(start);

  std::printf("depth %3zu, %6zu other root variables: fresh leaf %9.0f lookups/s, repeated "
              "%9.0f lookups/s, new name through the whole chain %9.0f lookups/s (hits %zu)\n",
              depth,
              rootVariables,
              firstReads / firstSeconds,
              repeatReads / repeatSeconds,
              coldReads / coldSeconds,
              hits);
}

void MeasureMany(size_t count)
{
  std::vector<std::string> names;
  names.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    names.push_back("VARIABLE_NAME_" + std::to_string(i * 2654435761u % 1000000007u));
  }
  plDefinitions root(nullptr);
  auto start = std::chrono::steady_clock::now();
  for (const std::string& name : names) {
    root.Set(name.c_str(), "some value text");
  }
  double setSeconds = Seconds(start);

  size_t hits = 0;
  start = std::chrono::steady_clock::now();
  for (const std::string& name : names) {
    hits += root.Get(name.c_str()) != nullptr;
  }
  double getSeconds = Seconds(start);

  std::printf("%zu variables in one scope: set %10.0f /s, get %10.0f /s (hits %zu)\n",
              count,
              count / setSeconds,
              count / getSeconds,
              hits);
}

void MeasureCalls()
{
  plDefinitions root(nullptr);
  for (size_t i = 0; i < 1000; ++i) {
    root.Set("ROOT_VAR_" + std::to_string(i), "value");
  }
  root.Set("t", "0");
  const std::string names[] = { "ARGC", "ARGV0", "ARGV1", "ARGV2", "out",
                                "a",    "b",     "ARGV",  "ARGN",  "s" };
  const size_t calls = 1000000;
  size_t hits = 0;
  plVariableTable storage;
  auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < calls; ++i) {
    plDefinitions scope(&root, std::move(storage));
    for (const std::string& name : names) {
      scope.Set(name, "12345");
    }
    hits += scope.Get("a") != nullptr;
    hits += scope.Get("t") != nullptr;
    storage = scope.ReleaseStorage();
  }
  double seconds = Seconds(start);
  std::printf("function call scopes (10 names bound, 2 reads): %10.0f calls/s (hits %zu)\n",
              calls / seconds,
              hits);
}

} // namespace

int main()
{
  const size_t depths[] = { 1, 10, 100 };
  for (size_t depth : depths) {
    MeasureChain(depth, 0);
  }
  for (size_t depth : depths) {
    MeasureChain(depth, 100000);
  }
  MeasureMany(1000);
  MeasureMany(1000000);
  MeasureCalls();
  return 0;
}
