/* Shares its file name with sub/__/common.c, so their objects need different paths. */
int from_parent(void) { return 1; }
