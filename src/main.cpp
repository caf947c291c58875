/*
 * Passes the command line to driver::Main, whose result becomes the exit status.
 */
#include "driver/Main.h"

int main(int argc, char** argv) { return driver::Main(argc, argv); }
