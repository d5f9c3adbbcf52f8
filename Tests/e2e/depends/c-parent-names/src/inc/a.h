/*
 * Defines A before including b.h, which includes this header again; the guard makes those repeats
 * empty and ends the cycle.
 */
#ifndef A_H
#define A_H
#define A 1
#include "../inc/b.h"
#endif
