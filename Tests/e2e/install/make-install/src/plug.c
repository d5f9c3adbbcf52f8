/* Has external linkage, so it can be found by name from outside. */
int plug(void){return 2;}
