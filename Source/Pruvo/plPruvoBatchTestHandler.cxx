#include "Pruvo/plPruvoBatchTestHandler.h"

#include "Pruvo/plProcess.h"
#include "plSystemTools.h"

#include <fstream>

void plPruvoBatchTestHandler::RunTests()
{
  this->WriteBatchScript();
  this->SubmitBatchScript();
}

void plPruvoBatchTestHandler::WriteBatchScript()
{
  this->Script = this->TestDriver->GetBinaryDir() + "/Testing/PruvoBatch.txt";
  std::ofstream fout(this->Script.c_str(), std::ios::out | std::ios::trunc);
  fout << "#!/bin/sh\n";
  for (const auto& t : this->Tests) {
    this->WriteSrunArgs(t.first, fout);
    this->WriteTestCommand(t.first, fout);
    fout << "\n";
  }
  fout.flush();
}

void plPruvoBatchTestHandler::WriteSrunArgs(int test, std::ostream& fout)
{
  const plPruvoTestHandler::plPruvoTestProperties& p = *this->Properties[test];
  // srun reads "-J=t1" as the name "=t1"; the long form takes the name as given.
  fout << "srun " << plSystemTools::QuoteForShell("--job-name=" + p.Name) << " ";
  if (p.RunSerial) {
    fout << "--exclusive ";
  }
  if (p.Processors > 1) {
    fout << "-n" << p.Processors << " ";
  }
}

void plPruvoBatchTestHandler::WriteTestCommand(int test, std::ostream& fout)
{
  const plPruvoTestHandler::plPruvoTestProperties& p = *this->Properties[test];
  std::vector<std::string> words;
  // The checker's options only mean something after the checker: srun would take them as its
  // own.
  if (this->TestHandler->MemoryCheckMode) {
    words.push_back(this->TestHandler->GetMemoryCheckerCommand());
  }
  this->TestHandler->GenerateTestCommand(words);
  words.push_back(this->TestHandler->FindTheExecutable(p.Arguments[1].c_str()));
  words.insert(words.end(), p.Arguments.begin() + 2, p.Arguments.end());
  // Every word quoted on its own, so that each argument reaches the test unchanged.
  for (const std::string& w : words) {
    fout << plSystemTools::QuoteForShell(w) << " ";
  }
}

void plPruvoBatchTestHandler::SubmitBatchScript()
{
  plProcess sbatch;
  sbatch.SetCommand("sbatch");
  sbatch.SetCommandArguments({ this->Script, "-o", this->Script });
}
