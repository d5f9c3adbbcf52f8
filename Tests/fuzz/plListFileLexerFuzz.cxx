// Fuzz target of the script scanner: scans arbitrary bytes to the end and checks that every
// token is well formed and that positions never go backwards.
#include "plListFileLexer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The string input ends at the first zero byte, as a C string does.
  std::string input(reinterpret_cast<const char*>(data), size);
  plListFileLexer* lexer = plListFileLexer_New();
  if (!lexer) {
    return 0;
  }
  if (plListFileLexer_SetString(lexer, input.c_str())) {
    std::size_t consumed = 0;
    int line = 1;
    while (plListFileLexerToken* token = plListFileLexer_Scan(lexer)) {
      if (!token->text || token->length < 0 || token->text[token->length] != '\0' ||
          token->type < plListFileLexer_Token_Newline ||
          token->type > plListFileLexer_Token_BadString || token->line < line ||
          token->column < 1) {
        std::abort();
      }
      // Every token text is a piece of the input exactly as written.
      if (std::strstr(input.c_str(), token->text) == nullptr ||
          (token->length == 0 && token->type != plListFileLexer_Token_ArgumentQuoted &&
           token->type != plListFileLexer_Token_BadString)) {
        std::abort();
      }
      consumed += static_cast<std::size_t>(token->length);
      if (consumed > input.size()) {
        std::abort();
      }
      line = token->line;
    }
    if (plListFileLexer_GetCurrentLine(lexer) != 0 || plListFileLexer_Scan(lexer)) {
      std::abort();
    }
  }
  plListFileLexer_Delete(lexer);
  return 0;
}
