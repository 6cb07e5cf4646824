#include "shell/Application.h"
#include "shell/CommandLine.h"

#include <cstring>

int main(int argc, char** argv)
{
    // The start-up benchmark's option opens the designer; every other option runs without a window.
    if (argc < 2 || std::strcmp(argv[1], "--quit-when-shown") != 0) {
        const int status = runCommandLine(argc, argv);
        if (status >= 0)
            return status;
    }
    return runDesigner(argc, argv);
}
