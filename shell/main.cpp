#include "shell/CommandLine.h"

int main(int argc, char** argv)
{
    const int status = runCommandLine(argc, argv);
    if (status >= 0)
        return status;
    // The designer's windows come later; until then the program prints the start-up fragment.
    char* htmlArgv[] = {argv[0], const_cast<char*>("--html"), nullptr};
    return runCommandLine(2, htmlArgv);
}
