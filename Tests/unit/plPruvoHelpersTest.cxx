// The small text helpers of the test driver, one table per function: Base64, the URL
// conversions, blank trimming, the configuration type, XML attributes and escaping, and the
// key-file and short-path rules.
#include "Pruvo/plPruvo.h"
#include "hosys/Base64.h"
#include "plTestSupport.h"
#include "plXMLParser.h"
#include "plXMLSafe.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

std::string Encode(const std::string& in, int mark)
{
  // Each full group of three bytes gives four characters; the extra eight leave room for a padded
  // group and a four-character end mark. For "abc" with the mark that is 12 places, of which
  // "YWJj====" uses eight.
  std::string out(in.size() / 3 * 4 + 8, '\0');
  size_t n = plsysBase64_Encode(reinterpret_cast<const unsigned char*>(in.data()),
                                in.size(),
                                reinterpret_cast<unsigned char*>(&out[0]),
                                mark);
  out.resize(n);
  return out;
}

// Decodes into a guarded buffer, so a write past the result's bytes shows as a changed guard.
std::string Decode(const std::string& in, size_t length, size_t maxInput)
{
  // A result has to fit in these 64 bytes, or 64 - n below would wrap around. The longest decode
  // here asks for 50 bytes, which leaves 14 guard bytes to check.
  std::string buf(64, '#');
  size_t n = plsysBase64_Decode(reinterpret_cast<const unsigned char*>(in.c_str()),
                                length,
                                reinterpret_cast<unsigned char*>(&buf[0]),
                                maxInput);
  EXPECT_EQ(std::string(64 - n, '#'), buf.substr(n)) << "bytes written past the result of " << in;
  return buf.substr(0, n);
}

TEST(plPruvoHelpers, Base64)
{
  struct
  {
    const char* In;
    // A nonzero mark adds "====" where the text does not already end in padding: "abc" becomes
    // "YWJj====", "ab" stays "YWI=", and empty input gives the mark alone.
    int Mark;
    const char* Out;
  } encodes[] = { { "abc", 0, "YWJj" }, { "abc", 1, "YWJj====" },
                  { "ab", 1, "YWI=" },  { "a", 0, "YQ==" },
                  { "", 0, "" },        { "", 1, "====" } };
  for (const auto& c : encodes) {
    EXPECT_EQ(c.Out, Encode(c.In, c.Mark)) << c.In << " mark " << c.Mark;
  }
  struct
  {
    const char* In;
    // Length counts the decoded bytes wanted, while Max counts the encoded characters that may be
    // read. With 6 and 6, "YWJjZGVm" offers one whole group of four within the limit, so three
    // bytes come out although six were asked for.
    size_t Length;
    size_t Max;
    std::string Out;
  } decodes[] = {
    { "YWJj", 3, 4, "abc" },
    { "YQ==", 1, 4, "a" },
    { "YW*j", 3, 4, "" },                          // an invalid character ends at its group
    { "YWJj====", 4, 8, std::string("abc\0", 4) }, // the end marker gives a zero byte
    { "YWJj", 2, 0, "ab" },
    { "YWJjZGVm", 0, 0, "" },       // no maximum: nothing is wanted, nothing is written
    { "YWJjZGVm", 0, 8, "abcdef" }, // no wanted length: the maximum alone bounds it
    { "YWJjZA", 6, 0, "abc" },      // a cut group is never read past the text's end
    { "YWJjZGVm", 6, 6, "abc" },    // nor past the maximum
    { "YQ==", 3, 4, "a" },          // only real bytes: no padding zeros after "a"
    { "YWI=", 3, 0, "ab" },
  };
  for (const auto& c : decodes) {
    EXPECT_EQ(c.Out, Decode(c.In, c.Length, c.Max)) << c.In << " " << c.Length << " " << c.Max;
  }
  std::string bytes;
  for (int i = 0; i < 1000; ++i) {
    bytes += static_cast<char>(i * 7919 % 256);
  }
  // Fifty is no multiple of three: sixteen groups give 48 bytes, so the decoder must stop two
  // bytes into the seventeenth group although the text goes on.
  EXPECT_EQ(bytes.substr(0, 50), Decode(Encode(bytes, 0), 50, 0));
}

