// plCustomCommandGenerator: the view of one custom command for one configuration that the build
// file writers use: per command line the program to run (an executable target becomes its file)
// and the arguments evaluated and escaped for the shell.  Lives while one rule is written.
#ifndef plCustomCommandGenerator_h
#define plCustomCommandGenerator_h

#include <memory>
#include <string>

class plCustomCommand;
class plGeneratorExpression;
class plLocalGenerator;
class plMakefile;

class plCustomCommandGenerator
{
public:
  // The command must outlive the view; its escape flags are copied now.  The directory must
  // have its local generator, which escapes the arguments.
  plCustomCommandGenerator(plCustomCommand const& cc, const char* config, plMakefile* mf);
  ~plCustomCommandGenerator();
  plCustomCommandGenerator(const plCustomCommandGenerator&) = delete;
  plCustomCommandGenerator& operator=(const plCustomCommandGenerator&) = delete;

  unsigned int GetNumberOfCommands() const;
  // The program of line `c` (below GetNumberOfCommands(); not checked).
  std::string GetCommand(unsigned int c) const;
  // Appends " " and the escaped argument for each argument of line `c` after the program.
  void AppendArguments(unsigned int c, std::string& cmd) const;

private:
  plCustomCommand const& CC;
  std::string Config;
  plMakefile* Makefile;
  plLocalGenerator* LG;
  bool OldStyle;
  bool MakeVars;
  std::unique_ptr<plGeneratorExpression> GE;
};

#endif
