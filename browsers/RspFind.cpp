/*
 * Holds the search properties and turns them into a TFindSettings copy for each new worker, which
 * the worker then reads alone. Start, Stop and the destructor only stop, free and replace that one
 * worker. waitForFinished keeps this object's thread running events while it waits, because
 * UiThread delivery blocks the worker until each handler has run there.
 */
#include "browsers/RspFind.h"

#include "platform/DriveMap.h"

#include <QCoreApplication>
#include <algorithm>

TRspFind::TRspFind(QObject* parent) : QObject(parent) {}

TRspFind::~TRspFind()
{
    // Only the stop is requested here; freeing m_worker afterwards runs the worker's destructor,
    // which waits for it to end.
    if (m_worker)
        m_worker->requestStop();
}

void TRspFind::setDrives(const QString& drives)
{
    m_drives.clear();
    for (QChar c : drives.toUpper())
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            m_drives += c;
}

void TRspFind::setDirectories(const QStringList& directories)
{
    m_directories.clear();
    for (const QString& d : directories)
        addDirectory(d);
}

void TRspFind::addDirectory(const QString& directory)
{
    if (directory.isEmpty() || m_directories.contains(directory))
        return;
    // upper_bound places a name after every entry equal to it without letter case, so the list
    // stays sorted that way. contains above compares with case, so "C:\a" and "c:\A" are both
    // kept.
    const auto at = std::upper_bound(
        m_directories.begin(), m_directories.end(), directory,
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_directories.insert(at, directory);
}

void TRspFind::Start()
{
    // Freeing the old worker waits for it; a stopped worker no longer waits for this thread.
    if (m_worker)
        m_worker->requestStop();
    m_worker.reset();

    TFindSettings settings;
    settings.fileMasks = m_fileMasks;
    settings.drives = m_drives;
    settings.directories = m_directories;
    settings.folders = m_folders;
    // Leading separators are stripped, so "\\sub\\x.txt" becomes "sub\\x.txt". A name made only of
    // separators is dropped.
    for (const QString& f : m_files) {
        qsizetype i = 0;
        while (i < f.size() && (f[i] == QLatin1Char('\\') || f[i] == QLatin1Char('/')))
            ++i;
        if (i < f.size())
            settings.files.append(f.mid(i));
    }
    settings.containingText = m_containingText.toUtf8();
    settings.caseSensitive = m_caseSensitive;
    settings.onFileFound = m_onFileFound;
    settings.onChangeDirectory = m_onChangeDirectory;
    settings.onCompleted = m_onCompleted;
    // This object is the context, so UiThread events go to the thread it lives on.
    m_worker = std::make_unique<TFindThread>(std::move(settings), this, m_delivery);
    m_worker->start(m_priority);
}

void TRspFind::Stop()
{
    if (m_worker)
        m_worker->requestStop();
}

QString TRspFind::FixedDrives()
{
    return TDriveMap::fixedDrives();
}

bool TRspFind::waitForFinished(QDeadlineTimer deadline)
{
    if (!m_worker)
        return false;
    // When the worker delivers events on itself, or the caller is not this object's thread,
    // nothing waits on the caller's events, so a plain wait is enough.
    if (m_delivery == TFindThread::Delivery::WorkerThread || QThread::currentThread() != thread()) {
        m_worker->wait(deadline);
    } else {
        // The worker waits for this thread to run its handlers.
        while (!m_worker->wait(2) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // False when the deadline passed with the worker still running, or when it ended through a
    // stop.
    return m_worker && !m_worker->isRunning() && m_worker->completed();
}
