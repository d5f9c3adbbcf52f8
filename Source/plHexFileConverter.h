// plHexFileConverter: turns an Intel HEX or Motorola S-record file into the plain bytes it
// describes, so that file(STRINGS) can read the data of firmware images.  Static only.
#ifndef plHexFileConverter_h
#define plHexFileConverter_h

class plHexFileConverter
{
public:
  enum FileType
  {
    Binary,
    IntelHex,
    MotorolaSrec
  };

  // The kind of a file, judged by its first line.
  static FileType DetermineFileType(const char* inputFile);
  // Writes the data bytes of a hex file into the output; false when the input is of neither
  // kind, a file cannot be opened or a line cannot be converted.
  static bool TryConvert(const char* inputFile, const char* outputFile);
};

#endif
