// The RFC 1321 MD5 digest over an opaque context, for file and text digests and derived names.
// The caller owns each context: plsysMD5_New makes it, plsysMD5_Delete releases it.
#ifndef plsys_MD5_h
#define plsys_MD5_h

struct plsysMD5_s;
typedef struct plsysMD5_s plsysMD5;

// Allocates an uninitialised context; null when memory is exhausted.
plsysMD5* plsysMD5_New();

// Releases the context; null is accepted.
void plsysMD5_Delete(plsysMD5* md5);

// Starts a new digest.  Required before the first append and again after a finalise.
void plsysMD5_Initialize(plsysMD5* md5);

// Adds bytes.  A negative length means the data are null-terminated text, taken up to the null.
void plsysMD5_Append(plsysMD5* md5, unsigned char const* data, int length);
inline void plsysMD5_Append(plsysMD5* md5, char const* data, int length)
{
  plsysMD5_Append(md5, reinterpret_cast<unsigned char const*>(data), length);
}

// Pads, appends the bit count and writes the 16-byte digest.
void plsysMD5_Finalize(plsysMD5* md5, unsigned char digest[16]);

// Writes the digest as 32 lower-case hexadecimal characters, without a terminating null.
void plsysMD5_FinalizeHex(plsysMD5* md5, char buffer[32]);

// Writes each byte as two lower-case hexadecimal digits, high half first; no terminating null.
void plsysMD5_DigestToHex(unsigned char const digest[16], char buffer[32]);

#endif
