// plPruvoBatchTestHandler: the scheduler of "-B": runs nothing, but writes the selected tests
// as one srun line each into the batch script "Testing/PruvoBatch.txt" for a cluster.
// Created and deleted by the test step like the plain scheduler.
#ifndef plPruvoBatchTestHandler_h
#define plPruvoBatchTestHandler_h

#include "Pruvo/plPruvoMultiProcessHandler.h"

#include <iosfwd>
#include <string>

class plPruvoBatchTestHandler : public plPruvoMultiProcessHandler
{
public:
  using plPruvoMultiProcessHandler::plPruvoMultiProcessHandler;
  void RunTests() override;

private:
  void WriteBatchScript();
  void WriteSrunArgs(int test, std::ostream& fout);
  void WriteTestCommand(int test, std::ostream& fout);
  void SubmitBatchScript();

  std::string Script;
};

#endif
