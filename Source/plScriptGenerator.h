// plScriptGenerator: the base of every object that writes one rule into a generated script (an
// install rule of "plon_install.plon", a test of "PruvoTestfile.plon"), wrapping the rule's
// text in blocks that test the configuration when the script runs.  Subclasses are owned by
// their directory (plMakefile) or by the code that makes them for one generate step.
#ifndef plScriptGenerator_h
#define plScriptGenerator_h

#include <ostream>
#include <string>
#include <vector>

// A number of blanks in front of a script line; one nesting level is two more.
class plScriptGeneratorIndent
{
public:
  plScriptGeneratorIndent() = default;
  explicit plScriptGeneratorIndent(int level)
    : Level(level)
  {
  }
  void Write(std::ostream& os) const;
  plScriptGeneratorIndent Next(int step = 2) const
  {
    return plScriptGeneratorIndent(this->Level + step);
  }

private:
  int Level = 0;
};

inline std::ostream& operator<<(std::ostream& os, plScriptGeneratorIndent const& indent)
{
  indent.Write(os);
  return os;
}

class plScriptGenerator
{
public:
  plScriptGenerator(const char* configVariable, std::vector<std::string> const& configurations);
  virtual ~plScriptGenerator();
  plScriptGenerator(const plScriptGenerator&) = delete;
  plScriptGenerator& operator=(const plScriptGenerator&) = delete;

  // Writes the rule for the build configuration (may be null) and the configuration types of a
  // multi-configuration generator (empty for one that builds a single configuration).
  void Generate(std::ostream& os,
                const char* config,
                std::vector<std::string> const& configurationTypes);

  // The configurations the rule is limited to; empty for every configuration.
  const std::vector<std::string>& GetConfigurations() const { return this->Configurations; }

  // Whether the rule applies to the configuration (case-insensitive; null counts as empty).
  bool GeneratesForConfig(const char* config) const;

  // A project text inside the double quotes of a script argument: a backslash before each
  // double quote, dollar sign and backslash, so the text reads back unchanged.
  static std::string EscapeText(std::string const& text);
  // The same text with its double quotes around it.
  static std::string Quote(std::string const& text);
  // A project text as one script argument: bare when it is a plain word, else quoted.
  static std::string Word(std::string const& text);
  // A project text for a comment line: line breaks spelled out so the comment stays one line.
  static std::string CommentText(std::string const& text);

protected:
  typedef plScriptGeneratorIndent Indent;

  virtual void GenerateScript(std::ostream& os);
  virtual void GenerateScriptConfigs(std::ostream& os, Indent const& indent);
  virtual void GenerateScriptActions(std::ostream& os, Indent const& indent);
  virtual void GenerateScriptForConfig(std::ostream& os, const char* config, Indent const& indent);

  void GenerateScriptActionsOnce(std::ostream& os, Indent const& indent);
  void GenerateScriptActionsPerConfig(std::ostream& os, Indent const& indent);

  // The condition of an IF block matching the run-time configuration variable.
  std::string CreateConfigTest(const char* config) const;
  std::string CreateConfigTest(std::vector<std::string> const& configs) const;

  std::string ConfigVariable;
  std::vector<std::string> Configurations;
  // Valid only while Generate runs.
  const char* CurrentConfig = nullptr;
  std::vector<std::string> const* CurrentConfigTypes = nullptr;
  // The rule's text depends on the configuration.
  bool PerConfigActions = false;
};

#endif
