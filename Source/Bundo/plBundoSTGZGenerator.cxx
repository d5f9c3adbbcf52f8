#include "plBundoSTGZGenerator.h"

#include "plBundoLog.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"

#include <cstring>
#include <fstream>
#include <ostream>

namespace {

const char* const HeaderTemplate = "Bundo.STGZ_Header.sh.in";
const char* const LengthPlaceholder = "###BUNDO_HEADER_LENGTH###";

// Every line of the file followed by "\n"; empty when it cannot be read.
std::string ReadLines(const char* path)
{
  std::string text;
  if (!path) {
    return text;
  }
  std::ifstream in(path);
  std::string line;
  while (in && plsys::SystemTools::GetLineFromStream(in, line)) {
    text += line + "\n";
  }
  return text;
}

// A here-document terminator that no line of the text can equal.
std::string TerminatorFor(const std::string& text)
{
  std::string terminator = "BUNDO_LICENSE_END";
  for (int n = 0; text.find(terminator) != std::string::npos; ++n) {
    terminator = "BUNDO_LICENSE_END_" + std::to_string(n);
  }
  return terminator;
}

// The text on one line: the header names the package in a comment, where a line end would turn
// the rest of a name into commands.
std::string OneLine(std::string text)
{
  for (char& c : text) {
    if (c == '\n') {
      c = ' ';
    }
  }
  return text;
}

} // namespace

bool plBundoSTGZGenerator::IsA(const char* type)
{
  return strcmp(type, "plBundoSTGZGenerator") == 0 || this->plBundoTGZGenerator::IsA(type);
}

int plBundoSTGZGenerator::InitializeInternal()
{
  this->SetOptionIfNotSet("BUNDO_INCLUDE_TOPLEVEL_DIRECTORY", "0");
  std::string header = this->FindTemplate(HeaderTemplate);
  if (header.empty()) {
    plBundoLogger(
      this->Logger, plBundoLog::LOG_ERROR, "Cannot find template file: " << HeaderTemplate << "\n");
    return 0;
  }
  this->SetOptionIfNotSet("BUNDO_STGZ_HEADER_FILE", header.c_str());
  this->SetOptionIfNotSet("BUNDO_AT_SIGN", "@");
  return this->plBundoArchiveGenerator::InitializeInternal();
}

int plBundoSTGZGenerator::PackageFiles()
{
  if (!this->plBundoArchiveGenerator::PackageFiles()) {
    return 0;
  }
  // Every package file is a script the user runs; others may read and run it, not change it.
  for (std::string const& file : this->PackageFileNames) {
    if (!plsys::SystemTools::SetPermissions(file.c_str(), 0755)) {
      return 0;
    }
  }
  return 1;
}

int plBundoSTGZGenerator::GenerateHeader(std::ostream* os, const std::string& fileName)
{
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Writing header\n");
  // Values the script uses, as shell words whatever they hold: the version it prints and the
  // directory it installs into below the prefix when asked, named after this package file.
  this->SetOption(
    "BUNDO_STGZ_VERSION",
    plSystemTools::QuoteForShell(this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_VERSION"))
      .c_str());
  // The name and version its first comment shows, on that one line.
  std::string title = this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_NAME");
  title += " ";
  title += this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_VERSION");
  this->SetOption("BUNDO_STGZ_TITLE", OneLine(title).c_str());
  this->SetOption(
    "BUNDO_STGZ_SUBDIRECTORY",
    plSystemTools::QuoteForShell(plsys::SystemTools::GetFilenameWithoutLastExtension(fileName))
      .c_str());
  std::string licence =
    ReadLines(this->OptionsMakefile->GetDefinition("BUNDO_RESOURCE_FILE_LICENSE"));
  this->SetOptionIfNotSet("BUNDO_RESOURCE_FILE_LICENSE_CONTENT", licence.c_str());
  std::string content =
    this->OptionsMakefile->GetSafeDefinition("BUNDO_RESOURCE_FILE_LICENSE_CONTENT");
  this->SetOption("BUNDO_LICENSE_TERMINATOR", TerminatorFor(content).c_str());
  std::string input = ReadLines(this->OptionsMakefile->GetDefinition("BUNDO_STGZ_HEADER_FILE"));
  std::string header;
  this->ConfigureString(input, header);
  int lines = 1;
  for (char c : header) {
    lines += c == '\n' ? 1 : 0;
  }
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Number of lines: " << lines << "\n");
  std::string number = std::to_string(lines);
  std::string::size_type pos;
  while ((pos = header.find(LengthPlaceholder)) != std::string::npos) {
    header.replace(pos, strlen(LengthPlaceholder), number);
  }
  *os << header;
  return 1;
}
