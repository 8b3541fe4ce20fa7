/*
 * Hands start-up and the whole run to ProcessStart::_Main, whose result becomes the exit code.
 */
#include "app/ProcessStart.h"

int main(int argc, char** argv) { return ProcessStart::_Main(argc, argv); }
