// The string command: its documentation, the dispatch on the first word and every form except
// the regular expressions (plStringCommandRegex.cxx).
#include "plStringCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// string(RANDOM) draws from its own generator rather than the C library's rand(): the index
// arithmetic needs values of exactly 0..32767 on every platform, and no other code of the
// process can move the sequence between two calls.  A linear congruential generator of 32 bits
// of state whose result is bits 16..30.
class plRandom15
{
public:
  enum : std::uint32_t
  {
    // A power of two, so Range - 1 is a mask of 15 one bits for Next. HandleRandomCommand divides
    // by the same constant, so mask and divisor stay in step.
    Range = 32768 // values are 0 .. Range - 1
  };
  // The seed becomes the whole state, so equal seeds give equal sequences. The seed itself is not
  // returned: Next steps the state before it takes a value.
  void Seed(std::uint32_t seed) { this->State = seed; }
  std::uint32_t Next()
  {
    // Unsigned arithmetic wraps modulo 2^32, which is the modulus of the generator; a signed type
    // would overflow here. From state 1 the new state is 1103527590, and the value returned is
    // 16838.
    this->State = this->State * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods (the lowest one simply
    // alternates), so the value is taken from higher up.
    return (this->State >> 16) & (Range - 1);
  }

private:
  // Replaced before the first draw, because RandomSeeded starts out false.
  std::uint32_t State = 1;
};

// Shared by all string() calls of the process, so one sequence runs across calls.
plRandom15 RandomGenerator;
// Set by the first RANDOM call that gets as far as seeding. Later calls then continue the
// sequence; seeding each from the clock would give two calls within one second the same text.
bool RandomSeeded = false;

// The order matters: a drawn index picks the character at that position, so reordering these 62
// characters changes the text that a given RANDOM_SEED produces.
const char* const DefaultAlphabet =
  "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM0123456789";

// A fixed set of six characters keeps the result independent of the locale, and a char with a
// negative value may be passed, which std::isspace does not allow.
bool IsStripSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

const char* plStringCommand::GetFullDocumentation()
{
  return "  string(REGEX MATCH <regular_expression>\n"
         "         <output variable> <input> [<input>...])\n"
         "  string(REGEX MATCHALL <regular_expression>\n"
         "         <output variable> <input> [<input>...])\n"
         "  string(REGEX REPLACE <regular_expression>\n"
         "         <replace_expression> <output variable>\n"
         "         <input> [<input>...])\n"
         "  string(REPLACE <match_string>\n"
         "         <replace_string> <output variable>\n"
         "         <input> [<input>...])\n"
         "  string(COMPARE EQUAL <string1> <string2> <output variable>)\n"
         "  string(COMPARE NOTEQUAL <string1> <string2> <output variable>)\n"
         "  string(COMPARE LESS <string1> <string2> <output variable>)\n"
         "  string(COMPARE GREATER <string1> <string2> <output variable>)\n"
         "  string(ASCII <number> [<number> ...] <output variable>)\n"
         "  string(CONFIGURE <string1> <output variable>\n"
         "         [@ONLY] [ESCAPE_QUOTES])\n"
         "  string(TOUPPER <string1> <output variable>)\n"
         "  string(TOLOWER <string1> <output variable>)\n"
         "  string(LENGTH <string> <output variable>)\n"
         "  string(SUBSTRING <string> <begin> <length> <output variable>)\n"
         "  string(STRIP <string> <output variable>)\n"
         "  string(RANDOM [LENGTH <length>] [ALPHABET <alphabet>]\n"
         "         [RANDOM_SEED <seed>] <output variable>)\n"
         "REGEX MATCH stores the first match of the regular expression in the input, REGEX "
         "MATCHALL every match as a list, and REGEX REPLACE the input with every match replaced "
         "by the replace expression, in which \\1 to \\9 stand for the groups of the match, \\0 "
         "for the whole match, \\n for a line break and \\\\ for a backslash.  The inputs are "
         "joined without separators.  The groups of the last match are stored in PLON_MATCH_0 "
         "to PLON_MATCH_9.\n"
         "The regular expressions know these special characters:\n"
         "   ^         matches at the beginning of the input\n"
         "   $         matches at the end of the input\n"
         "   .         matches any single character\n"
         "   [ ]       matches any of the characters inside the brackets\n"
         "   [^ ]      matches any character not inside the brackets\n"
         "   -         inside brackets, a range of characters, as in [a-f]\n"
         "   *         matches the preceding pattern zero or more times\n"
         "   +         matches the preceding pattern one or more times\n"
         "   ?         matches the preceding pattern zero or one time\n"
         "   |         matches the pattern on either side\n"
         "   ()        groups a pattern and saves its match for \\1 to \\9\n"
         "REPLACE replaces every occurrence of the match string in the input.  COMPARE stores 1 "
         "or 0 after comparing the strings byte by byte.  ASCII stores the characters of the "
         "given codes.  CONFIGURE expands the string as configure_file() expands a file.  "
         "TOUPPER and TOLOWER change the case, LENGTH stores the number of bytes, SUBSTRING the "
         "<length> bytes from <begin> on (-1 for the rest), STRIP the string without leading "
         "and trailing white space.  RANDOM stores <length> (default 5) characters drawn from "
         "the alphabet (default letters and digits); a RANDOM_SEED makes the sequence "
         "repeatable.";
}

// Picks the handler by an exact, case-sensitive match of the first word. Each handler gets the
// whole list, so args[0] is still the sub-command and the counts they test are one higher than the
// number of arguments after it. A handler that fails sets the error text before it returns false.
bool plStringCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("must be called with at least one argument.");
    return false;
  }
  const std::string& subCommand = args[0];
  if (subCommand == "REGEX") {
    return this->HandleRegexCommand(args);
  }
  if (subCommand == "REPLACE") {
    return this->HandleReplaceCommand(args);
  }
  if (subCommand == "TOLOWER") {
    return this->HandleToUpperLowerCommand(args, false);
  }
  if (subCommand == "TOUPPER") {
    return this->HandleToUpperLowerCommand(args, true);
  }
  if (subCommand == "COMPARE") {
    return this->HandleCompareCommand(args);
  }
  if (subCommand == "ASCII") {
    return this->HandleAsciiCommand(args);
  }
  if (subCommand == "CONFIGURE") {
    return this->HandleConfigureCommand(args);
  }
  if (subCommand == "LENGTH") {
    return this->HandleLengthCommand(args);
  }
  if (subCommand == "SUBSTRING") {
    return this->HandleSubstringCommand(args);
  }
  if (subCommand == "STRIP") {
    return this->HandleStripCommand(args);
  }
  if (subCommand == "RANDOM") {
    return this->HandleRandomCommand(args);
  }
  this->SetError("does not recognize sub-command " + subCommand);
  return false;
}

