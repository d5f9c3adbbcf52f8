/* Holds one bare word, with no function or declaration. */
old
