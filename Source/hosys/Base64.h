// Standard Base64 (RFC 4648 alphabet, "=" padding) over caller-provided buffers: no line
// breaks, no terminating null.  Plain functions without state, shared by the test driver and
// the packager.
#ifndef plsys_Base64_h
#define plsys_Base64_h

#include <cstddef>

// Three source bytes to four characters; the two- and one-byte forms pad with "=".
void plsysBase64_Encode3(const unsigned char* src, unsigned char* dest);
void plsysBase64_Encode2(const unsigned char* src, unsigned char* dest);
void plsysBase64_Encode1(const unsigned char* src, unsigned char* dest);

// Encodes len bytes; returns the number of characters written.  With mark set, a source whose
// length is a multiple of 3 (0 included) is followed by the end marker "====".  The output
// needs 4 characters per started group of 3 bytes, plus 4 for the marker.
size_t plsysBase64_Encode(const unsigned char* input,
                          size_t length,
                          unsigned char* output,
                          int mark);

// Decodes one group of four characters into dest (always three bytes); returns the number of
// real bytes (1 to 3), or 0 without writing when a character is not of the alphabet.
int plsysBase64_Decode3(const unsigned char* src, unsigned char* dest);

// Decodes until a group with padding, an end marker or an invalid character.  With
// max_input_length set, the groups are those that lie wholly inside that many source
// characters; otherwise the source is read as null-terminated text and decoding stops after
// length bytes, so a length of 0 writes nothing.  At most length bytes are written when
// length is not 0.  Returns the number of bytes written; only decoded bytes are ever written.
size_t plsysBase64_Decode(const unsigned char* input,
                          size_t length,
                          unsigned char* output,
                          size_t max_input_length);

#endif
