/* Being static, it gives each including source a private copy, avoiding link clashes. */
static int own_value(void) { return 7; }
