#pragma once

#include "browsers/ContentSearch.h"
#include "browsers/FileMaskSet.h"
#include "browsers/FindSettings.h"

#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The worker of one search. It works from its own copy of the settings, walks folders depth
// first (a folder's own entries before its subfolders) and delivers its events either on the
// user-interface thread, waiting until each handler has returned, or directly on itself (for
// callers without an event loop, such as the command line). A stop is a flag polled between
// folders, between entries, between reads of a file and before every event; after it no event
// is delivered.
class TFindThread : public QThread {
    Q_OBJECT
public:
    enum class Delivery { UiThread, WorkerThread };

    // `context` lives on the thread that receives the events (UiThread delivery only).
    TFindThread(TFindSettings settings, QObject* context, Delivery delivery);
    // Requests a stop and waits for the worker to end.
    ~TFindThread() override;

    void requestStop();
    bool stopRequested() const;
    // True once the search has run to its end without a stop.
    bool completed() const { return m_completed.load(); }

protected:
    void run() override;

private:
    struct Frame;
    struct HandOver;

    void scanStart(const QString& letterPrefix, const QString& root, QString folder);
    void scanTree(const std::string& start, const std::string& rootPrefix);
    void readFolder(Frame& frame, bool atRoot);
    int reopenParent(int childFd, const Frame& parent);
    void searchContents(int dirFd, const std::string& folder, const char* name, unsigned char type);
    bool passesFilesFilter(const std::string& folder, const char* name) const;

    const QString& directoryText(const std::string& folder);
    void changeDirectory(const std::string& folder);
    void changeDirectory(const QString& folder);
    void fileFound(const std::string& folder, const char* name, unsigned char type, qint64 size);
    void deliver(std::function<void()> call);

    TFindSettings m_settings;
    QPointer<QObject> m_context;
    Delivery m_delivery;
    std::shared_ptr<HandOver> m_handOver;
    std::atomic<bool> m_completed{false};

    TFileMaskSet m_masks;
    std::unique_ptr<TContentSearch> m_contents;
    std::string m_rootPrefix;
    std::string m_cachedFolder;
    QString m_cachedFolderText;
    bool m_cachedValid = false;
    std::vector<char> m_entries;
    int m_heldFds = 0;
};
