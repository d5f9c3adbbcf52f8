/* Declares a file-scope int without a value, which starts at zero. */
int old;
