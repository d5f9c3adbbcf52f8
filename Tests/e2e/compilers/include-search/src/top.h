/* Defined static in the header, so no separate object has to be linked. */
static int top_value(void) { return 3; }
