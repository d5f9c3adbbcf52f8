// plGeneratorExpression: evaluates the $<...> expressions in the arguments of custom commands and
// tests for one configuration, reports bad ones with the call stack of the script line that
// declared them, and records every target they name.  Made and owned by its caller.
#ifndef plGeneratorExpression_h
#define plGeneratorExpression_h

#include "hosys/RegularExpression.h"
#include "plListFileCache.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

class plMakefile;
class plTarget;

class plGeneratorExpression
{
public:
  // A null or empty configuration means none.  The backtrace is copied, so the caller's may go
  // away first.  A quiet evaluator reports nothing and leaves bad expressions as written.
  plGeneratorExpression(plMakefile* mf,
                        const char* config,
                        plListFileBacktrace const& backtrace,
                        bool quiet = false);
  ~plGeneratorExpression();
  plGeneratorExpression(const plGeneratorExpression&) = delete;
  plGeneratorExpression& operator=(const plGeneratorExpression&) = delete;

  // The text with every expression replaced by its value, innermost first.  After a reported
  // error the text ends with the failed expression and the rest of the input is dropped.
  std::string Process(const char* input);
  std::string Process(std::string const& input);

  // Every target named by a valid target expression over all Process calls of this object.
  std::set<plTarget*> const& GetReferencedTargets() const { return this->Targets; }

private:
  // Replaces the innermost open expression (from the top open position to the end of the
  // output) by its value.
  bool Evaluate();
  // One complete expression; on failure `result` holds the reason.
  bool Evaluate(const char* expr, std::string& result);
  // An expression the target pattern has just matched.
  bool EvaluateTargetInfo(std::string& result);

  plMakefile* Makefile;
  std::string Config;
  plListFileBacktrace Backtrace;
  bool Quiet;
  std::string Output;
  std::vector<std::size_t> OpenPositions;
  plsys::RegularExpression TargetInfo;
  std::set<plTarget*> Targets;
};

#endif
