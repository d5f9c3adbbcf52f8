// plCPluginAPI: the callback table that every command plug-in record points to; its entries
// turn the plug-in's plain C types into calls of the directory being configured.
// One static instance, filled when the program is built and never changed.
#ifndef plCPluginAPI_h
#define plCPluginAPI_h

#include "plPluginAPI.h"

extern "C" {
extern plPluginApiTable plStaticCAPI;
}

#endif
