// The documentation object: its standard sections, the section setters, the help options of the
// command line and the version and copyright printers.
#include "plDocumentation.h"

#include "plSystemTools.h"
#include "plVersion.h"

#include <ostream>

namespace {

// Rows hold name, brief and full text, and the all-null row ends the table. These rows are help
// text alone: CheckOptions matches words against plHelpOptions, so an option added or renamed in
// one table has to be changed in the other as well.
const char* plDocumentationStandardOptions[][3] = {
  { "--copyright [file]",
    "Print the Plon copyright and exit.",
    "If a file is specified, the copyright is written into it." },
  { "--help",
    "Print usage information and exit.",
    "Usage describes the basic command line interface and its options." },
  { "--help-full [file]",
    "Print full help and exit.",
    "Full help displays most of the documentation provided by the UNIX man page.  It is "
    "provided for use on non-UNIX platforms, but is also convenient if the man page is not "
    "installed.  If a file is specified, the help is written into it." },
  { "--help-html [file]",
    "Print full help in HTML format.",
    "This option is used by Plon authors to help produce web pages.  If a file is specified, "
    "the help is written into it." },
  { "--help-man [file]",
    "Print full help as a UNIX man page and exit.",
    "This option is used by the plon build to generate the UNIX man page.  If a file is "
    "specified, the help is written into it." },
  { "--version [file]",
    "Show program name/version banner and exit.",
    "If a file is specified, the version is written into it." },
  { nullptr, nullptr, nullptr }
};

// A null name marks a free paragraph, so it cannot serve as the end of the table; a loop has to
// test the brief column, as SetSeeAlsoList does. The two leading blanks of the first text are what
// PrintFormatted takes as the mark of a preformatted line.
const char* plPropertiesDocumentationDescription[][3] = {
  { nullptr,
    "  Plon Properties - Properties supported by Plon, the cross-platform makefile "
    "generator.",
    nullptr },
  { nullptr,
    "This is the documentation for the properties supported by Plon. Properties can have "
    "different scopes. They can either be assigned to a source file, a directory, a target or "
    "globally to Plon. By modifying the values of properties the behaviour of the build "
    "system can be customized.",
    nullptr },
  { nullptr, nullptr, nullptr }
};

// Opening sentence of the section under the key "Generators". Rows that list generators have to be
// added with AppendSection, since SetSection with that key would drop this sentence.
const char* plDocumentationGeneratorsHeader[][3] = {
  { nullptr, "The following generators are available on this platform:", nullptr },
  { nullptr, nullptr, nullptr }
};

const char* plCompatCommandsDocumentationDescription[][3] = {
  { nullptr,
    "  Plon Compatibility Listfile Commands - Obsolete commands supported by Plon for "
    "compatibility.",
    nullptr },
  { nullptr,
    "This is the documentation for now obsolete listfile commands from previous Plon "
    "versions, which are still supported for compatibility reasons. You should instead use "
    "the newer, faster and shinier new commands. ;-)",
    nullptr },
  { nullptr, nullptr, nullptr }
};

// These are macros because the table below joins them with adjacent string literals, which the
// compiler does for literals but not for variables.
#define PLON_HOME_URL "http://www.plon.org/"
#define PLON_DOCS_URL "http://www.plon.org/documentation/"
#define PLON_FAQ_URL "http://www.plon.org/wiki/FAQ"
#define PLON_MAIL_URL "http://www.plon.org/mailing-lists/"
#define PLON_MAIL_ADDRESS "plon@plon.org"

// The summary row depends on its line breaks and leading blanks: PrintFormatted splits it into one
// paragraph, "Summary of helpful links:", and one preformatted block of the four lines that start
// with blanks. Without the blanks each address line would become a paragraph of its own.
const char* plDocumentationStandardSeeAlso[][3] = {
  { nullptr, "The following resources are available to get help using Plon:", nullptr },
  { "Home Page", PLON_HOME_URL, "The primary starting point for learning about Plon." },
  { "Frequently Asked Questions",
    PLON_FAQ_URL,
    "A Wiki is provided containing answers to frequently asked questions. " },
  { "Online Documentation",
    PLON_DOCS_URL,
    "Links to available documentation may be found on this web page." },
  { "Mailing List",
    PLON_MAIL_URL,
    "For help and discussion about using Plon, a mailing list is provided at " PLON_MAIL_ADDRESS
    ".  The list is member-post-only but one may sign up on the web page.  Please first read "
    "the full documentation at " PLON_DOCS_URL " before posting questions to the list." },
  { nullptr,
    "Summary of helpful links:\n"
    "  Home: " PLON_HOME_URL "\n"
    "  Docs: " PLON_DOCS_URL "\n"
    "  Mail: " PLON_MAIL_URL "\n"
    "  FAQ:  " PLON_FAQ_URL "\n",
    nullptr },
  { nullptr, nullptr, nullptr }
};

// PrintCopyright reads the brief column of these rows and nothing else, so wording placed in the
// third column would be missing from its output.
const char* plDocumentationCopyright[][3] = {
  { nullptr,
    "Copyright 2024-2026 The Plon Developers.  All rights reserved.  Redistribution and use in "
    "source and binary forms, with or without modification, are permitted provided that the "
    "following conditions are met:",
    nullptr },
  { nullptr,
    "Redistributions of source code must retain the above copyright notice, this list of "
    "conditions and the following disclaimer.",
    nullptr },
  { nullptr,
    "Redistributions in binary form must reproduce the above copyright notice, this list of "
    "conditions and the following disclaimer in the documentation and/or other materials "
    "provided with the distribution.",
    nullptr },
  { nullptr,
    "The names of the Plon Developers and of the contributors may not be used to endorse or "
    "promote products derived from this software without specific prior written permission.",
    nullptr },
  { nullptr,
    "THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS \"AS IS\" AND ANY "
    "EXPRESS OR IMPLIED WARRANTIES ARE DISCLAIMED.  IN NO EVENT SHALL THE COPYRIGHT HOLDERS OR "
    "CONTRIBUTORS BE LIABLE FOR ANY DAMAGES ARISING IN ANY WAY OUT OF THE USE OF THIS "
    "SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.",
    nullptr },
  { nullptr, nullptr, nullptr }
};

// The quoted option has to stay in step with its spelling in plHelpOptions.
const char* plDocumentationAuthor[][3] = {
  { nullptr, "This manual page was generated by the \"--help-man\" option.", nullptr },
  { nullptr, nullptr, nullptr }
};

} // namespace

