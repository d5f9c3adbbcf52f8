/*
 * Defines B, then names a.h by two spellings of one path; when a.h came first, its guard empties
 * both.
 */
#ifndef B_H
#define B_H
#define B 2
#include "../inc/a.h"
#include "./a.h"
#endif
