// The built-in command set: two fixed tables of prototype commands that every driver
// registers at construction. Each call appends new objects that the caller then owns.
#ifndef plCommands_h
#define plCommands_h

#include <vector>

class plCommand;

// Appends the commands of the first table, in table order.
void GetBootstrapCommands(std::vector<plCommand*>& commands);

// Appends the commands of the second table, in table order.
void GetPredefinedCommands(std::vector<plCommand*>& commands);

#endif
