#pragma once

#include <QString>
#include <QStringList>

// The browser programs that "Search for Browsers" looks for, and the names hits are listed by.
// The two searches share the names out; each walks the disk once for all of its names.
class TBrowserPrograms {
public:
    struct Program {
        const char* file;
        const char* name; // for a Windows program, the prefix put before its file version
        bool windows;     // named from its version resource
        int search;       // 1 or 2
    };

    // The masks of the first or second search.
    static QStringList masks(int search);
    // The program whose file name is `fileName` (compared without letter case), or nullptr.
    static const Program* find(const QString& fileName);
};
