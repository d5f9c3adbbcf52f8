/* Returns a string literal, so callers must neither free nor modify it. */
const char* greeting(void)
{
  return "hello from C";
}
