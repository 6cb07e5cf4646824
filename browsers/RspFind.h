#pragma once

#include "browsers/FindThread.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <memory>

// A file search over whole drives or chosen folders on them: files whose names match a mask,
// optionally only those holding a text, reported through events. Each search runs on its own
// worker (TFindThread); by default every event is handed to the thread this object lives on.
class TRspFind : public QObject {
    Q_OBJECT
public:
    explicit TRspFind(QObject* parent = nullptr);
    // Stops a running search and waits for its worker to end.
    ~TRspFind() override;

    // The first mask; setting it replaces all masks by this one.
    QString FileMask() const { return m_fileMasks.value(0); }
    void setFileMask(const QString& mask) { m_fileMasks = QStringList{mask}; }
    // A search may look for several masks at once and still walks the disk once.
    QStringList FileMasks() const { return m_fileMasks; }
    void setFileMasks(const QStringList& masks) { m_fileMasks = masks; }
    // Only the letters A to Z are kept, upper-cased ("c;d:" becomes "CD").
    QString Drives() const { return m_drives; }
    void setDrives(const QString& drives);
    // Sorted without letter case, no exact duplicates, no empty entries.
    QStringList Directories() const { return m_directories; }
    void setDirectories(const QStringList& directories);
    void addDirectory(const QString& directory);
    QStringList Files() const { return m_files; }
    void setFiles(const QStringList& files) { m_files = files; }
    QString ContainingText() const { return m_containingText; }
    void setContainingText(const QString& text) { m_containingText = text; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool on) { m_caseSensitive = on; }
    QThread::Priority ThreadPriority() const { return m_priority; }
    void setThreadPriority(QThread::Priority priority) { m_priority = priority; }

    void setOnFileFound(TFileFoundEvent handler) { m_onFileFound = std::move(handler); }
    void setOnChangeDirectory(TChangeDirectoryEvent handler) { m_onChangeDirectory = std::move(handler); }
    void setOnCompleted(TCompletedEvent handler) { m_onCompleted = std::move(handler); }

    // Plain folders to search, in the order given, instead of drives (the command line's FOLDERs).
    QStringList Folders() const { return m_folders; }
    void setFolders(const QStringList& folders) { m_folders = folders; }
    // Where events run; WorkerThread suits callers without an event loop.
    void setDelivery(TFindThread::Delivery delivery) { m_delivery = delivery; }

    // Starts a search with the current properties; a running one is stopped and freed first.
    void Start();
    // Asks the running search to end and returns at once; it delivers no further event.
    void Stop();
    // The letters of the fixed drives, A to Z ("CD").
    static QString FixedDrives();

    bool isSearching() const { return m_worker && m_worker->isRunning(); }
    // Waits for the current worker to end (handing over its events meanwhile); true when it
    // ran to its end without a stop.
    bool waitForFinished(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    TFindThread* worker() const { return m_worker.get(); }

private:
    QStringList m_fileMasks{QStringLiteral("*.exe")};
    QString m_drives = QStringLiteral("C");
    QStringList m_directories;
    QStringList m_files;
    QStringList m_folders;
    QString m_containingText;
    bool m_caseSensitive = false;
    QThread::Priority m_priority = QThread::NormalPriority;
    TFileFoundEvent m_onFileFound;
    TChangeDirectoryEvent m_onChangeDirectory;
    TCompletedEvent m_onCompleted;
    TFindThread::Delivery m_delivery = TFindThread::Delivery::UiThread;
    std::unique_ptr<TFindThread> m_worker;
};
