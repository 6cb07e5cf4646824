/*
 * Walks folder trees on a worker thread with raw descriptors, reporting folders entered and hits
 * through the settings' callbacks. The callbacks run either on the worker or queued to a context
 * object, and then the worker waits until each has run. run picks the folders or the drive
 * letters. scanTree keeps an explicit stack of Frames whose subfolders readFolder collects while
 * it tests each entry's name, the files filter and, when asked, the contents. HandOver is shared
 * with the queued handlers so that stopping and ticket counting outlive the thread object.
 */
#include "browsers/FindThread.h"

#include "platform/DriveMap.h"
#include "platform/HiddenFolders.h"

#include <QFile>
#include <QMutex>
#include <QWaitCondition>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folders above this depth keep their descriptor while their subfolders are walked; deeper ones
// are found again through "..", so a tree of any depth needs a bounded number of descriptors.
constexpr int MaxHeldFolders = 48;
// Each getdents64 call fills up to this many bytes of directory records.
constexpr size_t EntryBufferSize = 64 * 1024;

std::string stripTrailingSeparators(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

QString stripLeadingSeparators(QString s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char('/'))
        ++i;
    return s.mid(i);
}

// An empty path stands for the file-system root.
const char* openName(const std::string& path)
{
    return path.empty() ? "/" : path.c_str();
}

TFindEntry::Kind kindOf(unsigned char type)
{
    switch (type) {
    case DT_REG:
        return TFindEntry::Kind::File;
    case DT_DIR:
        return TFindEntry::Kind::Folder;
    case DT_LNK:
        return TFindEntry::Kind::SymLink;
    default:
        return TFindEntry::Kind::Other;
    }
}

} // namespace

// The stop flag and the issued and done ticket counters. It is held through a shared pointer so a
// handler that runs late still has it.
struct TFindThread::HandOver {
    std::atomic<bool> stop{false};
    QMutex mutex;
    QWaitCondition returned;
    quint64 issued = 0;
    quint64 done = 0;
};

// fd is -1 while closed to save descriptors. subfolders is filled once by readFolder, and next
// indexes the one to enter.
struct TFindThread::Frame {
    std::string path; // without trailing separator; empty for the file-system root
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;
    std::vector<std::string> subfolders;
    size_t next = 0;
};

TFindThread::TFindThread(TFindSettings settings, QObject* context, Delivery delivery)
    : m_settings(std::move(settings)), m_context(context), m_delivery(delivery),
      m_handOver(std::make_shared<HandOver>()), m_masks(m_settings.fileMasks)
{
    // Backslashes in the files list become '/', so entries compare with the walk's paths.
    for (QString& f : m_settings.files)
        f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!m_settings.containingText.isEmpty())
        m_contents = std::make_unique<TContentSearch>(m_settings.containingText, m_settings.caseSensitive);
}

TFindThread::~TFindThread()
{
    // Setting stop and waking the waiters releases a deliver that is blocked on the receiving
    // thread, so wait returns.
    requestStop();
    wait();
}

void TFindThread::requestStop()
{
    m_handOver->stop.store(true);
    // Waking under the mutex means a deliver that checked stop just before the store is already
    // waiting and cannot miss the wake.
    QMutexLocker lock(&m_handOver->mutex);
    m_handOver->returned.wakeAll();
}

bool TFindThread::stopRequested() const
{
    return m_handOver->stop.load(std::memory_order_relaxed);
}

