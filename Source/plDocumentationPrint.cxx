// Printing of help requests: the output of each request, the manuals, single items and lists.
#include "plDocumentation.h"

#include "plSystemTools.h"

#include <fstream>
#include <ostream>

bool plDocumentation::PrintRequestedDocumentation(std::ostream& os)
{
  // Requests run in order, and a failed one clears the result without stopping those after it. The
  // form and the argument travel through members, not parameters: SetForm has to come before
  // PrintDocumentation, which asks ActiveFormatter for its form, and RequestArgument is what
  // PrintDocumentationGeneric later searches for.
  bool result = true;
  for (const RequestedHelpItem& request : this->Requests) {
    this->SetForm(request.Form);
    this->RequestArgument = request.Argument;
    if (request.FileName.empty()) {
      // The stream is tested after printing as well, because a write error shows up there and not
      // in the return value. A failed os stays failed, so later requests that print to it count as
      // failures too.
      if (!this->PrintDocumentation(request.Type, os, nullptr) || !os) {
        result = false;
      }
      continue;
    }
    std::string docname;
    if (request.FileName != "-") {
      docname = plsys::SystemTools::GetFilenameWithoutLastExtension(request.FileName);
    }
    std::ofstream fout(request.FileName.c_str(), std::ios::out | std::ios::trunc);
    // The short circuit means that nothing is generated for a file that did not open.
    bool printed = fout && this->PrintDocumentation(request.Type, fout, docname.c_str());
    // Closing flushes the buffered output, and a flush that fails, on a full disk for instance,
    // sets the stream's fail state. The tests of fout below therefore have to follow the close.
    if (fout.is_open()) {
      fout.close();
    }
    // A help file that cannot be written is no silent failure.
    if (!fout) {
      plSystemTools::Error("Cannot write help output file \"", request.FileName.c_str(), "\".");
    }
    // printed can be false while the file is good, for example when the requested item does not
    // exist. That fails the request without the file error above.
    if (!printed || !fout) {
      result = false;
    }
  }
  return result;
}