// Fills SectionTable with the standard sections. A later SetSection with the same key replaces one
// of them, while AppendSection and PrependSection extend it. ActiveFormatter points at a member of
// this same object, so a member-wise copy would point into its source; the class has to stay
// non-copyable.
plDocumentation::plDocumentation()
  : ActiveFormatter(&this->FormatterText)
{
  // Takes key, title and man heading separately because they can differ: the key "Properties
  // Description" has the title "Properties". The SetSection overload for tables would derive both
  // headings from the key.
  auto standard = [this](const char* key,
                         const char* title,
                         const char* man,
                         plDocumentationSection::Table table) {
    auto section = std::make_unique<plDocumentationSection>(title, man);
    section->Append(table);
    this->SetSection(key, std::move(section));
  };
  standard("Author", "Author", "AUTHOR", plDocumentationAuthor);
  standard("Copyright", "Copyright", "COPYRIGHT", plDocumentationCopyright);
  // Kept under a key of its own, so that SetSeeAlsoList, which stores under "See Also", does not
  // replace it. That method appends the same table to its own section.
  standard("Standard See Also", "See Also", "SEE ALSO", plDocumentationStandardSeeAlso);
  standard("Options", "Options", "OPTIONS", plDocumentationStandardOptions);
  standard(
    "Properties Description", "Properties", "PROPERTIES", plPropertiesDocumentationDescription);
  standard("Generators", "Generators", "GENERATORS", plDocumentationGeneratorsHeader);
  standard("Compatibility Commands",
           "Compatibility Commands",
           "COMPATIBILITY COMMANDS",
           plCompatCommandsDocumentationDescription);

  // The wording matters to ComputeSectionLinkPrefix, which searches a section name for parts such
  // as "Global" or "Direct". "Properties on Directories" gives "prop_dir", while "Properties on
  // Cache Entries" matches none of the narrower parts and gives "property".
  this->PropertySectionNames = { "Properties of Global Scope", "Properties on Directories",
                                 "Properties on Targets",      "Properties on Tests",
                                 "Properties on Source Files", "Properties on Cache Entries" };
  this->VariableSectionNames = { "Variables that Provide Information",
                                 "Variables That Change Behavior",
                                 "Variables That Describe the System",
                                 "Variables that Control the Build",
                                 "Variables for Languages" };
}