TEST(plPruvoHelpers, URLTexts)
{
  struct
  {
    std::string In;
    // An unsafe byte becomes two lowercase hex digits and a semicolon, without a percent sign: "&"
    // is 0x26 and gives "26;". Digits and semicolons pass, so text already in that form comes out
    // unchanged.
    std::string Safe;
  } safe[] = { { "x y&z", "x y26;z" },
               { "a\tb", "a\tb" },
               { "\xe9", "e9;" },
               { "a@b", "a40;b" },
               { "%+=", "25;2b;3d;" },
               { "26;", "26;" },
               { std::string("\x01\x7f", 2), "01;7f;" } };
  for (const auto& c : safe) {
    EXPECT_EQ(c.Safe, plPruvo::MakeURLSafe(c.In)) << c.In;
  }
  struct
  {
    const char* In;
    // A percent sign is decoded when two hex digits follow; otherwise it stays and reading goes on
    // with the very next character. In "%%41" the first sign is kept, then "%41" gives "A".
    const char* Out;
  } decode[] = { { "a%20b", "a b" }, { "x%2", "x%2" },   { "%zz", "%zz" },
                 { "%41%6a", "Aj" }, { "100%", "100%" }, { "%%41", "%A" } };
  for (const auto& c : decode) {
    EXPECT_EQ(c.Out, plPruvo::DecodeURL(c.In)) << c.In;
  }
}

TEST(plPruvoHelpers, CleanStringAndConfigType)
{
  EXPECT_EQ("a b", plPruvo::CleanString("  a b\t\n"));
  EXPECT_EQ("", plPruvo::CleanString(" \t\r\n\f\v"));
  EXPECT_EQ("x", plPruvo::CleanString("\vx\f"));
  plPruvo pruvo;
  struct
  {
    const char* In;
    const char* Type;
  } types[] = { { ".\\Debug", "Debug" }, { nullptr, "" }, { "Re.\\.\\lease", "Release" } };
  // The rows share one object, so the null row also shows that the earlier "Debug" is cleared, in
  // the object and in the environment, where the variable must stay set but empty.
  for (const auto& c : types) {
    pruvo.SetConfigType(c.In);
    EXPECT_EQ(c.Type, pruvo.GetConfigType());
    const char* env = std::getenv("PLON_CONFIG_TYPE");
    ASSERT_NE(nullptr, env);
    EXPECT_STREQ(c.Type, env);
  }
}

TEST(plPruvoHelpers, FindAttribute)
{
  const char* atts[] = { "a", "1", "b", "2", nullptr };
  EXPECT_STREQ("2", plXMLParser::FindAttribute(atts, "b"));
  EXPECT_EQ(nullptr, plXMLParser::FindAttribute(atts, "B"));
  EXPECT_EQ(nullptr, plXMLParser::FindAttribute(nullptr, "a"));
  EXPECT_EQ(nullptr, plXMLParser::FindAttribute(atts, nullptr));
  // A null in the place of a value ends the search too, so "b" is not found although its pair
  // follows.
  const char* cut[] = { "a", nullptr, "b", "2", nullptr };
  EXPECT_EQ(nullptr, plXMLParser::FindAttribute(cut, "b"));
}

// Records the element events, so the order and the reuse of the object show.
class EventParser : public plXMLParser
{
public:
  std::string Events;

protected:
  void StartElement(const char* name, const char**) override
  {
    this->Events += "<" + std::string(name);
  }
  void EndElement(const char* name) override { this->Events += ">" + std::string(name); }
  void ReportError(int, int, const char*) override { this->Events += "!"; }
};

TEST(plPruvoHelpers, XMLParserReadsAfterAFailure)
{
  EventParser p;
  EXPECT_EQ(1, p.Parse("<a><b/></a>"));
  EXPECT_EQ("<a<b>b>a", p.Events);
  p.Events.clear();
  // In both failures the start of a was already reported when the error came up, so each leaves
  // "<a!" and no end event.
  EXPECT_EQ(0, p.Parse("<a></b>"));
  EXPECT_EQ(0, p.Parse("<a>cut"));
  EXPECT_EQ(1, p.Parse("<c/>")); // a failed parse is closed, so the object reads on
  EXPECT_EQ("<a!<a!<c>c", p.Events);
}

