/* Holds a single letter, with no function or declaration. */
x