plDocumentation::~plDocumentation() = default;

std::string plDocumentation::GetNameString() const
{
  return this->NameString.empty() ? std::string("Plon") : this->NameString;
}

// Prefers DocName, then NameString, then the literal "Plon". The result can point into a member
// string, so it must not be used after a later SetDocName or SetName, nor after this object is
// gone.
const char* plDocumentation::GetDocName(bool fallbackToNameString) const
{
  if (!this->DocName.empty()) {
    return this->DocName.c_str();
  }
  if (fallbackToNameString) {
    return this->NameString.empty() ? "Plon" : this->NameString.c_str();
  }
  return nullptr;
}

// The pairs of document name and title are static, so the returned pointer stays valid between
// calls and is not to be freed. A type without a manual of its own, such as HelpUsage or HelpFull,
// gives null, which callers have to test as GetDefaultDocName does.
const plDocumentation::Intro* plDocumentation::GetIntro(plDocumentationEnums::Type type)
{
  static const Intro modules("plonmodules", "Reference of available Plon modules.");
  static const Intro custom("ploncustommodules", "Reference of available Plon custom modules.");
  static const Intro policies("plonpolicies", "Reference of Plon policies.");
  static const Intro properties("plonprops", "Reference of Plon properties.");
  static const Intro variables("plonvars", "Reference of Plon variables.");
  static const Intro commands("ploncommands", "Reference of available Plon commands.");
  static const Intro compat("ploncompat", "Reference of Plon compatibility commands.");
  switch (type) {
    case plDocumentationEnums::HelpModules:
      return &modules;
    case plDocumentationEnums::HelpCustomModules:
      return &custom;
    case plDocumentationEnums::HelpPolicies:
      return &policies;
    case plDocumentationEnums::HelpProperties:
      return &properties;
    case plDocumentationEnums::HelpVariables:
      return &variables;
    case plDocumentationEnums::HelpCommands:
      return &commands;
    case plDocumentationEnums::HelpCompatCommands:
      return &compat;
    default:
      return nullptr;
  }
}

const char* plDocumentation::GetDefaultDocName(plDocumentationEnums::Type type)
{
  const Intro* intro = GetIntro(type);
  return intro ? intro->first : nullptr;
}

// Redirects ActiveFormatter to one of the formatter members; nothing is created or freed. The
// parameter is a plain int, so values outside the enumeration can arrive, and they leave the
// current formatter in place.
void plDocumentation::SetForm(int form)
{
  switch (form) {
    case plDocumentationEnums::FormText:
      this->ActiveFormatter = &this->FormatterText;
      break;
    case plDocumentationEnums::FormHTML:
      this->ActiveFormatter = &this->FormatterHTML;
      break;
    case plDocumentationEnums::FormMan:
      this->ActiveFormatter = &this->FormatterMan;
      break;
    case plDocumentationEnums::FormUsage:
      this->ActiveFormatter = &this->FormatterUsage;
      break;
    case plDocumentationEnums::FormDocbook:
      this->ActiveFormatter = &this->FormatterDocbook;
      break;
    default:
      break;
  }
}

// Storing under an existing key destroys the section that was there, so a pointer obtained earlier
// from GetSection for that key dangles afterwards. The other setters end up here. The key must not
// be null, as it is turned into a std::string.
void plDocumentation::SetSection(const char* key, std::unique_ptr<plDocumentationSection> section)
{
  this->SectionTable[key] = std::move(section);
}

// The key doubles as the title and, in upper case, as the man heading: "See Also" gives "SEE
// ALSO". The upper-case string is a temporary that lives just until the section is constructed.
void plDocumentation::SetSection(const char* key, plDocumentationSection::Table table)
{
  auto section =
    std::make_unique<plDocumentationSection>(key, plsys::SystemTools::UpperCase(key).c_str());
  section->Append(table);
  this->SetSection(key, std::move(section));
}

void plDocumentation::SetSection(const char* key, const std::vector<plDocumentationEntry>& entries)
{
  auto section =
    std::make_unique<plDocumentationSection>(key, plsys::SystemTools::UpperCase(key).c_str());
  section->Append(entries);
  this->SetSection(key, std::move(section));
}

