#include "plMacroSubstitution.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plRecordedCommand.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// A name or value holding "$", "{" or "}" could join with the text around it into a
// reference that only a later pass finds; the passes also cut a name or value at a NUL.
bool IsWord(const std::string& s)
{
  for (char c : s) {
    if (c == '$' || c == '{' || c == '}' || c == '\0') {
      return false;
    }
  }
  return true;
}

// Whether the name is ARGV<n> as the passes write it, n in decimal without leading zeros.
// Ten digits and more would be beyond the values any call can hold.
bool ArgvIndex(const std::string& name, std::size_t& index)
{
  if (name.size() < 5 || name.size() > 13 || name.compare(0, 4, "ARGV") != 0 ||
      (name[4] == '0' && name.size() > 5)) {
    return false;
  }
  index = 0;
  for (std::size_t i = 4; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') {
      return false;
    }
    index = index * 10 + static_cast<std::size_t>(name[i] - '0');
  }
  return true;
}

} // namespace

// The values of one call, with the joined lists made on first use: most bodies never
// mention them.
class plMacroSubstitution::CallValues
{
public:
  CallValues(const std::vector<std::string>& values, std::size_t parameterCount)
    : Values(values)
    , ParameterCount(parameterCount)
    , CountText(std::to_string(values.size()))
  {
    for (std::string const& v : values) {
      if (!IsWord(v)) {
        this->AllWords = false;
        break;
      }
    }
  }

  const std::vector<std::string>& Values;

  // True when no value holds "$", "{", "}" or NUL: then replacing every reference found in
  // the original text at once gives what the passes give.
  bool AreWords() const { return this->AllWords; }

  const std::string& Count() const { return this->CountText; }

  const std::string& Rest()
  {
    if (!this->RestJoined) {
      this->RestText = plRecordedCommand::JoinArguments(
        this->Values.begin() + static_cast<std::ptrdiff_t>(this->ParameterCount),
        this->Values.end());
      this->RestJoined = true;
    }
    return this->RestText;
  }

  const std::string& All()
  {
    if (!this->AllJoined) {
      this->AllText = plRecordedCommand::JoinArguments(this->Values.begin(), this->Values.end());
      this->AllJoined = true;
    }
    return this->AllText;
  }

  // What replaces `r`, a reference found in `original`; an ARGV<n> beyond the call's values
  // stays as it is written.
  std::string_view Of(const Reference& r, std::string_view original)
  {
    switch (r.What) {
      case Reference::Count:
        return this->CountText;
      case Reference::Rest:
        return this->Rest();
      case Reference::All:
        return this->All();
      case Reference::Argument:
        break;
    }
    if (r.Index < this->Values.size()) {
      return this->Values[r.Index];
    }
    return original.substr(r.Begin, r.End - r.Begin);
  }

private:
  std::size_t ParameterCount;
  std::string CountText;
  bool AllWords = true;
  bool RestJoined = false;
  std::string RestText;
  bool AllJoined = false;
  std::string AllText;
};

plMacroSubstitution::plMacroSubstitution(std::vector<std::string> parameters,
                                         std::shared_ptr<const Calls> body)
  : Parameters(std::move(parameters))
  , Body(std::move(body))
{
  this->ParameterReferences.reserve(this->Parameters.size());
  for (std::size_t j = 0; j < this->Parameters.size(); ++j) {
    std::string const& name = this->Parameters[j];
    this->ParameterReferences.push_back("${" + name + "}");
    this->NamesAreWords = this->NamesAreWords && IsWord(name);
    // A name given twice is replaced by the pass of its first parameter; emplace keeps that.
    this->Names.emplace(name, Reference{ 0, 0, Reference::Argument, j });
  }
  // The parameters' passes come first, so a parameter named like one of these wins.
  this->Names.emplace("ARGC", Reference{ 0, 0, Reference::Count, 0 });
  this->Names.emplace("ARGN", Reference{ 0, 0, Reference::Rest, 0 });
  this->Names.emplace("ARGV", Reference{ 0, 0, Reference::All, 0 });
}

std::shared_ptr<const plMacroSubstitution::Calls> plMacroSubstitution::Substitute(
  const std::vector<std::string>& values)
{
  if (!this->Ready) {
    this->Prepare();
  } else if (this->Ready.use_count() > 1) {
    // Still run by an enclosing call: only the substituted texts differ, and all are
    // written below.
    this->Ready = std::make_shared<Calls>(*this->Ready);
  }
  CallValues call(values, this->Parameters.size());
  for (Place const& place : this->Places) {
    plListFileArgument& argument = (*this->Ready)[place.Call].Arguments[place.Argument];
    std::string& text = argument.Value;
    if (place.ByPasses || !call.AreWords()) {
      text = place.Original;
      this->ReplaceByPasses(text, call);
    } else {
      this->Build(place, call, text);
    }
    // A value can bring an escape or another kind of reference into the text.
    argument.Form = plMakefile::ExpansionOf(text, argument.Quoted);
  }
  // Each call's calls get an owner of their own: what is kept about stored calls by the
  // identity of their storage (an if block's plan, a condition's words) must not see the
  // texts of the call before.  The owner lets go of the calls as soon as the call ends.
  return std::shared_ptr<const Calls>(this->Ready.get(),
                                      [ready = this->Ready](const Calls*) mutable { ready.reset(); });
}

