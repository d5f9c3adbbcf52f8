/*
 * Converts Intel HEX or Motorola S-record text to raw bytes. TryConvert has DetermineFileType
 * classify the input by its first line, then reopens it and passes line after line to that
 * format's converter, which checks the line's shape and has OutputBin decode the data digits.
 * Bytes are written in line order: address fields are not used, so gaps are not filled and records
 * are not sorted.
 */
#include "plHexFileConverter.h"

#include <cstdio>
#include <cstring>

namespace {

// One read of a line: at most 1023 characters and the terminating null.
const int LineBufferSize = 1024;
// The data of one record never exceeds 255 bytes in either format.
const int DataBufferSize = 256;

bool pl_IsHexChar(char c)
{
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The length without up to two trailing line-end characters.
unsigned int ChompStrlen(const char* line)
{
  if (!line) {
    return 0;
  }
  unsigned int length = static_cast<unsigned int>(std::strlen(line));
  if (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) {
    --length;
  }
  // Files are read in binary mode, so a line may end in "\r\n" and need a second character
  // removed.
  if (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) {
    --length;
  }
  return length;
}

// Decodes the digit pairs from startIndex up to, not including, stopIndex. The span must be even
// so that no pair is split; the callers' parity checks ensure it. An empty span writes nothing and
// succeeds.
bool OutputBin(FILE* file, const char* buf, unsigned int startIndex, unsigned int stopIndex)
{
  unsigned char outBuf[DataBufferSize];
  unsigned int outBufCount = 0;
  for (unsigned int i = startIndex; i < stopIndex; i += 2) {
    // A record that promises more data than one line can carry is refused, not truncated.
    if (outBufCount >= sizeof(outBuf)) {
      return false;
    }
    char hexNumber[3] = { buf[i], buf[i + 1], 0 };
    unsigned int convertedByte = 0;
    if (std::sscanf(hexNumber, "%x", &convertedByte) != 1) {
      return false;
    }
    outBuf[outBufCount++] = static_cast<unsigned char>(convertedByte & 0xff);
  }
  return std::fwrite(outBuf, 1, outBufCount, file) == outBufCount;
}

bool ConvertMotorolaSrecLine(const char* buf, FILE* outFile)
{
  unsigned int slen = ChompStrlen(buf);
  if (slen < 10 || slen > 526 || (slen & 1) == 1 || buf[0] != 'S') {
    return false;
  }
  unsigned int dataStart = 0;
  // Data follows the type, a two-digit count and an address of 4, 6 or 8 digits: for S1, 2 + 2 + 4
  // = 8.
  switch (buf[1]) {
    case '1':
      dataStart = 8;
      break;
    case '2':
      dataStart = 10;
      break;
    case '3':
      dataStart = 12;
      break;
    case '5':
    case '7':
    case '8':
    case '9':
      return true;
    default:
      return false;
  }
  return OutputBin(outFile, buf, dataStart, slen - 2);
}

bool ConvertIntelHexLine(const char* buf, FILE* outFile)
{
  unsigned int slen = ChompStrlen(buf);
  // With ":0300300002337A1E" the length is 17, so digits 9 to 14 are decoded to 02 33 7A and the
  // last two, the checksum, are left out.
  if (slen < 11 || slen > 523 || (slen & 1) == 0 || buf[0] != ':' || buf[7] != '0') {
    return false;
  }
  switch (buf[8]) {
    case '0':
    case '1':
      return OutputBin(outFile, buf, 9, slen - 2);
    case '2':
    case '3':
    case '4':
    case '5':
      return true;
    default:
      return false;
  }
}

} // namespace

plHexFileConverter::FileType plHexFileConverter::DetermineFileType(const char* inFileName)
{
  char buf[LineBufferSize];
  FILE* inFile = std::fopen(inFileName, "rb");
  if (!inFile) {
    return Binary;
  }
  if (!std::fgets(buf, LineBufferSize, inFile)) {
    // An empty or unreadable file becomes an empty line and so counts as Binary.
    buf[0] = 0;
  }
  std::fclose(inFile);

  unsigned int minLineLength = 0;
  unsigned int maxLineLength = 0;
  FileType type = Binary;
  if (buf[0] == ':') {
    minLineLength = 11;
    maxLineLength = 523;
    type = IntelHex;
  } else if (buf[0] == 'S') {
    minLineLength = 10;
    maxLineLength = 526;
    type = MotorolaSrec;
  } else {
    return Binary;
  }
  unsigned int const slen = ChompStrlen(buf);
  if (slen < minLineLength || slen > maxLineLength) {
    return Binary;
  }
  for (unsigned int i = 1; i < slen; ++i) {
    if (!pl_IsHexChar(buf[i])) {
      return Binary;
    }
  }
  return type;
}

bool plHexFileConverter::TryConvert(const char* inFileName, const char* outFileName)
{
  // Classified before the output is opened, so a Binary input leaves an existing output file
  // untouched.
  FileType const type = DetermineFileType(inFileName);
  if (type == Binary) {
    return false;
  }
  FILE* inFile = std::fopen(inFileName, "rb");
  FILE* outFile = std::fopen(outFileName, "wb");
  if (!inFile || !outFile) {
    if (inFile) {
      std::fclose(inFile);
    }
    if (outFile) {
      std::fclose(outFile);
    }
    return false;
  }
  bool success = false;
  char buf[LineBufferSize];
  while (std::fgets(buf, LineBufferSize, inFile)) {
    success = type == MotorolaSrec ? ConvertMotorolaSrecLine(buf, outFile)
                                   : ConvertIntelHexLine(buf, outFile);
    // The first refused line ends the conversion; bytes of earlier lines stay in the output.
    if (!success) {
      break;
    }
  }
  std::fclose(inFile);
  std::fclose(outFile);
  return success;
}
