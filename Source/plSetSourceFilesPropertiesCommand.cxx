#include "plSetSourceFilesPropertiesCommand.h"

#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"

namespace {

// The words that end the file names: the older property words and PROPERTIES.
bool IsPropertyWord(const std::string& word)
{
  return word == "ABSTRACT" || word == "WRAP_EXCLUDE" || word == "GENERATED" ||
    word == "COMPILE_FLAGS" || word == "OBJECT_DEPENDS" || word == "PROPERTIES";
}

} // namespace

bool plSetSourceFilesPropertiesCommand::InitialPass(std::vector<std::string> const& args,
                                                    plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  Iterator words = args.begin();
  while (words != args.end() && !IsPropertyWord(*words)) {
    ++words;
  }
  std::string errors;
  if (!RunCommand(this->Makefile, args.begin(), words, words, args.end(), errors)) {
    this->SetError(errors);
    return false;
  }
  return true;
}

bool plSetSourceFilesPropertiesCommand::RunCommand(plMakefile* mf,
                                                   Iterator filesFirst,
                                                   Iterator filesLast,
                                                   Iterator wordsFirst,
                                                   Iterator wordsLast,
                                                   std::string& errors)
{
  std::vector<std::string> pairs;
  bool generated = false;
  for (Iterator j = wordsFirst; j != wordsLast; ++j) {
    if (*j == "ABSTRACT" || *j == "WRAP_EXCLUDE") {
      pairs.push_back(*j);
      pairs.push_back("1");
    } else if (*j == "GENERATED") {
      generated = true;
      pairs.push_back("GENERATED");
      pairs.push_back("1");
    } else if (*j == "COMPILE_FLAGS" || *j == "OBJECT_DEPENDS") {
      const bool flags = *j == "COMPILE_FLAGS";
      pairs.push_back(*j);
      if (++j == wordsLast) {
        errors = flags ? "called with incorrect number of arguments COMPILE_FLAGS with no flags"
                       : "called with incorrect number of arguments OBJECT_DEPENDS with no "
                         "dependencies";
        return false;
      }
      pairs.push_back(*j);
    } else if (*j == "PROPERTIES") {
      // Everything after it is name/value pairs, the older words included.
      for (++j; j != wordsLast; ++j) {
        const std::string& name = *j;
        if (++j == wordsLast) {
          errors = "called with incorrect number of arguments.";
          return false;
        }
        if (name == "GENERATED" && plSystemTools::IsOn(j->c_str())) {
          generated = true;
        }
        pairs.push_back(name);
        pairs.push_back(*j);
      }
      break;
    } else {
      errors = "called with illegal arguments, maybe missing a PROPERTIES specifier?";
      return false;
    }
  }

  for (Iterator f = filesFirst; f != filesLast; ++f) {
    plSourceFile* sf = mf->GetOrCreateSource(f->c_str(), generated);
    if (!sf) {
      continue;
    }
    for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
      sf->SetProperty(pairs[k].c_str(), pairs[k + 1].c_str());
    }
  }
  return true;
}
