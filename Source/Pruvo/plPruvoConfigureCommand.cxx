#include "Pruvo/plPruvoConfigureCommand.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoGenericHandler.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstring>
#include <memory>

namespace {

// Appends one double-quoted word.  The command-line splitter keeps backslashes inside quotes,
// so a path reaches plon unchanged; a double quote inside the word cannot be written.
bool AppendQuotedWord(std::string& line, std::string const& word)
{
  if (word.find('"') != std::string::npos) {
    return false;
  }
  line += " \"" + word + "\"";
  return true;
}

} // namespace

plPruvoConfigureCommand::plPruvoConfigureCommand()
{
  this->KeywordNames[KeywordOptions] = "OPTIONS";
  this->KeywordCount = KeywordOptions + 1;
}

const char* plPruvoConfigureCommand::GetFullDocumentation()
{
  return "  pruvo_configure([BUILD build_dir] [SOURCE source_dir] [APPEND]\n"
         "                  [OPTIONS options] [RETURN_VALUE res])\n"
         "Configures the given build directory and stores results in Configure.xml. If no "
         "BUILD is given, the PRUVO_BINARY_DIRECTORY variable is used. If no SOURCE is given, "
         "the PRUVO_SOURCE_DIRECTORY variable is used. The OPTIONS argument specifies "
         "command line arguments to pass to the configuration tool. The RETURN_VALUE option "
         "specifies a variable in which to store the return value of the native build tool.\n"
         "The APPEND option marks results for append to those previously submitted to a "
         "dashboard server since the last pruvo_start.  Append semantics are defined by the "
         "dashboard server in use.";
}

plPruvoGenericHandler* plPruvoConfigureCommand::InitializeHandler()
{
  plPruvo* driver = this->TestDriver;
  const char* build = this->GetValue(KeywordBuild);
  if (!build) {
    build = this->Makefile->GetSafeDefinition("PRUVO_BINARY_DIRECTORY");
  }
  const char* source = this->GetValue(KeywordSource);
  if (!source) {
    source = this->Makefile->GetSafeDefinition("PRUVO_SOURCE_DIRECTORY");
  }
  driver->SetPruvoConfiguration("BuildDirectory", CollapsedOrEmpty(build).c_str());
  driver->SetPruvoConfiguration("SourceDirectory", CollapsedOrEmpty(source).c_str());
  if (driver->GetPruvoConfiguration("BuildDirectory").empty()) {
    this->SetError("Build directory not specified. Either use BUILD argument to "
                   "PRUVO_CONFIGURE command or set PRUVO_BINARY_DIRECTORY variable");
    return nullptr;
  }

  const char* configureCommand = this->Makefile->GetDefinition("PRUVO_CONFIGURE_COMMAND");
  const char* generator = this->Makefile->GetDefinition("PRUVO_PLON_GENERATOR");
  if (configureCommand && *configureCommand) {
    driver->SetPruvoConfiguration("ConfigureCommand", configureCommand);
  } else if (generator && *generator) {
    std::string line;
    if (!this->MakePlonCommand(generator, line)) {
      return nullptr;
    }
    driver->SetPruvoConfiguration("ConfigureCommand", line.c_str());
  } else {
    this->SetError("Configure command is not specified. If this is a \"built with Plon\" "
                   "project, set PRUVO_PLON_GENERATOR. If not, set PRUVO_CONFIGURE_COMMAND.");
    return nullptr;
  }

  return this->GetStepHandler("configure", "configure");
}

bool plPruvoConfigureCommand::MakePlonCommand(const char* generator, std::string& line)
{
  plPruvo* driver = this->TestDriver;
  std::string source = driver->GetPruvoConfiguration("SourceDirectory");
  if (source.empty()) {
    this->SetError("Source directory not specified. Either use SOURCE argument to "
                   "PRUVO_CONFIGURE command or set PRUVO_SOURCE_DIRECTORY variable");
    return false;
  }
  std::string listFile = source + "/PlonLists.txt";
  if (!plsys::SystemTools::FileExists(listFile.c_str())) {
    this->SetError("PlonLists.txt file does not exist [" + listFile + "]");
    return false;
  }

  bool multiConfig = false;
  plon* pl = this->Makefile->GetPlonInstance();
  std::unique_ptr<plGlobalGenerator> gen(pl ? pl->CreateGlobalGenerator(generator) : nullptr);
  if (gen) {
    multiConfig = gen->IsMultiConfig();
  }

  std::vector<std::string> words;
  if (const char* options = this->GetValue(KeywordOptions)) {
    plSystemTools::ExpandListArgument(options, words);
  }
  bool buildTypeGiven = false;
  for (std::string const& option : words) {
    if (option.find("PLON_BUILD_TYPE=") != std::string::npos ||
        option.find("PLON_BUILD_TYPE:STRING=") != std::string::npos) {
      buildTypeGiven = true;
    }
  }
  std::string const& configType = driver->GetConfigType();
  if (!multiConfig && !buildTypeGiven && !configType.empty()) {
    words.push_back("-DPLON_BUILD_TYPE:STRING=" + configType);
  }
  words.push_back(std::string("-G") + generator);
  words.push_back(source);

  line = "\"" + driver->GetPlonSelf() + "\"";
  for (std::string const& word : words) {
    if (!AppendQuotedWord(line, word)) {
      this->SetError("cannot quote a word that holds a double quote: " + word);
      return false;
    }
  }
  return true;
}
