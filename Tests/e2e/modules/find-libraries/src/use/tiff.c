#include <stdio.h>
#include <tiffio.h>

/* Writes a one-row grey TIFF to the file named by the argument, reads it back and prints it. */
int main(int argc, char** argv)
{
  unsigned char row[4] = { 10, 20, 30, 40 };
  uint32_t width = 0;
  TIFF* t;
  if (argc != 2 || !(t = TIFFOpen(argv[1], "w")))
    return 2;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 4);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, 1);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  if (TIFFWriteScanline(t, row, 0, 0) < 0)
    return 1;
  TIFFClose(t);

  if (!(t = TIFFOpen(argv[1], "r")))
    return 1;
  row[0] = row[1] = row[2] = row[3] = 0;
  if (!TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width) || TIFFReadScanline(t, row, 0, 0) < 0)
    return 1;
  TIFFClose(t);
  printf("%u: %d %d %d %d\n", (unsigned)width, row[0], row[1], row[2], row[3]);
  return 0;
}