void TFindThread::run()
{
    m_entries.resize(EntryBufferSize);
    // Plain folders, when given, replace the drives. Clearing the root prefix makes the files
    // filter's relative path start at the file-system root.
    if (!m_settings.folders.isEmpty()) {
        for (const QString& folder : m_settings.folders) {
            if (stopRequested())
                break;
            m_rootPrefix.clear();
            scanTree(stripTrailingSeparators(QFile::encodeName(folder).toStdString()), std::string());
        }
    } else {
        for (QChar letter : m_settings.drives) {
            if (stopRequested())
                break;
            const QString root = TDriveMap::root(letter);
            const QString prefix = QString(letter) + QLatin1Char(':');
            if (m_settings.directories.isEmpty()) {
                scanStart(prefix, root, QString());
                continue;
            }
            for (QString entry : m_settings.directories) {
                if (stopRequested())
                    break;
                entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
                // An entry without a colon applies to every drive. "X:..." applies only to drive
                // X, and other colons are skipped. Example: drives "CD", "D:\Web" scans "/Web" on
                // D only, while "Web" scans "/Web" on both.
                const qsizetype colon = entry.indexOf(QLatin1Char(':'));
                if (colon < 0) {
                    if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('/')))
                        entry.prepend(QLatin1Char('/'));
                    scanStart(prefix, root, entry);
                } else if (colon == 1 && entry[0].toUpper() == letter) {
                    QString folder = entry.mid(2);
                    if (!folder.isEmpty() && !folder.startsWith(QLatin1Char('/')))
                        folder.prepend(QLatin1Char('/'));
                    scanStart(prefix, root, folder);
                }
            }
        }
    }
    // A stopped search never reports completion.
    if (stopRequested())
        return;
    if (m_settings.onCompleted)
        deliver([this] { m_settings.onCompleted(this); });
    // m_completed is set only if no stop arrived while the completion handler was delivered.
    if (!stopRequested())
        m_completed.store(true);
}

void TFindThread::scanStart(const QString& letterPrefix, const QString& root, QString folder)
{
    if (root.isEmpty()) {
        // A letter with no drive behind it: the folder is entered in name only.
        changeDirectory(letterPrefix + folder);
        return;
    }
    const std::string rootPrefix = stripTrailingSeparators(QFile::encodeName(root).toStdString());
    m_rootPrefix = rootPrefix;
    // Root and folder are joined, then trailing separators stripped: root "/" gives prefix "", and
    // folder "/home" gives "/home", while an empty folder gives "", the file-system root.
    scanTree(stripTrailingSeparators(rootPrefix + QFile::encodeName(folder).toStdString()), rootPrefix);
}