bool plStringCommand::HandleReplaceCommand(std::vector<std::string> const& args)
{
  // Five with the word REPLACE itself: match string, replacement, output variable and at least one
  // input.
  if (args.size() < 5) {
    this->SetError("sub-command REPLACE requires at least four arguments.");
    return false;
  }
  const std::string& matchExpression = args[1];
  const std::string& replaceExpression = args[2];
  const std::string& variableName = args[3];
  std::string input;
  // The inputs are joined before the search, so a match may span two of them: "ab" and "cd"
  // contain "bc".
  for (std::size_t i = 4; i < args.size(); ++i) {
    input += args[i];
  }
  plsys::SystemTools::ReplaceString(input, matchExpression.c_str(), replaceExpression.c_str());
  this->Makefile->AddDefinition(variableName, input.c_str());
  return true;
}

bool plStringCommand::HandleToUpperLowerCommand(std::vector<std::string> const& args, bool toUpper)
{
  if (args.size() < 3) {
    this->SetError("no output variable specified");
    return false;
  }
  std::string const output =
    toUpper ? plsys::SystemTools::UpperCase(args[1]) : plsys::SystemTools::LowerCase(args[1]);
  this->Makefile->AddDefinition(args[2], output.c_str());
  return true;
}

bool plStringCommand::HandleCompareCommand(std::vector<std::string> const& args)
{
  if (args.size() < 2) {
    this->SetError("sub-command COMPARE requires a mode to be specified.");
    return false;
  }
  const std::string& mode = args[1];
  // Tested before the argument count, so that a misspelt mode is reported as such even when the
  // operands are missing too. The last branch below relies on this test.
  if (mode != "EQUAL" && mode != "NOTEQUAL" && mode != "LESS" && mode != "GREATER") {
    this->SetError("sub-command COMPARE does not recognize mode " + mode);
    return false;
  }
  if (args.size() < 5) {
    this->SetError("sub-command COMPARE, mode " + mode +
                   " needs at least 5 arguments total to command.");
    return false;
  }
  // std::string compares bytes as unsigned values: bytes above 127 sort after ASCII.
  int const order = args[2].compare(args[3]);
  // One three-way comparison serves all four modes. Numbers are compared as text: "10" against "9"
  // gives a negative order, since '1' sorts before '9', so LESS stores 1. A string that is a
  // prefix of the other sorts first.
  bool result;
  if (mode == "LESS") {
    result = order < 0;
  } else if (mode == "GREATER") {
    result = order > 0;
  } else if (mode == "EQUAL") {
    result = order == 0;
  } else {
    // Only NOTEQUAL is left here, as unknown modes were refused above.
    result = order != 0;
  }
  this->Makefile->AddDefinition(args[4], result ? "1" : "0");
  return true;
}

