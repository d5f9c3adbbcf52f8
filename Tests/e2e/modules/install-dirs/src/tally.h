/* Counts newline characters, so "a\nb" gives 1: an unterminated last line is left out. */
int tally_count(const char* path);
