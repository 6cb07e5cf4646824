#pragma once

#include <QString>

// Which folders a whole-drive search leaves out: hidden folders (names starting with '.') and
// system folders (the pseudo file systems such as /proc, /sys, /dev and /run).
class THiddenFolders {
public:
    static bool isHiddenName(const char* name) { return name[0] == '.'; }
    // A folder of the file-system root that holds a pseudo file system by convention.
    static bool isSystemRootName(const char* name);
    // Whether the open folder `fd` lies on a pseudo file system (proc, sysfs, devtmpfs, ...).
    static bool isPseudoFileSystem(int fd);
    // Both rules for a folder given by path.
    static bool isSystemFolder(const QString& path);
};
