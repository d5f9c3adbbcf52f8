#include <png.h>
#include <stdio.h>
#include <string.h>

/* Writes a 2x2 RGB image to the file named by the argument, reads it back and prints it. */
int main(int argc, char** argv)
{
  static const png_byte pixels[12] = { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255 };
  png_byte back[12];
  png_image image;
  int i;
  if (argc != 2)
    return 2;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 2;
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, argv[1], 0, pixels, 0, NULL))
    return 1;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1]))
    return 1;
  image.format = PNG_FORMAT_RGB;
  if (PNG_IMAGE_SIZE(image) != sizeof back || !png_image_finish_read(&image, NULL, back, 0, NULL))
    return 1;
  printf("%ux%u", (unsigned)image.width, (unsigned)image.height);
  for (i = 0; i < 12; ++i)
    printf(" %d", back[i]);
  printf("\n");
  return 0;
}
