// Script scanner of the command language: turns the bytes of one script into tokens on demand.
// A lexer is created by plListFileLexer_New and owned by the caller, who ends it with
// plListFileLexer_Delete; the token record and its text belong to the lexer.
#ifndef plListFileLexer_h
#define plListFileLexer_h

enum plListFileLexerTokenType : int
{
  plListFileLexer_Token_None,
  plListFileLexer_Token_Newline,
  plListFileLexer_Token_Identifier,
  plListFileLexer_Token_ParenLeft,
  plListFileLexer_Token_ParenRight,
  plListFileLexer_Token_ArgumentUnquoted,
  plListFileLexer_Token_ArgumentQuoted,
  plListFileLexer_Token_BadCharacter,
  plListFileLexer_Token_BadString
};

// Overwritten by every scan. The text is null-terminated (a zero byte from a file may stand
// inside it; length counts every byte) and is null after the end of the input.
struct plListFileLexerToken
{
  plListFileLexerTokenType type;
  char* text;
  int length;
  int line;
  int column;
};

typedef struct plListFileLexer_s plListFileLexer;

// Returns null when memory is exhausted.
plListFileLexer* plListFileLexer_New();
void plListFileLexer_Delete(plListFileLexer* lexer);

// Both close the current input first; a null name or text only closes it.
bool plListFileLexer_SetFileName(plListFileLexer* lexer, const char* name);
bool plListFileLexer_SetString(plListFileLexer* lexer, const char* text);

// Returns the next token, valid until the next scan or change of input, or null at the end
// of the input (which closes it) and whenever no input is open.
plListFileLexerToken* plListFileLexer_Scan(plListFileLexer* lexer);

// Position of the next byte to be scanned, counted from 1; 0 while no input is open.
int plListFileLexer_GetCurrentLine(plListFileLexer* lexer);
int plListFileLexer_GetCurrentColumn(plListFileLexer* lexer);

const char* plListFileLexer_GetTypeAsString(plListFileLexer* lexer, plListFileLexerTokenType type);

#endif
