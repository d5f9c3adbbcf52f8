/* Must equal H for main() to exit with 0. */
int a(void){return 3;}
