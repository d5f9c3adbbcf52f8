/* Supplies the string that main() in hello.c prints through puts(). */
const char* greeting(void) { return "hello"; }