// Settles the document name, then maps the request type to its output: a single item, a bare list
// of names, a manual between header and footer, or a page of its own. Module sections are built on
// demand in the cases that need them; the other cases rely on sections that GetSection already
// finds.
bool plDocumentation::PrintDocumentation(plDocumentationEnums::Type type,
                                         std::ostream& os,
                                         const char* docname)
{
  plDocumentationEnums::Form form = this->ActiveFormatter->GetForm();
  // These three forms are markup, and a version text in front of it would stand outside the
  // document.
  if (form != plDocumentationEnums::FormHTML && form != plDocumentationEnums::FormDocbook &&
      form != plDocumentationEnums::FormMan) {
    this->PrintVersion(os);
  }

  // One object serves several requests, so the name of the previous one has to go first. A
  // non-empty docname wins, then the default for the type; with neither, DocName stays empty.
  this->DocName.clear();
  if (docname && *docname) {
    this->DocName = docname;
  } else if (const char* name = GetDefaultDocName(type)) {
    this->DocName = name;
  }

  switch (type) {
    case plDocumentationEnums::HelpUsage:
      return this->PrintDocumentationUsage(os);
    case plDocumentationEnums::HelpCommand:
      // The sections are searched in the order given, so a command found under "Commands" is
      // printed without looking at the compatibility ones.
      return this->PrintDocumentationSingleOf(os,
                                              { "Commands", "Compatibility Commands" },
                                              "--help-command",
                                              "a Plon command.  Use --help-command-list to see "
                                              "all commands.");
    case plDocumentationEnums::HelpModule:
      return this->PrintDocumentationSingleModule(os);
    case plDocumentationEnums::HelpProperty:
      return this->PrintDocumentationSingleOf(os,
                                              this->PropertySectionNames,
                                              "--help-property",
                                              "a Plon property.  Use --help-property-list to "
                                              "see all properties.");
    case plDocumentationEnums::HelpVariable:
      return this->PrintDocumentationSingleOf(os,
                                              this->VariableSectionNames,
                                              "--help-variable",
                                              "a defined variable.  Use --help-variable-list "
                                              "to see all defined variables.");
    case plDocumentationEnums::HelpPolicy:
      return this->PrintDocumentationSingleOf(
        os, { "Policies" }, "--help-policy", "a Plon policy.");
    case plDocumentationEnums::HelpCommandList:
      this->PrintDocumentationList(os, "Commands");
      this->PrintDocumentationList(os, "Compatibility Commands");
      return true;
    case plDocumentationEnums::HelpModuleList:
      // One ClearSections comes before both builders and none between them, because it also
      // empties SeenModules and would drop what the first builder recorded there.
      this->ClearSections();
      this->CreateCustomModulesSection();
      this->CreateModulesSection();
      // Custom modules are optional. Without this test PrintDocumentationList would write its
      // "list is empty" error into the output.
      if (this->GetSection("Custom Plon Modules")) {
        this->PrintDocumentationList(os, "Custom Plon Modules");
      }
      this->PrintDocumentationList(os, "Modules");
      return true;
    case plDocumentationEnums::HelpPropertyList:
      this->PrintDocumentationList(os, "Properties Description");
      for (const std::string& key : this->PropertySectionNames) {
        this->PrintDocumentationList(os, key.c_str());
      }
      return true;
    case plDocumentationEnums::HelpVariableList:
      for (const std::string& key : this->VariableSectionNames) {
        this->PrintDocumentationList(os, key.c_str());
      }
      return true;
    case plDocumentationEnums::HelpFull:
      return this->PrintDocumentationFull(os);
    case plDocumentationEnums::HelpModules:
      // PrintManual clears the print lists but leaves SeenModules alone, so the full reset has to
      // happen here, before the modules are collected.
      this->ClearSections();
      this->CreateModulesSection();
      return this->PrintManual(os, type, { "Description", "Modules", "Copyright", "See Also" });
    case plDocumentationEnums::HelpCustomModules:
      this->ClearSections();
      this->CreateCustomModulesSection();
      return this->PrintManual(os, type, { "Description", "Custom Plon Modules", "See Also" });
    case plDocumentationEnums::HelpPolicies:
      return this->PrintManual(os, type, { "Description", "Policies", "Copyright", "See Also" });
    case plDocumentationEnums::HelpProperties: {
      // The order of the keys is the order of the printed sections: the description, the property
      // groups, then the closing sections.
      std::vector<std::string> keys{ "Properties Description" };
      keys.insert(keys.end(), this->PropertySectionNames.begin(), this->PropertySectionNames.end());
      keys.insert(keys.end(), { "Copyright", "Standard See Also" });
      return this->PrintManual(os, type, keys);
    }
    case plDocumentationEnums::HelpVariables: {
      std::vector<std::string> keys = this->VariableSectionNames;
      keys.insert(keys.end(), { "Copyright", "Standard See Also" });
      return this->PrintManual(os, type, keys);
    }
    case plDocumentationEnums::HelpCommands:
      return this->PrintManual(os, type, { "Commands", "Copyright", "Standard See Also" });
    case plDocumentationEnums::HelpCompatCommands:
      return this->PrintManual(os,
                               type,
                               { "Compatibility Commands Description",
                                 "Compatibility Commands",
                                 "Copyright",
                                 "Standard See Also" });
    case plDocumentationEnums::HelpLegalNotice:
      return this->PrintCopyright(os);
    case plDocumentationEnums::HelpVersion:
      // The version text was already written above for the plain forms, so nothing is left to
      // print.
      return true;
    default:
      // An unhandled type fails the request instead of passing as empty output.
      return false;
  }
}

void plDocumentation::Print(plDocumentationEnums::Form form, std::ostream& os)
{
  this->SetForm(form);
  this->Print(os);
}

