/* Adds 0 to the sum that other() returns; the directory name holds characters special to make and
   the shell. */
#define ODD 0
