#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdio.h>

/* Prints the version of the library that runs, then what it says of a buffer of text, long
   enough for every font driver to look at it. */
int main(void)
{
  static const unsigned char text[256] = "not a font";
  FT_Library library;
  FT_Face face;
  FT_Int major, minor, patch;
  FT_Error error;
  if (FT_Init_FreeType(&library) != 0)
    return 1;
  FT_Library_Version(library, &major, &minor, &patch);
  error = FT_New_Memory_Face(library, text, sizeof text, 0, &face);
  printf("FreeType %d.%d.%d, %s\n", major, minor, patch,
         error == FT_Err_Unknown_File_Format ? "unknown file format" : "other answer");
  FT_Done_FreeType(library);
  return 0;
}
