/* In C this is a tentative definition, so the variable starts at zero. */
int sub;
