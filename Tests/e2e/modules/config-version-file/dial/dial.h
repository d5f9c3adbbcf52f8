/* Lets use.c call dial_turn() without seeing how it wraps. */
int dial_turn(int steps);
