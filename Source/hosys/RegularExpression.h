// plsys::RegularExpression: a pattern of the suite's own regular-expression dialect compiled into
// one flat byte program, plus the whole match and nine groups of its last search.  Objects are
// plain values owned by their users; the group positions point into the caller's text.
#ifndef plsys_RegularExpression_h
#define plsys_RegularExpression_h

#include <cstdint>
#include <memory>
#include <string>

namespace plsys {

class RegularExpression
{
public:
  RegularExpression();
  RegularExpression(const char* pattern);
  RegularExpression(const RegularExpression& other);
  RegularExpression& operator=(const RegularExpression& other);
  ~RegularExpression();

  // Prints its errors on standard output and returns false; a failed compile keeps the program
  // held before.
  bool compile(const char* pattern);

  // Leftmost match in the text up to its terminating null.  The positions below count from the
  // text given here and stay meaningful only while that text is alive and unchanged.
  bool find(const char* text);
  bool find(const std::string& text);

  // Whether the last find gave up because the search needed more work than one find may do
  // (a pattern that backtracks exponentially); its false then says nothing about a match.
  // Nothing is printed: callers that take patterns from scripts report it.
  bool work_exhausted() const { return this->exhausted; }

  // Group 0 is the whole match, 1 to 9 the numbered groups.  A group that took no part in the
  // match gives std::string::npos and the empty text.
  std::string::size_type group_start(int n) const;
  std::string::size_type group_end(int n) const;
  std::string group_text(int n) const;

  // Same compiled program.
  bool operator==(const RegularExpression& other) const;
  // Same compiled program, and the last matches lie at the same place of the same text.
  bool deep_equal(const RegularExpression& other) const;

private:
  enum
  {
    NumberOfGroups = 10
  };

  void Reset();
  void CopyFrom(const RegularExpression& other);

  const char* startp[NumberOfGroups];
  const char* endp[NumberOfGroups];
  char regstart;
  char reganch;
  const char* regmust;
  std::uint64_t regmlen;
  std::unique_ptr<char[]> program;
  std::int32_t progsize;
  const char* searchstring;
  bool exhausted;
};

} // namespace plsys

#endif