// Takes over the sections from the caller's map, so each must have been created with new and
// appear under a single key; two keys sharing one pointer would free it twice.
void plDocumentation::SetSections(std::map<std::string, plDocumentationSection*>& sections)
{
  for (auto& s : sections) {
    this->SetSection(s.first.c_str(), std::unique_ptr<plDocumentationSection>(s.second));
    // The caller's map keeps its keys but loses the pointers, so that cleaning up that map cannot
    // delete a section this object now owns.
    s.second = nullptr;
  }
}

// Gives the append and prepend methods a section to work on, so they can be called before any
// SetSection for the key. The table keeps ownership of the returned section.
plDocumentationSection* plDocumentation::GetOrCreateSection(const char* key)
{
  // Indexing inserts a null slot for an unknown key, and the reference lets the new section be
  // stored straight into it. A null left by SetSections is filled in the same way.
  std::unique_ptr<plDocumentationSection>& section = this->SectionTable[key];
  if (!section) {
    section =
      std::make_unique<plDocumentationSection>(key, plsys::SystemTools::UpperCase(key).c_str());
  }
  return section.get();
}

// Uses find because indexing would insert an empty slot for every unknown key, which a const
// method cannot do. Null means that the key is absent or that its slot holds no section.
const plDocumentationSection* plDocumentation::GetSection(const std::string& key) const
{
  auto it = this->SectionTable.find(key);
  return it == this->SectionTable.end() ? nullptr : it->second.get();
}

void plDocumentation::PrependSection(const char* key, plDocumentationSection::Table table)
{
  this->GetOrCreateSection(key)->Prepend(table);
}

void plDocumentation::PrependSection(const char* key,
                                     const std::vector<plDocumentationEntry>& entries)
{
  this->GetOrCreateSection(key)->Prepend(entries);
}

void plDocumentation::PrependSection(const char* key, const plDocumentationEntry& entry)
{
  this->GetOrCreateSection(key)->Prepend(std::vector<plDocumentationEntry>{ entry });
}

void plDocumentation::AppendSection(const char* key, plDocumentationSection::Table table)
{
  this->GetOrCreateSection(key)->Append(table);
}

void plDocumentation::AppendSection(const char* key,
                                    const std::vector<plDocumentationEntry>& entries)
{
  this->GetOrCreateSection(key)->Append(entries);
}

void plDocumentation::AppendSection(const char* key, const plDocumentationEntry& entry)
{
  this->GetOrCreateSection(key)->Append(entry);
}

// Builds one paragraph of program names, puts the standard links after it and replaces the "See
// Also" section as a whole, so a second call discards the first list.
void plDocumentation::SetSeeAlsoList(plDocumentationSection::Table table)
{
  auto section = std::make_unique<plDocumentationSection>("See Also", "SEE ALSO");
  // Plain names: a troff request at the start of the line would be printed as text, since the
  // man formatter protects every line that begins with a control character.
  this->SeeAlsoText.clear();
  // The brief column supplies the name and its null ends the loop. Reading row i + 1 stays inside
  // the table because row i was not the terminator. Rows a, b and c give "a(1), b(1), c(1)", and
  // the last name gets no comma.
  for (int i = 0; table[i][1]; ++i) {
    this->SeeAlsoText += table[i][1];
    this->SeeAlsoText += table[i + 1][1] ? "(1), " : "(1)";
  }
  section->Append(nullptr, this->SeeAlsoText.c_str(), nullptr);
  section->Append(plDocumentationStandardSeeAlso);
  this->SetSection("See Also", std::move(section));
}

// Decides whether a word may be taken as the value of the option before it. Of the words starting
// with a slash just these two count, so an absolute path like /tmp/out.html can still be a file
// name. An empty word is no option, but a lone "-" is. The argument must not be null.
bool plDocumentation::IsOption(const char* arg)
{
  std::string a = arg;
  return (!a.empty() && a[0] == '-') || a == "/V" || a == "/?";
}

