/* Writing a global variable needs position-independent code in a loaded module. */
int plugin_calls;

int plugin_value(void)
{
  ++plugin_calls;
  return 98 + plugin_calls;
}
