/* Adds the 1 that brings main()'s printed sum from 41 to 42. */
int st(void){return 1;}