// Compares in upper case, so out.html and OUT.HTML give the same form. Names whose extension
// matches none of the tests get plain text.
plDocumentationEnums::Form plDocumentation::GetFormFromFilename(const std::string& filename)
{
  std::string ext =
    plsys::SystemTools::UpperCase(plsys::SystemTools::GetFilenameLastExtension(filename));
  if (ext == ".HTM" || ext == ".HTML") {
    return plDocumentationEnums::FormHTML;
  }
  if (ext == ".DOCBOOK") {
    return plDocumentationEnums::FormDocbook;
  }
  // Takes a dot and one digit from 1 to 9 as a manual section: plon.1 gives the man form, while
  // plon.0 and plon.10 fall through to text.
  if (ext.size() == 2 && ext[1] >= '1' && ext[1] <= '9') {
    return plDocumentationEnums::FormMan;
  }
  return plDocumentationEnums::FormText;
}

namespace {

// The values an option takes and how its form is chosen.
enum class FormFrom
{
  Usage,
  Text,
  HTML,
  Man,
  // Needs the file name, so the form can be settled only after the words following the option have
  // been read.
  FileName
};

// One accepted spelling and how CheckOptions handles it. An option with both TakesArgument and
// TakesFile reads the argument first and the file second.
struct plHelpOption
{
  const char* Spelling;
  plDocumentationEnums::Type Type;
  bool TakesArgument;
  bool TakesFile;
  FormFrom Form;
};

// Spellings are compared whole and with case, so each variant needs a row, as "-h" and "-H" show,
// and the order of the rows has no effect. The rows for --help-full, --help-html and --help-man
// share one type and differ in how the form is chosen.
const plHelpOption plHelpOptions[] = {
  { "-help", plDocumentationEnums::HelpUsage, true, false, FormFrom::Usage },
  { "--help", plDocumentationEnums::HelpUsage, true, false, FormFrom::Usage },
  { "/?", plDocumentationEnums::HelpUsage, true, false, FormFrom::Usage },
  { "-usage", plDocumentationEnums::HelpUsage, true, false, FormFrom::Usage },
  { "-h", plDocumentationEnums::HelpUsage, true, false, FormFrom::Usage },
  { "-H", plDocumentationEnums::HelpUsage, true, false, FormFrom::Usage },
  { "--help-properties", plDocumentationEnums::HelpProperties, false, true, FormFrom::FileName },
  { "--help-policies", plDocumentationEnums::HelpPolicies, false, true, FormFrom::FileName },
  { "--help-variables", plDocumentationEnums::HelpVariables, false, true, FormFrom::FileName },
  { "--help-modules", plDocumentationEnums::HelpModules, false, true, FormFrom::FileName },
  { "--help-custom-modules",
    plDocumentationEnums::HelpCustomModules,
    false,
    true,
    FormFrom::FileName },
  { "--help-commands", plDocumentationEnums::HelpCommands, false, true, FormFrom::FileName },
  { "--help-compatcommands",
    plDocumentationEnums::HelpCompatCommands,
    false,
    true,
    FormFrom::FileName },
  { "--help-full", plDocumentationEnums::HelpFull, false, true, FormFrom::FileName },
  { "--help-html", plDocumentationEnums::HelpFull, false, true, FormFrom::HTML },
  { "--help-man", plDocumentationEnums::HelpFull, false, true, FormFrom::Man },
  { "--help-command", plDocumentationEnums::HelpCommand, true, true, FormFrom::FileName },
  { "--help-module", plDocumentationEnums::HelpModule, true, true, FormFrom::FileName },
  { "--help-property", plDocumentationEnums::HelpProperty, true, true, FormFrom::FileName },
  { "--help-policy", plDocumentationEnums::HelpPolicy, true, true, FormFrom::FileName },
  { "--help-variable", plDocumentationEnums::HelpVariable, true, true, FormFrom::FileName },
  { "--help-command-list", plDocumentationEnums::HelpCommandList, false, true, FormFrom::Text },
  { "--help-module-list", plDocumentationEnums::HelpModuleList, false, true, FormFrom::Text },
  { "--help-property-list", plDocumentationEnums::HelpPropertyList, false, true, FormFrom::Text },
  { "--help-variable-list", plDocumentationEnums::HelpVariableList, false, true, FormFrom::Text },
  { "--copyright", plDocumentationEnums::HelpLegalNotice, false, true, FormFrom::Usage },
  { "--version", plDocumentationEnums::HelpVersion, false, true, FormFrom::Usage },
  { "-version", plDocumentationEnums::HelpVersion, false, true, FormFrom::Usage },
  { "/V", plDocumentationEnums::HelpVersion, false, true, FormFrom::Usage },
};

} // namespace

