/* Shared by base.c, top.c and main.c, so a signature change affects all three. */
int base(void);
