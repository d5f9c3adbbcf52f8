// plDocumentation: the help engine of every program of the suite.  The program fills it with its
// sections, lets it scan the command line for help options and prints what was asked for in the
// form the output file's name chooses.  Owns its sections and one formatter per form.
#ifndef plDocumentation_h
#define plDocumentation_h

#include "plDocumentationEnums.h"
#include "plDocumentationFormatterDocbook.h"
#include "plDocumentationFormatterHTML.h"
#include "plDocumentationFormatterMan.h"
#include "plDocumentationFormatterText.h"
#include "plDocumentationFormatterUsage.h"
#include "plDocumentationSection.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The cache options every program of the suite that configures takes, as rows of an options
// table of name, brief and full text.
#define PL_STANDARD_CACHE_OPTIONS_TABLE                                                            \
  { "-C <initial-cache>",                                                                          \
    "Pre-load a script to populate the cache.",                                                    \
    "When plon is first run in an empty build tree, it creates a PlonCache.txt file and "          \
    "populates it with customizable settings for the project.  This option may be used to "        \
    "specify a file from which to load cache entries before the first pass through the "           \
    "project's plon listfiles.  The loaded entries take priority over the project's default "      \
    "values.  The given file should be a Plon script containing SET commands that use the "        \
    "CACHE option, not a cache-format file." },                                                    \
    { "-D <var>:<type>=<value>",                                                                   \
      "Create a plon cache entry.",                                                                \
      "When plon is first run in an empty build tree, it creates a PlonCache.txt file and "        \
      "populates it with customizable settings for the project.  This option may be used to "      \
      "specify a setting that takes priority over the project's default value.  The option may "   \
      "be repeated for as many cache entries as desired." },                                       \
    { "-U <globbing_expr>",                                                                        \
      "Remove matching entries from Plon cache.",                                                  \
      "This option may be used to remove one or more variables from the PlonCache.txt file, "      \
      "globbing expressions using * and ? are supported. The option may be repeated for as "       \
      "many cache entries as desired.\n"                                                           \
      "Use with care, you can make your PlonCache.txt non-working." },                             \
    { "-G <generator-name>",                                                                       \
      "Specify a makefile generator.",                                                             \
      "Plon may support multiple native build systems on certain platforms.  A makefile "          \
      "generator is responsible for generating a particular build system.  Possible generator "    \
      "names are specified in the Generators section." },                                          \
    { "-Wno-dev",                                                                                  \
      "Suppress developer warnings.",                                                              \
      "Suppress warnings that are meant for the author of the PlonLists.txt files." },             \
    { "-Wdev",                                                                                     \
      "Enable developer warnings.",                                                                \
      "Enable warnings that are meant for the author of the PlonLists.txt files." },

class plDocumentation
{
public:
  struct RequestedHelpItem
  {
    plDocumentationEnums::Form Form = plDocumentationEnums::FormText;
    plDocumentationEnums::Type Type = plDocumentationEnums::HelpNone;
    std::string FileName;
    std::string Argument;
  };

  plDocumentation();
  plDocumentation(const plDocumentation&) = delete;
  plDocumentation& operator=(const plDocumentation&) = delete;
  ~plDocumentation();

  void SetName(const char* name) { this->NameString = name ? name : ""; }
  void SetDocName(const char* name) { this->DocName = name ? name : ""; }
  std::string GetNameString() const;
  // Null when no document name is set and no fallback is wanted.
  const char* GetDocName(bool fallbackToNameString = true) const;
  static const char* GetDefaultDocName(plDocumentationEnums::Type type);
  void SetRootDirectory(const std::string& dir) { this->RootDirectory = dir; }
  void SetModulePath(const std::string& path) { this->ModulePath = path; }
  void SetIncludeGenerators(bool include) { this->IncludeGenerators = include; }
  void SetForm(int form);