// Turns the command line into entries of Requests, in the order given, and prints nothing.
// Requests is not cleared first, so a second call adds to the earlier ones.
bool plDocumentation::CheckOptions(int argc, const char* const* argv, const char* exitOpt)
{
  // A program started without arguments gets a usage request and reports success, as if help had
  // been asked for.
  if (argc == 1) {
    RequestedHelpItem help;
    help.Type = plDocumentationEnums::HelpUsage;
    help.Form = plDocumentationEnums::FormUsage;
    this->Requests.push_back(help);
    return true;
  }

  bool result = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Tested before the option table, so the exit option wins even if it is also a help option. A
    // word already consumed as a value never reaches this test.
    if (exitOpt && arg == exitOpt) {
      break;
    }
    const plHelpOption* option = nullptr;
    for (const plHelpOption& o : plHelpOptions) {
      if (arg == o.Spelling) {
        option = &o;
        break;
      }
    }
    // Other words are passed over silently, since they may belong to the program itself.
    if (!option) {
      continue;
    }
    // Consumes the next word unless the line ends or an option follows; the value then stays
    // empty. Advancing i keeps the outer loop from looking at the consumed word again.
    // "--help-command SET out.html" calls this twice and yields the argument "set" and the file
    // out.html.
    auto takeValue = [&](std::string& value) {
      if (i + 1 < argc && !IsOption(argv[i + 1])) {
        value = argv[++i];
      }
    };

    RequestedHelpItem help;
    help.Type = option->Type;
    if (option->TakesArgument) {
      takeValue(help.Argument);
      // Command names are looked up in lower case, while names of modules, properties, policies
      // and variables keep the case the user typed.
      bool lower = option->Type == plDocumentationEnums::HelpCommand ||
        option->Type == plDocumentationEnums::HelpUsage;
      if (lower) {
        help.Argument = plsys::SystemTools::LowerCase(help.Argument);
      }
      // "--help set" asks about one command, so the type changes to HelpCommand while the form
      // remains FormUsage. A bare "--help" keeps HelpUsage.
      if (option->Type == plDocumentationEnums::HelpUsage && !help.Argument.empty()) {
        help.Type = plDocumentationEnums::HelpCommand;
      }
    }
    if (option->TakesFile) {
      takeValue(help.FileName);
    }
    // Has to follow the reading of the file name, which the last case uses. "--help-html out.1"
    // still gives HTML, because that row fixes its form, whereas "--help-full out.1" gives the man
    // form.
    switch (option->Form) {
      case FormFrom::Usage:
        help.Form = plDocumentationEnums::FormUsage;
        break;
      case FormFrom::Text:
        help.Form = plDocumentationEnums::FormText;
        break;
      case FormFrom::HTML:
        help.Form = plDocumentationEnums::FormHTML;
        break;
      case FormFrom::Man:
        help.Form = plDocumentationEnums::FormMan;
        break;
      case FormFrom::FileName:
        help.Form = GetFormFromFilename(help.FileName);
        break;
    }
    this->Requests.push_back(help);
    result = true;
  }
  return result;
}

// Without a name from SetName the line starts with "Plon". The result is true whatever the state
// of the stream.
bool plDocumentation::PrintVersion(std::ostream& os)
{
  os << this->GetNameString() << " version " << plVersion::GetPlonVersion() << "\n";
  return true;
}

bool plDocumentation::PrintCopyright(std::ostream& os)
{
  const plDocumentationSection* copyright = this->GetSection("Copyright");
  if (!copyright) {
    return true;
  }
  for (const plDocumentationEntry& entry : copyright->GetEntries()) {
    // An entry with a name is shown as a bullet, though the name itself is not printed. Both
    // branches set the indent because it stays in the formatter, and the four blanks of a bullet
    // would otherwise carry over to the next paragraph.
    if (!entry.Name.empty()) {
      os << " * ";
      this->FormatterText.SetIndent("    ");
    } else {
      this->FormatterText.SetIndent("");
    }
    this->FormatterText.PrintColumn(os, entry.Brief.c_str());
    os << "\n";
  }
  return true;
}
