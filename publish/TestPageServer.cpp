/*
 * Serves the files of one folder over HTTP on the loopback address so a browser can open the test
 * page. address opens a listening socket on the first call, on a port the system picks, and
 * returns a URL under a random path prefix. acceptConnections wraps each accepted socket in a
 * Connection driven by socket notifiers. A Connection reads until the request head is complete;
 * answer then checks it and respond queues a single answer. After that the write side is shut and
 * further input is drained until the browser closes. drop ends a connection: it removes it from
 * m_connections, closes the descriptor and deletes it later.
 */
#include "publish/TestPageServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A head that grows past this without its blank line is answered with 431.
constexpr qsizetype MaxRequestHead = 16 * 1024;
// The timer starts once, when the connection is made, and is never restarted. Every connection
// therefore ends at most this long after it was accepted, whatever its state.
constexpr int IdleMilliseconds = 30000;
// Sets both the listen backlog and the limit on open connections. Connections beyond the limit are
// closed at once.
constexpr int MaxConnections = 64;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray contentType(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    // The test page is written in Windows-1252 unless it starts with a UTF-8 byte-order mark,
    // which browsers honour before this.
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html; charset=windows-1252";
    if (suffix == QLatin1String("js"))
        return "text/javascript; charset=utf-8";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("au") || suffix == QLatin1String("snd"))
        return "audio/basic";
    if (suffix == QLatin1String("wav"))
        return "audio/wav";
    if (suffix == QLatin1String("class"))
        return "application/java-vm";
    return "application/octet-stream";
}

QByteArray headerValue(QByteArrayView head, QByteArrayView name)
{
    qsizetype at = head.indexOf("\r\n");
    while (at >= 0 && at + 2 < head.size()) {
        const qsizetype start = at + 2;
        qsizetype end = head.indexOf("\r\n", start);
        if (end < 0)
            end = head.size();
        const QByteArrayView line = head.sliced(start, end - start);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed().toByteArray();
        at = end;
    }
    return {};
}

} // namespace

// One browser connection: the request read in, the answer written out, then what the browser
// still sends read and dropped until it closes, so that closing never cuts the answer short.
class TTestPageServer::Connection : public QObject {
public:
    enum class State { Reading, Writing, Draining };

    Connection(int fd, TTestPageServer& server)
        : QObject(&server), fd(fd), reading(fd, QSocketNotifier::Read, this),
          writing(fd, QSocketNotifier::Write, this)
    {
        // Writing is enabled only once an answer has been queued.
        writing.setEnabled(false);
        idle.setSingleShot(true);
        idle.start(IdleMilliseconds);
        connect(&idle, &QTimer::timeout, this, [this, &server] { server.drop(this); });
        connect(&reading, &QSocketNotifier::activated, this, [this, &server] { readable(server); });
        connect(&writing, &QSocketNotifier::activated, this, [this, &server] { writable(server); });
    }

    void readable(TTestPageServer& server)
    {
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                // After the request, input is still read but dropped, so the socket buffer empties
                // and the browser's close is seen.
                if (state != State::Reading)
                    continue;
                in.append(buffer, n);
                // Stops reading so that answer sees the oversized head and responds 431.
                if (in.size() > MaxRequestHead)
                    break;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            // The browser closed its side, or the connection failed.
            server.drop(this);
            return;
        }
        // answer runs after every batch of input. It returns without responding until the blank
        // line ending the head has arrived.
        if (state == State::Reading)
            server.answer(*this);
    }

    void send(const QByteArray& bytes)
    {
        // One answer per connection: reading stops, so no second request is taken.
        out = bytes;
        state = State::Writing;
        reading.setEnabled(false);
        writing.setEnabled(true);
    }

    void writable(TTestPageServer& server)
    {
        while (written < out.size()) {
            // MSG_NOSIGNAL keeps a peer that has closed from raising SIGPIPE; the failure comes
            // back as an error and leads to drop instead.
            const ssize_t n =
                ::send(fd, out.constData() + written, size_t(out.size() - written), MSG_NOSIGNAL);
            if (n > 0) {
                written += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // The rest is sent when the notifier reports the socket writable again.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            server.drop(this);
            return;
        }
        ::shutdown(fd, SHUT_WR);
        // Only the write side is shut. The browser sees the end of the answer, and reading goes on
        // until its close leads to drop.
        state = State::Draining;
        writing.setEnabled(false);
        reading.setEnabled(true);
    }

    void close()
    {
        reading.setEnabled(false);
        writing.setEnabled(false);
        idle.stop();
        ::close(fd);
    }

    const int fd;
    State state = State::Reading;
    QByteArray in;
    QByteArray out;
    qsizetype written = 0;

private:
    QSocketNotifier reading;
    QSocketNotifier writing;
    QTimer idle;
};

TTestPageServer::TTestPageServer(QObject* parent) : QObject(parent)
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    // 16 random bytes make 32 hex digits between slashes. A request outside this prefix is never
    // served.
    m_prefix = '/' + QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex() + '/';
}