  // Sections by key; the object owns every section stored in it.
  void SetSection(const char* key, std::unique_ptr<plDocumentationSection> section);
  void SetSection(const char* key, plDocumentationSection::Table table);
  void SetSection(const char* key, const std::vector<plDocumentationEntry>& entries);
  void SetSections(std::map<std::string, plDocumentationSection*>& sections);
  void PrependSection(const char* key, plDocumentationSection::Table table);
  void PrependSection(const char* key, const std::vector<plDocumentationEntry>& entries);
  void PrependSection(const char* key, const plDocumentationEntry& entry);
  void AppendSection(const char* key, plDocumentationSection::Table table);
  void AppendSection(const char* key, const std::vector<plDocumentationEntry>& entries);
  void AppendSection(const char* key, const plDocumentationEntry& entry);
  // The program names of the "See Also" section, each with its manual section: "P(1), Q(1)".
  void SetSeeAlsoList(plDocumentationSection::Table table);
  const plDocumentationSection* GetSection(const std::string& key) const;

  // Queues one request per help option; true when at least one was found.  Scanning stops at
  // the exit option, whose following words belong to another mode of the program.
  bool CheckOptions(int argc, const char* const* argv, const char* exitOpt = nullptr);
  static bool IsOption(const char* arg);
  static plDocumentationEnums::Form GetFormFromFilename(const std::string& filename);
  const std::vector<RequestedHelpItem>& GetRequests() const { return this->Requests; }

  bool PrintVersion(std::ostream& os);
  bool PrintCopyright(std::ostream& os);

  // Prints every queued request; false when one of them failed (also an unwritable file).
  bool PrintRequestedDocumentation(std::ostream& os);
  bool PrintDocumentation(plDocumentationEnums::Type type, std::ostream& os, const char* docname);
  void Print(plDocumentationEnums::Form form, std::ostream& os);
  void Print(std::ostream& os);
  void ClearSections();
  void AddSectionToPrint(const char* key);

private:
  using Intro = std::pair<const char*, const char*>;

  plDocumentationSection* GetOrCreateSection(const char* key);
  static const Intro* GetIntro(plDocumentationEnums::Type type);
  void AddDocumentIntroToPrint(const Intro* intro);
  void CreateFullDocumentation();
  bool PrintManual(std::ostream& os,
                   plDocumentationEnums::Type type,
                   const std::vector<std::string>& keys);
  bool PrintDocumentationUsage(std::ostream& os);
  bool PrintDocumentationFull(std::ostream& os);
  bool PrintDocumentationGeneric(std::ostream& os, const char* key);
  bool PrintDocumentationSingleOf(std::ostream& os,
                                  const std::vector<std::string>& keys,
                                  const char* option,
                                  const char* what);
  void PrintDocumentationCommand(std::ostream& os, const plDocumentationEntry& entry);
  bool PrintDocumentationList(std::ostream& os, const char* key);

  // Module documentation read from the comment blocks of the module files.
  bool CreateModulesSection();
  bool CreateCustomModulesSection();
  void CreateModuleDocsForDir(const std::string& dir, plDocumentationSection& section);
  bool CreateSingleModule(const std::string& path,
                          const std::string& moduleName,
                          plDocumentationSection& section);
  bool PrintDocumentationSingleModule(std::ostream& os);

  bool IncludeGenerators = true;
  std::string NameString;
  std::string DocName;
  std::map<std::string, std::unique_ptr<plDocumentationSection>> SectionTable;
  std::string SeeAlsoText;
  std::string RootDirectory;
  std::string ModulePath;
  std::set<std::string> SeenModules;
  std::vector<const plDocumentationSection*> SectionsToPrint;
  // Queued sections that live only for one print (the introduction).
  std::vector<std::unique_ptr<plDocumentationSection>> PrintOnlySections;
  std::string RequestArgument;
  std::vector<RequestedHelpItem> Requests;
  plDocumentationFormatter* ActiveFormatter;
  plDocumentationFormatterHTML FormatterHTML;
  plDocumentationFormatterDocbook FormatterDocbook;
  plDocumentationFormatterMan FormatterMan;
  plDocumentationFormatterText FormatterText;
  plDocumentationFormatterUsage FormatterUsage;
  std::vector<std::string> PropertySectionNames;
  std::vector<std::string> VariableSectionNames;
};

#endif
