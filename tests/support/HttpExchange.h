#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// HTTP exchanges with a server on 127.0.0.1 that runs on the test's own thread.
struct HttpReply {
    bool connected = false;
    int status = 0;
    QByteArray head; // status line and headers
    QByteArray body;

    QByteArray header(const QByteArray& name) const
    {
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        return {};
    }
};

// Sends `request` to 127.0.0.1:port from another thread, as a browser would, and reads the reply
// to its end; meanwhile this thread runs the server.
inline HttpReply exchange(quint16 port, const QByteArray& request)
{
    auto pending = std::async(std::launch::async, [port, request] {
        HttpReply reply;
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval timeout{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return reply;
        }
        reply.connected = true;
        ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        QByteArray all;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            all.append(buffer, n);
        ::close(fd);
        const qsizetype end = all.indexOf("\r\n\r\n");
        reply.head = all.left(end);
        reply.body = end < 0 ? QByteArray() : all.mid(end + 4);
        const QList<QByteArray> statusLine = reply.head.left(reply.head.indexOf("\r\n")).split(' ');
        reply.status = statusLine.value(1).toInt();
        return reply;
    });
    const QDeadlineTimer deadline(20000);
    while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
           !deadline.hasExpired())
        QCoreApplication::processEvents();
    return pending.get();
}

// GET `target` with the Host header a browser sends for 127.0.0.1:port.
inline HttpReply httpGet(quint16 port, const QByteArray& target)
{
    return exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                              "\r\n\r\n");
}
