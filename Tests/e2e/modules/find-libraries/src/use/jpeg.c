/*
 * Runs libjpeg's compress and decompress sequences in turn, reusing the error manager, row buffer
 * and file pointer. This header comes first because jpeglib.h uses FILE and size_t.
 */
#include <stdio.h>

#include <jpeglib.h>

/* Writes a 16x8 grey JPEG to the file named by the argument, reads it back and prints its
   size and number of components. */
int main(int argc, char** argv)
{
  struct jpeg_compress_struct out;
  struct jpeg_decompress_struct in;
  struct jpeg_error_mgr err;
  JSAMPLE row[16];
  /* The library takes an array of row pointers; here it holds one. */
  JSAMPROW rows[1] = { row };
  FILE* f;
  int i;
  if (argc != 2 || !(f = fopen(argv[1], "wb")))
    return 2;
  /* Must precede the create call, which may already report errors. */
  out.err = jpeg_std_error(&err);
  jpeg_create_compress(&out);
  jpeg_stdio_dest(&out, f);
  out.image_width = 16;
  out.image_height = 8;
  out.input_components = 1;
  out.in_color_space = JCS_GRAYSCALE;
  /* Needs the input colour space set above, from which it picks the JPEG colour space. */
  jpeg_set_defaults(&out);
  jpeg_start_compress(&out, TRUE);
  /* Makes a ramp from 0 to 240 in steps of 16. */
  for (i = 0; i < 16; ++i)
    row[i] = (JSAMPLE)(i * 16);
  /* The library advances next_scanline, so the same row is written 8 times. */
  while (out.next_scanline < out.image_height)
    jpeg_write_scanlines(&out, rows, 1);
  jpeg_finish_compress(&out);
  jpeg_destroy_compress(&out);
  fclose(f);

  if (!(f = fopen(argv[1], "rb")))
    return 2;
  in.err = jpeg_std_error(&err);
  jpeg_create_decompress(&in);
  jpeg_stdio_src(&in, f);
  jpeg_read_header(&in, TRUE);
  jpeg_start_decompress(&in);
  /* The output sizes are valid once decompression has started; this prints "16x8 1". */
  printf("%ux%u %d\n", in.output_width, in.output_height, in.output_components);
  /* All rows must be read before jpeg_finish_decompress(), which otherwise reports an error. */
  while (in.output_scanline < in.output_height)
    jpeg_read_scanlines(&in, rows, 1);
  jpeg_finish_decompress(&in);
  jpeg_destroy_decompress(&in);
  fclose(f);
  return 0;
}
