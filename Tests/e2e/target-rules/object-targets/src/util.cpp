// C linkage lets the C code in main.c find util() by its plain name.
extern "C" int util() { return 42; }