void TFindThread::scanTree(const std::string& start, const std::string& rootPrefix)
{
    m_rootPrefix = rootPrefix;
    // The start folder is reported even when it cannot be opened.
    const int fd = ::open(openName(start), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    changeDirectory(start);
    if (fd < 0)
        return;
    struct stat st;
    if (stopRequested() || ::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    std::vector<Frame> stack;
    std::set<std::pair<dev_t, ino_t>> ancestors;
    // ancestors holds the (device, inode) of every folder on the current path, so a folder reached
    // again below itself is skipped.
    stack.push_back(Frame{start, st.st_dev, st.st_ino, fd, {}, 0});
    ancestors.insert({st.st_dev, st.st_ino});
    m_heldFds = 1;
    // Only a walk that starts at the file-system root skips system root names.
    readFolder(stack.back(), start.empty());

    while (!stack.empty() && !stopRequested()) {
        Frame& top = stack.back();
        // All subfolders done: the frame is popped. A parent whose descriptor was closed is
        // reopened from the child before the child's descriptor is closed.
        if (top.next >= top.subfolders.size()) {
            const int childFd = top.fd;
            ancestors.erase({top.device, top.inode});
            stack.pop_back();
            if (stack.empty()) {
                ::close(childFd);
                --m_heldFds;
                break;
            }
            Frame& parent = stack.back();
            if (parent.fd < 0) {
                parent.fd = reopenParent(childFd, parent);
                ++m_heldFds;
            }
            ::close(childFd);
            --m_heldFds;
            // Without a way back to the parent the rest of this tree is abandoned; the descriptors
            // left on the stack are closed below.
            if (parent.fd < 0)
                break;
            continue;
        }
        const std::string name = std::move(top.subfolders[top.next++]);
        std::string childPath = top.path + '/' + name;
        // O_NOFOLLOW keeps a folder that was replaced by a symlink after it was listed from being
        // entered.
        const int childFd = ::openat(top.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (childFd < 0) {
            // A folder that cannot be opened is still reported as entered.
            changeDirectory(childPath);
            continue;
        }
        struct stat cst;
        const bool loop = ::fstat(childFd, &cst) != 0 || ancestors.count({cst.st_dev, cst.st_ino}) != 0;
        // Folders seen on the path are skipped, and so are those on another device that
        // THiddenFolders::isPseudoFileSystem reports.
        if (loop || (cst.st_dev != top.device && THiddenFolders::isPseudoFileSystem(childFd))) {
            ::close(childFd);
            continue;
        }
        changeDirectory(childPath);
        if (stopRequested()) {
            ::close(childFd);
            break;
        }
        // At the limit the current folder's descriptor is closed. Its subfolder list is already
        // complete, so it is needed again only after the return through "..". At 48 held, the
        // count stays 48.
        if (m_heldFds >= MaxHeldFolders) {
            ::close(top.fd);
            top.fd = -1;
            --m_heldFds;
        }
        ++m_heldFds;
        ancestors.insert({cst.st_dev, cst.st_ino});
        stack.push_back(Frame{std::move(childPath), cst.st_dev, cst.st_ino, childFd, {}, 0});
        readFolder(stack.back(), false);
    }
    // After a stop or an abandoned tree, whatever descriptors remain are closed.
    for (Frame& f : stack)
        if (f.fd >= 0)
            ::close(f.fd);
    m_heldFds = 0;
}

// Tries ".." from the child, then the parent's own path. Each is accepted only if its device and
// inode equal the parent's, and -1 means neither worked.
int TFindThread::reopenParent(int childFd, const Frame& parent)
{
    struct stat st;
    int fd = ::openat(childFd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == parent.device && st.st_ino == parent.inode)
        return fd;
    if (fd >= 0)
        ::close(fd);
    // The tree moved under us; the folder's own path is the only other way back.
    fd = ::open(openName(parent.path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == parent.device && st.st_ino == parent.inode)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

void TFindThread::readFolder(Frame& frame, bool atRoot)
{
    char* buffer = m_entries.data();
    for (;;) {
        if (stopRequested())
            return;
        // Reads directory records in batches until end (0) or an error (negative).
        const ssize_t length = ::getdents64(frame.fd, buffer, m_entries.size());
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            const auto* d = reinterpret_cast<const struct dirent64*>(buffer + at);
            // Advances before any continue, so skipped records do not stall the loop.
            at += d->d_reclen;
            const char* name = d->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            if (stopRequested())
                return;
            unsigned char type = d->d_type;
            // Some file systems report no type; fstatat without following links fills it in.
            if (type == DT_UNKNOWN) {
                struct stat st;
                if (::fstatat(frame.fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                    type = IFTODT(st.st_mode);
            }
            const size_t nameLength = std::strlen(name);
            // Subfolders are recorded before the mask test, so the walk goes on below folders
            // whose names do not match.
            if (type == DT_DIR && !THiddenFolders::isHiddenName(name) &&
                !(atRoot && THiddenFolders::isSystemRootName(name)))
                frame.subfolders.emplace_back(name, nameLength);
            if (!m_masks.matches(name, qsizetype(nameLength)))
                continue;
            if (!m_settings.files.isEmpty() && !passesFilesFilter(frame.path, name))
                continue;
            // Without a text, matching folders are reported too. With a text only non-folders are
            // searched.
            if (!m_contents)
                fileFound(frame.path, name, type, -1);
            else if (type != DT_DIR)
                searchContents(frame.fd, frame.path, name, type);
        }
    }
}

void TFindThread::searchContents(int dirFd, const std::string& folder, const char* name, unsigned char type)
{
    // Only regular files: opening a FIFO, socket or device could block or have side effects.
    if (type != DT_REG && type != DT_LNK && type != DT_UNKNOWN)
        return;
    struct stat st;
    // Files shorter than the text cannot contain it and are skipped unopened.
    if (::fstatat(dirFd, name, &st, 0) != 0 || !S_ISREG(st.st_mode) || st.st_size < m_contents->textLength())
        return;
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    TContentSearch::Result result = TContentSearch::Result::Unreadable;
    // The open descriptor is checked again because the entry may have been replaced between the
    // stat and the open. O_NONBLOCK keeps the open from blocking if it did.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        result = m_contents->search(fd, st.st_size, m_handOver->stop);
    ::close(fd);
    if (result == TContentSearch::Result::Found)
        fileFound(folder, name, DT_REG, st.st_size);
}

// An entry passes on the bare name, the full path without leading '/', or the path relative to the
// root prefix, all without case. With root "/mnt/c", folder "/mnt/c/Web" and "index.html", the
// three are "index.html", "mnt/c/Web/index.html" and "Web/index.html".
bool TFindThread::passesFilesFilter(const std::string& folder, const char* name) const
{
    const QString fileName = QFile::decodeName(name);
    const QString full = stripLeadingSeparators(QFile::decodeName(QByteArray::fromStdString(folder)) +
                                                QLatin1Char('/') + fileName);
    QString relative;
    // A folder equal to the root prefix leaves relative empty, so it becomes just the file name.
    if (folder.size() > m_rootPrefix.size())
        relative = stripLeadingSeparators(
            QFile::decodeName(QByteArray::fromStdString(folder.substr(m_rootPrefix.size()))));
    relative = relative.isEmpty() ? fileName : relative + QLatin1Char('/') + fileName;
    for (const QString& entry : m_settings.files)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0 ||
            entry.compare(full, Qt::CaseInsensitive) == 0 ||
            entry.compare(relative, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Keeps the last folder's decoded text, since consecutive hits usually share a folder. The
// reference stays valid until a different folder is asked for.
const QString& TFindThread::directoryText(const std::string& folder)
{
    if (!m_cachedValid || m_cachedFolder != folder) {
        m_cachedFolder = folder;
        m_cachedFolderText =
            folder.empty() ? QStringLiteral("/") : QFile::decodeName(QByteArray::fromStdString(folder));
        m_cachedValid = true;
    }
    return m_cachedFolderText;
}

void TFindThread::changeDirectory(const std::string& folder)
{
    // The decoding is done only when a handler exists and no stop is pending.
    if (m_settings.onChangeDirectory && !stopRequested())
        changeDirectory(directoryText(folder));
}

void TFindThread::changeDirectory(const QString& folder)
{
    if (!m_settings.onChangeDirectory || stopRequested())
        return;
    if (m_delivery == Delivery::WorkerThread) {
        m_settings.onChangeDirectory(this, folder);
        return;
    }
    deliver([this, folder] { m_settings.onChangeDirectory(this, folder); });
}

void TFindThread::fileFound(const std::string& folder, const char* name, unsigned char type, qint64 size)
{
    if (!m_settings.onFileFound || stopRequested())
        return;
    const QString& directory = directoryText(folder);
    TFindEntry entry;
    entry.name = QFile::decodeName(name);
    // In the root folder (empty path) the path is "/name", not "//name".
    entry.path = folder.empty() ? QLatin1Char('/') + entry.name : directory + QLatin1Char('/') + entry.name;
    entry.kind = kindOf(type);
    entry.knownSize = size;
    if (m_delivery == Delivery::WorkerThread) {
        m_settings.onFileFound(this, directory, entry);
        return;
    }
    deliver([this, directory, entry] { m_settings.onFileFound(this, directory, entry); });
}

void TFindThread::deliver(std::function<void()> call)
{
    if (stopRequested())
        return;
    // With worker delivery or no context, the call runs here on the worker.
    if (m_delivery == Delivery::WorkerThread || !m_context) {
        call();
        return;
    }
    const std::shared_ptr<HandOver> handOver = m_handOver;
    quint64 ticket;
    {
        QMutexLocker lock(&handOver->mutex);
        // Tickets are numbered under the mutex, in delivery order.
        ticket = ++handOver->issued;
    }
    // The handler runs on the receiving thread; it is skipped when a stop came in meanwhile, so
    // nothing is delivered after Stop even if the event was already on its way.
    QMetaObject::invokeMethod(
        m_context.data(),
        [handOver, ticket, call = std::move(call)] {
            // The stop check on the receiving thread drops events that were queued before the
            // stop.
            if (!handOver->stop.load())
                call();
            QMutexLocker lock(&handOver->mutex);
            // qMax keeps done from going back if handlers finish out of order.
            handOver->done = qMax(handOver->done, ticket);
            handOver->returned.wakeAll();
        },
        Qt::QueuedConnection);
    QMutexLocker lock(&handOver->mutex);
    // The worker blocks until this ticket has been handled or a stop arrives, so it never runs
    // ahead of the receiver.
    while (handOver->done < ticket && !handOver->stop.load())
        handOver->returned.wait(&handOver->mutex);
}
