/*
 * Decides whether a folder is a system folder. A direct child of the root is checked first by its
 * name alone; otherwise the kernel is asked which file system the opened folder is on.
 */
#include "platform/HiddenFolders.h"

#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

bool THiddenFolders::isSystemRootName(const char* name)
{
    return std::strcmp(name, "proc") == 0 || std::strcmp(name, "sys") == 0 || std::strcmp(name, "dev") == 0 ||
           std::strcmp(name, "run") == 0;
}

bool THiddenFolders::isPseudoFileSystem(int fd)
{
    struct statfs fs;
    if (fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case SECURITYFS_MAGIC:
    case TRACEFS_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case 0x62656570: // configfs
    case 0x9fa2:     // usbdevfs
    case 0x19800202: // mqueue
    case 0x6e736673: // nsfs
        return true;
    default:
        return false;
    }
}

bool THiddenFolders::isSystemFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // Only a path with a single slash, such as "/proc", is tested by name; "/proc/1" and "/" go on
    // to the file-system check.
    if (native.startsWith('/') && native.count('/') == 1 && native.size() > 1 &&
        isSystemRootName(native.constData() + 1))
        return true;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened (missing, not a folder, no permission) counts as not a system
    // folder.
    if (fd < 0)
        return false;
    const bool pseudo = isPseudoFileSystem(fd);
    ::close(fd);
    return pseudo;
}
