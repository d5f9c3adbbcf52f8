/* Returns a constant 7 and needs no other source to link. */
int plugin_value(void) { return 7; }