// The index and the sections both come from SectionsToPrint, so the two agree in content and
// order. The heading depends on the form: GetName yields the man heading for man pages and the
// title otherwise.
void plDocumentation::Print(std::ostream& os)
{
  this->ActiveFormatter->PrintIndex(os, this->SectionsToPrint);
  plDocumentationEnums::Form form = this->ActiveFormatter->GetForm();
  for (const plDocumentationSection* section : this->SectionsToPrint) {
    this->ActiveFormatter->PrintSection(os, *section, section->GetName(form).c_str());
  }
}

// SectionsToPrint holds plain pointers, some of them into sections owned by PrintOnlySections, so
// the two lists are emptied together. Clearing the owner alone would leave dangling pointers for
// the next Print.
void plDocumentation::ClearSections()
{
  this->SectionsToPrint.clear();
  this->PrintOnlySections.clear();
  this->SeenModules.clear();
}

void plDocumentation::AddSectionToPrint(const char* key)
{
  // A key without a section is skipped silently, which lets the callers name optional sections in
  // their fixed lists. Duplicates are not filtered: adding a key twice prints its section twice.
  if (const plDocumentationSection* section = this->GetSection(key)) {
    this->SectionsToPrint.push_back(section);
  }
}

// Builds the NAME section of a manual as one entry of the form "docname - brief"; a DocName of "a"
// and an intro text of "b" give "a - b". Without an intro or a document name the manual simply
// starts with its first key.
void plDocumentation::AddDocumentIntroToPrint(const Intro* intro)
{
  const char* docname = this->GetDocName(false);
  if (!intro || !docname) {
    return;
  }
  auto section = std::make_unique<plDocumentationSection>("Introduction", "NAME");
  std::string brief = std::string(docname) + " - " + intro->second;
  section->Append(nullptr, brief.c_str(), nullptr);
  // The plain pointer is taken before ownership moves to PrintOnlySections. It stays valid because
  // the move hands over the heap object without relocating it.
  this->SectionsToPrint.push_back(section.get());
  this->PrintOnlySections.push_back(std::move(section));
}

bool plDocumentation::PrintManual(std::ostream& os,
                                  plDocumentationEnums::Type type,
                                  const std::vector<std::string>& keys)
{
  // Module sections are built before this, so the modules seen stay recorded.
  this->SectionsToPrint.clear();
  this->PrintOnlySections.clear();
  // The introduction has to be added after the lists are cleared and before the keys, so that it
  // survives and comes first in the manual.
  this->AddDocumentIntroToPrint(GetIntro(type));
  for (const std::string& key : keys) {
    this->AddSectionToPrint(key.c_str());
  }
  std::string name = this->GetNameString();
  this->ActiveFormatter->PrintHeader(this->GetDocName(), name.c_str(), os);
  this->Print(os);
  this->ActiveFormatter->PrintFooter(os);
  return true;
}

bool plDocumentation::PrintDocumentationUsage(std::ostream& os)
{
  // Usage goes out through Print alone, without the header and footer that the manuals get.
  this->ClearSections();
  this->AddSectionToPrint("Usage");
  this->AddSectionToPrint("Options");
  if (this->IncludeGenerators) {
    this->AddSectionToPrint("Generators");
  }
  this->Print(os);
  return true;
}

bool plDocumentation::PrintDocumentationFull(std::ostream& os)
{
  // This call does its own ClearSections and fills SectionsToPrint, so anything queued earlier is
  // dropped. The name string serves as both header arguments because the full manual covers no
  // single document type.
  this->CreateFullDocumentation();
  std::string name = this->GetNameString();
  this->ActiveFormatter->PrintHeader(name.c_str(), name.c_str(), os);
  this->Print(os);
  this->ActiveFormatter->PrintFooter(os);
  return true;
}

