/* Exits with 0 when core() and ext() add up to 4, otherwise with 1, so the status tells which
   definitions were loaded. */
int core(void);
int ext(void);
int main(void) { return core() + ext() == 4 ? 0 : 1; }
