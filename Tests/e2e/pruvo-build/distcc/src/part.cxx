// C linkage keeps the name unmangled, so the C code in main.c can link to it.
extern "C" int part()
{
  return 42;
}
