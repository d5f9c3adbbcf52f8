#include <physfs.h>
#include <stdio.h>

/* Prints the version of the library that runs, then whether a file of the directory it is
   run in is seen through the archive file system once that directory is mounted. */
int main(int argc, char **argv)
{
  PHYSFS_Version linked;
  (void)argc;
  if (!PHYSFS_init(argv[0]) || !PHYSFS_mount(".", NULL, 0))
    return 1;
  PHYSFS_getLinkedVersion(&linked);
  printf("PhysFS %d.%d.%d, Makefile %s\n", linked.major, linked.minor, linked.patch,
         PHYSFS_exists("Makefile") ? "seen" : "not seen");
  PHYSFS_deinit();
  return 0;
}