// Orders the full manual in three steps: a fixed opening sequence with the property groups, then
// whatever else SectionTable holds, then the closing sections. A new section in the table thus
// appears without a change here; "Policies", for example, is in no fixed list and is picked up by
// the loop over the table.
void plDocumentation::CreateFullDocumentation()
{
  this->ClearSections();
  this->CreateCustomModulesSection();
  this->CreateModulesSection();

  std::set<std::string> placed;
  // The key is recorded even when it has no section, which is harmless because placed only keeps
  // the table loop from adding a section a second time.
  auto queue = [this, &placed](const std::string& key) {
    this->AddSectionToPrint(key.c_str());
    placed.insert(key);
  };
  for (const char* key : { "Name",
                           "Usage",
                           "Description",
                           "Options",
                           "Generators",
                           "Commands",
                           "Properties Description" }) {
    queue(key);
  }
  for (const std::string& key : this->PropertySectionNames) {
    queue(key);
  }
  // The closing sections are marked as placed without being queued, so that the loop skips them
  // and they can follow at the end, chosen by form.
  placed.insert({ "Copyright", "See Also", "Standard See Also", "Author" });
  for (const auto& entry : this->SectionTable) {
    if (placed.find(entry.first) == placed.end()) {
      this->AddSectionToPrint(entry.first.c_str());
    }
  }
  this->AddSectionToPrint("Copyright");
  if (this->ActiveFormatter->GetForm() == plDocumentationEnums::FormMan) {
    this->AddSectionToPrint("See Also");
    this->AddSectionToPrint("Author");
  } else {
    this->AddSectionToPrint("Standard See Also");
  }
}

// Looks for RequestArgument in one section and prints the first entry with exactly that name, case
// included. False covers a missing section, an empty argument and an unknown name; the first two
// also write their own message.
bool plDocumentation::PrintDocumentationGeneric(std::ostream& os, const char* key)
{
  const plDocumentationSection* section = this->GetSection(key);
  if (!section) {
    os << "Internal error: " << key << " list is empty." << std::endl;
    return false;
  }
  if (this->RequestArgument.empty()) {
    os << "Required argument missing.\n";
    return false;
  }
  for (const plDocumentationEntry& entry : section->GetEntries()) {
    if (entry.Name == this->RequestArgument) {
      this->PrintDocumentationCommand(os, entry);
      return true;
    }
  }
  return false;
}

bool plDocumentation::PrintDocumentationSingleOf(std::ostream& os,
                                                 const std::vector<std::string>& keys,
                                                 const char* option,
                                                 const char* what)
{
  // The final message may come only after the last section has been tried, since a miss in one
  // section says nothing about the next. For the argument "foo" and the policy option it reads:
  // Argument "foo" to --help-policy is not a Plon policy.
  for (const std::string& key : keys) {
    if (this->PrintDocumentationGeneric(os, key.c_str())) {
      return true;
    }
  }
  os << "Argument \"" << this->RequestArgument << "\" to " << option << " is not " << what << "\n";
  return false;
}

void plDocumentation::PrintDocumentationCommand(std::ostream& os, const plDocumentationEntry& entry)
{
  // The entry is copied into a temporary section so that it can go through the same Print as whole
  // manuals. The empty man name leaves it without a heading of its own in the man form.
  auto section = std::make_unique<plDocumentationSection>("SingleItem", "");
  section->Append(entry);
  this->ClearSections();
  this->SectionsToPrint.push_back(section.get());
  // troff knows the man macros' headings only after a title line.
  if (this->ActiveFormatter->GetForm() == plDocumentationEnums::FormMan) {
    std::string name = this->GetNameString();
    this->ActiveFormatter->PrintHeader(entry.Name.c_str(), name.c_str(), os);
  }
  this->Print(os);
  // The section is destroyed on return, so its pointer must not stay in the list.
  this->SectionsToPrint.clear();
}

bool plDocumentation::PrintDocumentationList(std::ostream& os, const char* key)
{
  const plDocumentationSection* section = this->GetSection(key);
  if (!section) {
    os << "Internal error: " << key << " list is empty." << std::endl;
    return false;
  }
  for (const plDocumentationEntry& entry : section->GetEntries()) {
    // Entries without a name have nothing to list and are left out, which keeps the output at one
    // name per line.
    if (!entry.Name.empty()) {
      os << entry.Name << "\n";
    }
  }
  return true;
}
