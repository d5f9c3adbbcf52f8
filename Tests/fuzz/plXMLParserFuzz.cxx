// Fuzz target of the XML reader: a document read whole and the same document read in chunks
// of every size give the same answer and the same element and text events; start and end
// events pair up, and a well-formed answer never comes with unbalanced elements.
#include "plXMLParser.h"

#include "plFuzzSupport.h"
#include "plSystemTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Records every event as text, so that two readings can be compared.
class Recorder : public plXMLParser
{
public:
  std::string Events;
  std::vector<std::string> Open;
  bool Unbalanced = false;

protected:
  void StartElement(const char* name, const char** atts) override
  {
    this->Events += "<";
    this->Events += name;
    for (const char** a = atts; a && *a; a += 2) {
      this->Events += " ";
      this->Events += a[0];
      this->Events += "=";
      this->Events += a[1] ? a[1] : "(null)";
      if (!a[1] || plXMLParser::FindAttribute(atts, a[0]) == nullptr) {
        abort();
      }
    }
    this->Events += ">";
    this->Open.emplace_back(name);
  }
  void EndElement(const char* name) override
  {
    if (this->Open.empty() || this->Open.back() != name) {
      this->Unbalanced = true;
    } else {
      this->Open.pop_back();
    }
    this->Events += "</";
    this->Events += name;
    this->Events += ">";
  }
  void CharacterDataHandler(const char* data, int length) override
  {
    if (length < 0) {
      abort();
    }
    // Text may arrive in pieces that depend on the chunks; only its content counts.
    this->Events.append(data, static_cast<size_t>(length));
  }
  void ReportError(int, int, const char*) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  plSystemTools::SetErrorCallback(plFuzz::Quiet);
  if (size == 0) {
    return 0;
  }
  // The first byte chooses the chunk size, the rest is the document.
  size_t const chunk = data[0] % 16 + 1;
  std::string const doc(reinterpret_cast<const char*>(data) + 1, size - 1);

  Recorder whole;
  int const wholeOk = whole.Parse(doc.c_str());
  if (wholeOk && (whole.Unbalanced || !whole.Open.empty())) {
    abort();
  }
  // Parse reads a C string: the chunked reading gets the same text up to a zero byte.
  std::string const text = doc.c_str();
  Recorder pieces;
  if (!pieces.InitializeParser()) {
    abort();
  }
  int piecesOk = 1;
  for (size_t at = 0; at < text.size() && piecesOk; at += chunk) {
    size_t const n = text.size() - at < chunk ? text.size() - at : chunk;
    piecesOk = pieces.ParseChunk(text.data() + at, n);
  }
  piecesOk = pieces.CleanupParser() && piecesOk;
  if (wholeOk != piecesOk || (wholeOk && whole.Events != pieces.Events)) {
    abort();
  }
  // The object reads a second document after the first.
  Recorder again;
  again.Parse(doc.c_str());
  if (again.Parse(doc.c_str()) != wholeOk) {
    abort();
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
