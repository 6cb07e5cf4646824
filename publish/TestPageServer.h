#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

// Serves the test folder to the browser over HTTP on 127.0.0.1, because browsers refuse to let
// a page opened from disk fetch the files beside it (the menu script's sounds). Only the plain
// files directly inside the folder are served, read-only, under a random path prefix, and only
// to requests addressed to 127.0.0.1 itself, so neither another web site in the browser nor a
// guessed address reaches them. It runs on the event loop of the thread it lives on (the files
// are small) and stops when destroyed. Plain sockets keep QtNetwork and the libraries it loads
// out of every start of the program.
class TTestPageServer : public QObject {
    Q_OBJECT
public:
    explicit TTestPageServer(QObject* parent = nullptr);
    ~TTestPageServer() override;

    // Serves `folder` from now on, listening first when not yet listening, and returns the
    // address of `fileName` in it; an empty string, with the reason in `error`, when no port
    // could be opened.
    QString address(const QString& folder, const QString& fileName, QString* error = nullptr);
    bool isListening() const { return m_listener >= 0; }
    quint16 port() const { return m_port; }
    // Stops listening and drops every connection.
    void stop();

private:
    class Connection;

    void acceptConnections();
    void answer(Connection& connection);
    void respond(Connection& connection, int status, const QByteArray& reason, const QByteArray& type = {},
                 const QByteArray& body = {}, bool withBody = true);
    void drop(Connection* connection);
    // The file a request target names, or empty when it names none that is served.
    QString fileFor(QByteArrayView target) const;

    int m_listener = -1;
    quint16 m_port = 0;
    QSocketNotifier* m_accepting = nullptr;
    QHash<int, Connection*> m_connections;
    QString m_folder;
    QByteArray m_prefix; // "/<random>/"
    QByteArray m_host;   // "127.0.0.1:<port>"
};