TEST(plPruvoHelpers, XMLSafe)
{
  struct
  {
    std::string In;
    bool Quotes;
    // Bytes that form no valid UTF-8 sequence are named one at a time and reading resumes at the
    // next byte, so 0xC3 0x28 keeps its "(". A sequence that decodes to a character XML forbids is
    // named once, by its code point: 0xEF 0xBF 0xBE gives 0xFFFE.
    const char* Out;
  } cases[] = {
    { "x<y&\"z\"", true, "x&lt;y&amp;&quot;z&quot;" },
    { "x<y&\"z\"'", false, "x&lt;y&amp;\"z\"'" },
    { "it's", true, "it&apos;s" },
    { "\xC3\x28", true, "[NON-UTF-8-BYTE-0xC3](" },
    { "\x80", true, "[NON-UTF-8-BYTE-0x80]" },
    { "\xC0\x80", true, "[NON-UTF-8-BYTE-0xC0][NON-UTF-8-BYTE-0x80]" },
    { "a\xE2\x82", true, "a[NON-UTF-8-BYTE-0xE2][NON-UTF-8-BYTE-0x82]" },
    { "\x01", true, "[NON-XML-CHAR-0x1]" },
    { "\xEF\xBF\xBE", true, "[NON-XML-CHAR-0xFFFE]" },
    { "\xED\xA0\x80", true, "[NON-XML-CHAR-0xD800]" },
    { "a\r\nb\tc", true, "a\nb\tc" },
    { "\xC3\xA9\xF0\x9F\x98\x80", true, "\xC3\xA9\xF0\x9F\x98\x80" },
    { std::string("a\0b", 3), true, "a[NON-XML-CHAR-0x0]b" },
    { "", true, "" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Out, plXMLSafe(c.In).Quotes(c.Quotes).str()) << c.In;
  }
}

TEST(plPruvoHelpers, KeyFileLines)
{
  std::string longValue(5000, 'v');
  std::istringstream in("Site: my host\n"
                        "Site : x\n"
                        "  # note\n"
                        "Key:\n"
                        "Pair: a:b\n"
                        "Flags: -a \\\n"
                        "   -b\n"
                        "NoColonHere\n"
                        "Long: " +
                        longValue +
                        "\n"
                        "Twice: 1\n"
                        "Twice: 2\n");
  plPruvo pruvo;
  pruvo.ParseConfigurationText(in);
  struct
  {
    const char* Key;
    // The first colon splits the line, so "Pair" keeps "a:b", and a blank before the colon belongs
    // to the key, which makes "Site " a key apart from "Site". A trailing backslash joins the next
    // line without its indentation, and the later of two equal keys wins.
    std::string Value;
  } keys[] = { { "Site", "my host" }, { "Site ", "x" },     { "Key", "" },
               { "Pair", "a:b" },     { "Flags", "-a -b" }, { "NoColonHere", "" },
               { "Long", longValue }, { "Twice", "2" } };
  for (const auto& k : keys) {
    EXPECT_EQ(k.Value, pruvo.GetPruvoConfiguration(k.Key)) << k.Key;
  }
  // The first "=" splits key from value, leaving "y=z". The overwrite outranks "my host" from the
  // text and still holds after the key is set to null.
  pruvo.AddPruvoConfigurationOverwrite("Site=y=z");
  EXPECT_EQ("y=z", pruvo.GetPruvoConfiguration("Site"));
  pruvo.SetPruvoConfiguration("Site", nullptr);
  EXPECT_EQ("y=z", pruvo.GetPruvoConfiguration("Site"));
}

TEST(plPruvoHelpers, ShortPathToFile)
{
  plPruvo pruvo;
  pruvo.SetPruvoConfiguration("SourceDirectory", "/src");
  // The build directory lies inside the source directory, so a file below it matches both; the
  // deeper one must win, giving "./x/y.c" and not "./b/x/y.c". A ".." component is resolved before
  // the match, so "/src/../x.c" counts as outside.
  pruvo.SetPruvoConfiguration("BuildDirectory", "/src/b");
  struct
  {
    const char* File;
    const char* Short;
  } cases[] = { { "/src/a.c", "./a.c" },
                { "/src", "." },
                { "/src/b/x/y.c", "./x/y.c" },
                { "/other/f.c", "/other/f.c" },
                { "/src/my file:1.c", "./my_file_1.c" },
                { "/src/a..b.c", "./a..b.c" },
                { "/src/../x.c", "/x.c" } };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Short, pruvo.GetShortPathToFile(c.File)) << c.File;
  }
}

} // namespace
