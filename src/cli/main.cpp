/*
 * Passes the arguments after the program name to runTxctl and exits with its status.
 */
#include <iostream>

#include "cli/txctl_app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tx::runTxctl(args, std::cout, std::cerr);
}