TTestPageServer::~TTestPageServer()
{
    stop();
}

QString TTestPageServer::address(const QString& folder, const QString& fileName, QString* error)
{
    if (!isListening()) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // sin_port stays 0, so bind picks a free port, and getsockname then reads it back.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, MaxConnections) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (error)
                *error = systemError();
            if (fd >= 0)
                ::close(fd);
            return {};
        }
        m_listener = fd;
        m_port = ntohs(address.sin_port);
        // Browsers send this exact text as Host for the returned URL; answer compares it byte for
        // byte.
        m_host = "127.0.0.1:" + QByteArray::number(m_port);
        m_accepting = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(m_accepting, &QSocketNotifier::activated, this, &TTestPageServer::acceptConnections);
    }
    // Each call points the server at a new folder while reusing the listener and its port.
    m_folder = QDir(folder).absolutePath();
    // A fileName of "my page.html" is sent as "my%20page.html", and a '/' would be encoded too.
    return QStringLiteral("http://") + QString::fromLatin1(m_host + m_prefix) +
           QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

void TTestPageServer::stop()
{
    // values() returns a copy, which matters because drop removes entries from m_connections
    // during the loop.
    for (Connection* c : m_connections.values())
        drop(c);
    if (m_listener < 0)
        return;
    delete m_accepting;
    m_accepting = nullptr;
    ::close(m_listener);
    m_listener = -1;
    m_port = 0;
}

void TTestPageServer::acceptConnections()
{
    for (;;) {
        // Accepts until accept4 fails, typically because the queue is empty. Accepted sockets are
        // non-blocking like the listener.
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (m_connections.size() >= MaxConnections) {
            ::close(fd);
            continue;
        }
        auto* connection = new Connection(fd, *this);
        m_connections.insert(fd, connection);
        // Data may already be waiting, so it is read now instead of waiting for the notifier.
        connection->readable(*this);
    }
}

void TTestPageServer::drop(Connection* connection)
{
    // A second drop of the same connection does nothing, for example one from the idle timer after
    // an error already dropped it.
    if (!m_connections.remove(connection->fd))
        return;
    connection->close();
    // It may be inside one of its own handlers now.
    connection->deleteLater();
}

void TTestPageServer::answer(Connection& connection)
{
    QByteArray& head = connection.in;
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > MaxRequestHead)
            respond(connection, 431, "Request Header Fields Too Large");
        return;
    }
    // Anything after the head, such as a body, is discarded.
    head.truncate(end);
    const qsizetype lineEnd = head.indexOf("\r\n");
    const QList<QByteArray> requestLine = head.left(lineEnd < 0 ? head.size() : lineEnd).split(' ');
    // Requires exactly three parts split on single spaces. "GET /x HTTP/1.1" passes; "GET  /x
    // HTTP/1.1", with two spaces, splits into four and is refused.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        respond(connection, 400, "Bad Request");
        return;
    }
    // A web site whose name is made to resolve to 127.0.0.1 still sends its own name.
    if (headerValue(head, "Host") != m_host) {
        respond(connection, 403, "Forbidden");
        return;
    }
    const QByteArray& method = requestLine[0];
    if (method != "GET" && method != "HEAD") {
        respond(connection, 405, "Method Not Allowed");
        return;
    }
    const QString path = fileFor(requestLine[1]);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        // A HEAD request gets the same status and headers without the body.
        respond(connection, 404, "Not Found", "text/plain", "not found\n", method == "GET");
        return;
    }
    respond(connection, 200, "OK", contentType(path), file.readAll(), method == "GET");
}

void TTestPageServer::respond(Connection& connection, int status, const QByteArray& reason,
                              const QByteArray& type, const QByteArray& body, bool withBody)
{
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    if (!type.isEmpty())
        answer += "Content-Type: " + type + "\r\n";
    // For HEAD this is still the body's length, since the headers describe the GET answer.
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The designer rewrites these files for every test: a browser must not keep old copies.
    answer += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n";
    if (withBody)
        answer += body;
    connection.in.clear();
    connection.send(answer);
    // Tries to send at once; whatever the socket does not take waits for the write notifier.
    connection.writable(*this);
}

QString TTestPageServer::fileFor(QByteArrayView target) const
{
    // Cuts off the query, or the fragment when there is no query, before matching.
    qsizetype end = target.indexOf('?');
    if (end < 0)
        end = target.indexOf('#');
    if (end >= 0)
        target = target.first(end);
    // m_folder stays empty until address has named a folder.
    if (m_folder.isEmpty() || !target.startsWith(m_prefix))
        return {};
    const QString name =
        QString::fromUtf8(QByteArray::fromPercentEncoding(target.sliced(m_prefix.size()).toByteArray()));
    // Only a single file name directly in the folder is served; for example "a%2Fb" decodes to
    // "a/b" and is refused.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return {};
    const QString path = m_folder + QLatin1Char('/') + name;
    const QFileInfo info(path);
    // Working copies are real files; a link could lead out of the folder.
    if (!info.isFile() || info.isSymLink())
        return {};
    return path;
}
