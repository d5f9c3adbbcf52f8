// plMacroSubstitution: a macro's recorded body made ready for its calls.  A call replaces the
// references ${<parameter>}, ${ARGC}, ${ARGN}, ${ARGV} and ${ARGV<n>} in the body's argument
// texts by its values, as text.  The places of the references are found once per definition,
// so a call builds each text in one pass into calls kept from the call before.  The helper
// command of a macro definition owns it; the clones that run the calls share it.
#ifndef plMacroSubstitution_h
#define plMacroSubstitution_h

#include "plRecordedBody.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class plMacroSubstitution
{
public:
  typedef plRecordedBody::Calls Calls;

  // parameters: the macro's parameter names in order.  The body is read on the first call.
  plMacroSubstitution(std::vector<std::string> parameters, std::shared_ptr<const Calls> body);

  // The body with the values of one call (at least one per parameter) in place; its arguments
  // name the file of the body's first call.  The calls stay as they are while the answer is
  // held: a call made meanwhile (a macro calling itself) gets calls of its own.
  std::shared_ptr<const Calls> Substitute(const std::vector<std::string>& values);

  // What Substitute gives for one text: the text after one replacement pass per reference
  // name, each on the result of the pass before: the parameters in order, ARGC, ARGN, ARGV,
  // ARGV0, ARGV1, ...  So a value holding the text of a later reference is replaced again.
  std::string SubstituteByPasses(std::string text, const std::vector<std::string>& values) const;

private:
  class CallValues;

  // A reference found in a text: the range of "${...}" and what replaces it.
  struct Reference
  {
    enum Kind
    {
      Argument, // a parameter or ARGV<n>: the value at Index, if the call has that many
      Count,    // ARGC
      Rest,     // ARGN
      All       // ARGV
    };
    std::size_t Begin;
    std::size_t End;
    Kind What;
    std::size_t Index;
  };

  // An argument of the body that holds references.  ByPasses: replacing the references found
  // in one pass could differ from the passes, since one of them stands inside another "${" or
  // right after a "$".
  struct Place
  {
    std::size_t Call;
    std::size_t Argument;
    std::string Original;
    std::vector<Reference> References;
    bool ByPasses;
  };

  void Prepare();
  bool FindReference(const std::string& text, std::size_t at, Reference& found) const;
  void FindReferences(Place& place) const;
  void Build(const Place& place, CallValues& values, std::string& out) const;
  void ReplaceByPasses(std::string& text, CallValues& values) const;

  std::vector<std::string> Parameters;
  std::shared_ptr<const Calls> Body;
  // The reference of each parameter, "${<name>}", in the order of the passes.
  std::vector<std::string> ParameterReferences;
  // The reference names the passes replace, except ARGV<n>, each with the first pass that
  // replaces it.
  std::unordered_map<std::string, Reference> Names;
  // False when a name holds "$", "{" or "}": a reference could then hide in another one, and
  // every text holding "${" is replaced by the passes.
  bool NamesAreWords = true;
  std::vector<Place> Places;
  // The calls of the last call, substituted anew by the next one unless still held.
  std::shared_ptr<Calls> Ready;
};

#endif