bool plStringCommand::HandleAsciiCommand(std::vector<std::string> const& args)
{
  if (args.size() < 3) {
    this->SetError("No output variable specified");
    return false;
  }
  std::string output;
  // Stops before the last argument, which is the output variable: ASCII 72 105 v has four
  // arguments, so i takes 1 and 2 and v becomes "Hi".
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    int const code = std::atoi(args[i].c_str());
    // Zero is refused for two reasons: atoi returns it for text that does not start with a number,
    // and a NUL byte would end the string early when it is handed on through c_str().
    if (code < 1 || code > 255) {
      this->SetError("Character with code " + args[i] + " does not exist.");
      return false;
    }
    // Each code adds one byte and is not encoded as UTF-8: 233 adds the single byte 0xE9.
    output += static_cast<char>(code);
  }
  this->Makefile->AddDefinition(args.back(), output.c_str());
  return true;
}

bool plStringCommand::HandleConfigureCommand(std::vector<std::string> const& args)
{
  if (args.size() < 2) {
    this->SetError("No input string specified.");
    return false;
  }
  if (args.size() < 3) {
    this->SetError("No output variable specified.");
    return false;
  }
  bool atOnly = false;
  bool escapeQuotes = false;
  // Options follow the output variable in any order, and repeating one changes nothing. An unknown
  // word fails the command before the variable is set.
  for (std::size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "@ONLY") {
      atOnly = true;
    } else if (args[i] == "ESCAPE_QUOTES") {
      escapeQuotes = true;
    } else {
      this->SetError("Unrecognized argument \"" + args[i] + "\"");
      return false;
    }
  }
  std::string output;
  this->Makefile->ConfigureString(args[1], output, atOnly, escapeQuotes);
  this->Makefile->AddDefinition(args[2], output.c_str());
  return true;
}

bool plStringCommand::HandleLengthCommand(std::vector<std::string> const& args)
{
  if (args.size() != 3) {
    this->SetError("sub-command LENGTH requires two arguments.");
    return false;
  }
  // Counts bytes, so a character that UTF-8 encodes in two bytes adds 2.
  this->Makefile->AddDefinition(args[2], std::to_string(args[1].size()).c_str());
  return true;
}

bool plStringCommand::HandleSubstringCommand(std::vector<std::string> const& args)
{
  if (args.size() != 5) {
    this->SetError("sub-command SUBSTRING requires four arguments.");
    return false;
  }
  const std::string& input = args[1];
  // Signed and wider than int, so the range checks below compare negative arguments correctly;
  // against an unsigned size a begin of -1 would turn into a huge number.
  long long const length = static_cast<long long>(input.size());
  int const begin = std::atoi(args[2].c_str());
  int const count = std::atoi(args[3].c_str());
  // A begin equal to the length is allowed and yields an empty result. Anything beyond it must be
  // refused here, because substr throws for a start past the end.
  if (begin < 0 || begin > length) {
    this->SetError("begin index: " + std::to_string(begin) + " is out of range 0 - " +
                   std::to_string(length));
    return false;
  }
  long long const rest = length - begin;
  // The count is checked against what remains after begin, which avoids a sum of two ints that
  // could overflow. For "hello" with begin 1 the rest is 4: a count of 3 gives "ell", -1 gives
  // "ello" and 5 is refused.
  if (count < -1 || count > rest) {
    this->SetError("end index: " + std::to_string(count) + " is out of range 0 - " +
                   std::to_string(rest));
    return false;
  }
  std::string const output = count == -1
    ? input.substr(static_cast<std::size_t>(begin))
    : input.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(count));
  this->Makefile->AddDefinition(args[4], output.c_str());
  return true;
}

