/* Returns three times raw, negative values included. */
int gauge_read(int raw);