std::string plMacroSubstitution::SubstituteByPasses(std::string text,
                                                    const std::vector<std::string>& values) const
{
  CallValues call(values, this->Parameters.size());
  this->ReplaceByPasses(text, call);
  return text;
}

void plMacroSubstitution::Prepare()
{
  this->Ready = std::make_shared<Calls>(*this->Body);
  if (this->Ready->empty()) {
    return;
  }
  // The arguments name the file of the body's first call, which outlives the parsed file.
  const char* file = plListFile::InternPath(this->Ready->front().FilePath);
  for (std::size_t c = 0; c < this->Ready->size(); ++c) {
    std::vector<plListFileArgument>& arguments = (*this->Ready)[c].Arguments;
    for (std::size_t a = 0; a < arguments.size(); ++a) {
      arguments[a].FilePath = file;
      if (arguments[a].Value.find("${") == std::string::npos) {
        continue;
      }
      Place place{ c, a, arguments[a].Value, {}, !this->NamesAreWords };
      if (!place.ByPasses) {
        this->FindReferences(place);
      }
      if (place.ByPasses || !place.References.empty()) {
        this->Places.push_back(std::move(place));
      }
    }
  }
}

bool plMacroSubstitution::FindReference(const std::string& text,
                                        std::size_t at,
                                        Reference& found) const
{
  std::size_t const close = text.find('}', at + 2);
  if (close == std::string::npos) {
    return false;
  }
  std::string const name = text.substr(at + 2, close - at - 2);
  if (name.find_first_of("${") != std::string::npos) {
    return false;
  }
  auto const known = this->Names.find(name);
  std::size_t index = 0;
  if (known != this->Names.end()) {
    found = known->second;
  } else if (ArgvIndex(name, index)) {
    found = Reference{ 0, 0, Reference::Argument, index };
  } else {
    return false;
  }
  found.Begin = at;
  found.End = close + 1;
  return true;
}

void plMacroSubstitution::FindReferences(Place& place) const
{
  std::string const& text = place.Original;
  // Whether a "${" is not closed by a "}" yet.  A reference inside it, or one right after a
  // "$" (its value may be empty, and a "{" follow), could join with the text around it into a
  // new reference, which only a later pass would replace.
  bool open = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '}') {
      open = false;
      ++i;
      continue;
    }
    if (text[i] != '$' || i + 1 == text.size() || text[i + 1] != '{') {
      ++i;
      continue;
    }
    Reference r;
    if (!this->FindReference(text, i, r)) {
      open = true;
      i += 2;
      continue;
    }
    if (open || (i > 0 && text[i - 1] == '$')) {
      place.ByPasses = true;
      place.References.clear();
      return;
    }
    place.References.push_back(r);
    i = r.End;
  }
}

void plMacroSubstitution::Build(const Place& place, CallValues& values, std::string& out) const
{
  std::string_view const original = place.Original;
  // The original holds every reference, so the size never drops below zero on the way.
  std::size_t size = original.size();
  for (Reference const& r : place.References) {
    size += values.Of(r, original).size();
    size -= r.End - r.Begin;
  }
  // Written in place: the text of the call before leaves room enough most of the time.
  out.resize(size);
  char* to = &out[0];
  std::size_t at = 0;
  for (Reference const& r : place.References) {
    to = std::copy(original.begin() + at, original.begin() + r.Begin, to);
    std::string_view const value = values.Of(r, original);
    to = std::copy(value.begin(), value.end(), to);
    at = r.End;
  }
  std::copy(original.begin() + at, original.end(), to);
}

void plMacroSubstitution::ReplaceByPasses(std::string& text, CallValues& call) const
{
  std::vector<std::string> const& values = call.Values;
  for (std::size_t j = 0; j < this->ParameterReferences.size(); ++j) {
    plsys::SystemTools::ReplaceString(
      text, this->ParameterReferences[j].c_str(), values[j].c_str());
  }
  plsys::SystemTools::ReplaceString(text, "${ARGC}", call.Count().c_str());
  if (text.find("${ARGN}") != std::string::npos) {
    plsys::SystemTools::ReplaceString(text, "${ARGN}", call.Rest().c_str());
  }
  if (text.find("${ARGV") != std::string::npos) {
    plsys::SystemTools::ReplaceString(text, "${ARGV}", call.All().c_str());
    for (std::size_t t = 0; t < values.size(); ++t) {
      std::string const ref = "${ARGV" + std::to_string(t) + "}";
      plsys::SystemTools::ReplaceString(text, ref.c_str(), values[t].c_str());
    }
  }
}