bool plStringCommand::HandleStripCommand(std::vector<std::string> const& args)
{
  if (args.size() != 3) {
    this->SetError("sub-command STRIP requires two arguments.");
    return false;
  }
  const std::string& input = args[1];
  std::size_t first = 0;
  std::size_t last = input.size();
  // The text kept is the half-open range from first to last. Input of white space alone ends this
  // loop with first equal to last, so the second loop does not run and the result is empty.
  while (first < last && IsStripSpace(input[first])) {
    ++first;
  }
  while (last > first && IsStripSpace(input[last - 1])) {
    --last;
  }
  // White space between other characters stays: "  a b " ends with first 2 and last 5, which gives
  // "a b".
  this->Makefile->AddDefinition(args[2], input.substr(first, last - first).c_str());
  return true;
}

bool plStringCommand::HandleRandomCommand(std::vector<std::string> const& args)
{
  std::size_t const n = args.size();
  // Options come as a word and its value, so together with RANDOM and the output variable a
  // well-formed call has an even count. Three or five arguments leave one without its partner.
  if (n < 2 || n == 3 || n == 5) {
    this->SetError("sub-command RANDOM requires at least one argument.");
    return false;
  }
  int length = 5;
  std::string alphabet;
  // The clock only serves the first seeding of the process; once RandomSeeded is set, this default
  // goes unused.
  std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
  // Records that a seed was given, so that no seed value has to be reserved to mean "none".
  bool forceReseed = false;
  if (n > 3) {
    // An option's value is never the output variable, the last argument.
    for (std::size_t i = 1; i + 2 < n; ++i) {
      if (args[i] == "LENGTH") {
        // Steps over the value so that it is not read as an option itself: ALPHABET LENGTH draws
        // from the letters of "LENGTH". The loop bound keeps this index below the output variable.
        ++i;
        length = std::atoi(args[i].c_str());
      } else if (args[i] == "ALPHABET") {
        ++i;
        alphabet = args[i];
      } else if (args[i] == "RANDOM_SEED") {
        ++i;
        // A negative seed wraps modulo 2^32, so -1 becomes 4294967295 and is as repeatable as any
        // other.
        seed = static_cast<std::uint32_t>(std::atoi(args[i].c_str()));
        forceReseed = true;
      }
    }
  }
  // Covers both a missing ALPHABET and one given as an empty string. It also keeps the size above
  // zero, which the index arithmetic and size - 1 below depend on.
  if (alphabet.empty()) {
    alphabet = DefaultAlphabet;
  }
  // Also catches a length that is not a number, for which atoi returns 0. Failing before the
  // seeding leaves the shared sequence where it was.
  if (length < 1) {
    this->SetError("sub-command RANDOM invoked with bad length.");
    return false;
  }
  // An explicit seed restarts the sequence even when it is already running, and later calls
  // without a seed continue from there.
  if (!RandomSeeded || forceReseed) {
    RandomSeeded = true;
    RandomGenerator.Seed(seed);
  }
  // Positions are drawn, not distinct characters, so a repeated character comes up more often:
  // "aab" gives 'a' about two times in three.
  std::size_t const size = alphabet.size();
  std::string result;
  result.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    double const r = static_cast<double>(RandomGenerator.Next());
    // Scales the value from 0 .. Range - 1 to a position in the alphabet and drops the fraction.
    // With the default 62 characters and seed 1, the first value 16838 gives 62 * 16838 / 32768 =
    // 31.86, so index 31, a 'Y'. The largest value, 32767, gives 61.998 and thus the last index,
    // 61.
    std::size_t index = static_cast<std::size_t>(static_cast<double>(size) * r /
                                                 static_cast<double>(plRandom15::Range));
    // r < Range keeps the index inside already; the bound also guards against rounding.
    if (index >= size) {
      index = size - 1;
    }
    result += alphabet[index];
  }
  this->Makefile->AddDefinition(args.back(), result.c_str());
  return true;
}
