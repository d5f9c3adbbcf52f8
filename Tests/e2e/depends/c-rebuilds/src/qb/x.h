/* Shares its file name with qa/x.h, so the includer's directory decides which is read. */
#define QB 0
