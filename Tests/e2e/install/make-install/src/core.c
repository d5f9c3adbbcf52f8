/* Supplies 41 to both main.c, which adds st(), and user.c, which prints it directly. */
int core(void){return 41;}
