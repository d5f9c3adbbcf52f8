/*
 * Drives an incremental MD5 interface and compares its results with known digests. The checks go
 * through one order of calls: create, initialize, append any number of times, finalize, and
 * initialize again before the same object takes new data. A smart pointer owns each digest object,
 * so a failing check cannot leak it, and small helpers turn a finished state into text or feed a
 * string in pieces. The cases cover block and padding boundaries, how lengths are read and how
 * many bytes the hex output writes.
 */
#include "hosys/MD5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct MD5Deleter
{
  void operator()(plsysMD5* md5) const { plsysMD5_Delete(md5); }
};
typedef std::unique_ptr<plsysMD5, MD5Deleter> MD5Ptr;

MD5Ptr NewMD5()
{
  MD5Ptr md5(plsysMD5_New());
  plsysMD5_Initialize(md5.get());
  return md5;
}

std::string Hex(plsysMD5* md5)
{
  // The hex form has no terminating null, so the string is built with an explicit length of 32.
  char hex[32];
  plsysMD5_FinalizeHex(md5, hex);
  return std::string(hex, 32);
}

// Appends the data in pieces of the given size.
std::string DigestInPieces(const std::string& data, std::size_t piece)
{
  MD5Ptr md5 = NewMD5();
  // With 300 bytes and a piece of 128 the calls append 128, 128 and 44 bytes. A piece of 0 would
  // keep the loop from advancing.
  for (std::size_t pos = 0; pos < data.size(); pos += piece) {
    std::size_t n = std::min(piece, data.size() - pos);
    plsysMD5_Append(md5.get(), data.data() + pos, static_cast<int>(n));
  }
  return Hex(md5.get());
}

struct Vector
{
  const char* text;
  const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Vector rfcVectors[] = {
  { "", "d41d8cd98f00b204e9800998ecf8427e" },
  { "a", "0cc175b9c0f1b6a831c399e269772661" },
  { "abc", "900150983cd24fb0d6963f7d28e17f72" },
  { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
  { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
  { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
    "d174ab98d277d9f5a5611c2c9f419d9f" },
  { "1234567890123456789012345678901234567890123456789012345678901234567890123456789"
    "0",
    "57edf4a22be3c955ac49da2e2107b67a" },
};

TEST(MD5Test, RfcVectorsWithExplicitAndNegativeLength)
{
  for (const Vector& v : rfcVectors) {
    SCOPED_TRACE(v.text);
    MD5Ptr md5 = NewMD5();
    plsysMD5_Append(md5.get(), v.text, static_cast<int>(std::strlen(v.text)));
    EXPECT_EQ(v.digest, Hex(md5.get()));

    // Initializing again drops the finished state, so the second digest depends only on what
    // follows.
    plsysMD5_Initialize(md5.get());
    plsysMD5_Append(md5.get(), v.text, -1);
    EXPECT_EQ(v.digest, Hex(md5.get()));
  }
}

TEST(MD5Test, AppendingInPiecesGivesTheDigestOfTheConcatenation)
{
  // Long enough that every piece size crosses several 64-byte block boundaries.
  std::string data;
  for (int i = 0; i < 300; ++i) {
    // The values wrap around in a byte and include a null: 219 * 7 + 3 is 1536, a multiple of 256.
    // The pieces therefore need explicit lengths.
    data += static_cast<char>(i * 7 + 3);
  }
  std::string whole = DigestInPieces(data, data.size());
  for (std::size_t piece : { 1, 3, 55, 56, 63, 64, 65, 127, 128, 200 }) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(whole, DigestInPieces(data, piece));
  }

  // Lengths around the padding boundary (55/56 bytes mod 64) against known digests.
  EXPECT_EQ("ef1772b6dff9a122358552954ad0df65", DigestInPieces(std::string(55, 'a'), 7));
  // Padding adds one byte and an 8-byte length: 55 + 1 + 8 fills a 64-byte block exactly, while 56
  // bytes need a second block.
  EXPECT_EQ("3b0c8ac703f828b04c6c197006d17218", DigestInPieces(std::string(56, 'a'), 7));
  EXPECT_EQ("014842d480b571495a4a0363793f7367", DigestInPieces(std::string(64, 'a'), 7));
  EXPECT_EQ("7707d6ae4e027c70eea2a935c2296f21", DigestInPieces(std::string(1000000, 'a'), 4096));
}

TEST(MD5Test, ExplicitLengthIncludesNullBytesAndZeroLengthAddsNothing)
{
  const char data[] = { 'a', '\0', 'b' };
  MD5Ptr md5 = NewMD5();
  plsysMD5_Append(md5.get(), data, 3);
  plsysMD5_Append(md5.get(), "ignored", 0);
  EXPECT_EQ("70350f6027bce3713f6b76473084309b", Hex(md5.get()));

  // A negative length stops at the first null.
  plsysMD5_Initialize(md5.get());
  plsysMD5_Append(md5.get(), data, -1);
  // Only the "a" before the null counts, which is the text of entry 1, so this check depends on
  // the order of the table.
  EXPECT_EQ(rfcVectors[1].digest, Hex(md5.get()));
}

TEST(MD5Test, FinalizeBytesAndHexFormAgree)
{
  MD5Ptr md5 = NewMD5();
  plsysMD5_Append(md5.get(), "abc", -1);
  unsigned char digest[16];
  plsysMD5_Finalize(md5.get(), digest);
  const unsigned char expected[16] = { 0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                       0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72 };
  EXPECT_EQ(0, std::memcmp(expected, digest, 16));

  // Exactly 32 characters are written: the byte after them keeps its value.
  char hex[33];
  std::memset(hex, 'X', sizeof hex);
  plsysMD5_DigestToHex(digest, hex);
  EXPECT_EQ(rfcVectors[2].digest, std::string(hex, 32));
  EXPECT_EQ('X', hex[32]);

  // Filling the buffer again keeps the earlier result from satisfying the checks below.
  std::memset(hex, 'X', sizeof hex);
  plsysMD5_Initialize(md5.get());
  plsysMD5_Append(md5.get(), "abc", 3);
  plsysMD5_FinalizeHex(md5.get(), hex);
  EXPECT_EQ(rfcVectors[2].digest, std::string(hex, 32));
  EXPECT_EQ('X', hex[32]);
}

TEST(MD5Test, DeleteAcceptsNull)
{
  plsysMD5_Delete(nullptr);
}

} // namespace
