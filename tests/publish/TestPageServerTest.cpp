/*
 * Drives a TTestPageServer over raw HTTP/1.1 through exchange. Its temporary folder holds a page,
 * a sound, a script, a file in a subfolder and a link to a file outside the folder. SetUp asks the
 * server for the page's address and keeps the encoded path before the page name as prefix, and
 * every request is built on that prefix. The tests check served headers and bodies; refusals for
 * requests outside the folder or with a wrong host, method, syntax or length; that a later address
 * call moves the same port to another folder; and that stop closes the port until the next address
 * call.
 */
#include "publish/TestPageServer.h"
#include "tests/support/HttpExchange.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class TestPageServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The space in the folder name forces addresses to be percent-encoded, which the checks on
        // address and prefix rely on.
        QDir(dir.path()).mkpath("Applet Temp/sub");
        writeTestFile(folder() + "/Applet Temp.html", "<HTML>page</HTML>\r\n");
        // The sound's bytes include null bytes, so the length is given explicitly and the data is
        // not cut at the first null.
        writeTestFile(folder() + "/click.au", QByteArray(".snd\0\0\0\x18", 8));
        writeTestFile(folder() + "/tazubutton.js", "// script\n");
        writeTestFile(folder() + "/sub/inner.gif", "GIF89a");
        // This file lies in the parent of the served folder. No refused request may return its
        // text, which each refusal case checks on the reply body.
        writeTestFile(dir.filePath("secret.txt"), "secret");
        // The link is inside the served folder but points outside it. The refusal test expects 404
        // for it, so links are not followed out of the folder.
        QFile::link(dir.filePath("secret.txt"), folder() + "/link.txt");
        address = server.address(folder(), "Applet Temp.html");
        const QUrl url(address);
        // The path is taken fully encoded, so the chopped name must also be in encoded form; for
        // example "/<random>/Applet%20Temp.html" leaves "/<random>/".
        prefix = url.path(QUrl::FullyEncoded).toUtf8();
        prefix.chop(QByteArray("Applet%20Temp.html").size());
    }
    QString folder() const { return dir.filePath("Applet Temp"); }
    // The only Host value the tests treat as the server's own: loopback with the listening port.
    QByteArray host() const { return "127.0.0.1:" + QByteArray::number(server.port()); }
    HttpReply get(const QByteArray& target, const QByteArray& method = "GET")
    {
        // The request asks for keep-alive, yet exchange is still expected to return a complete
        // reply with its body.
        return exchange(server.port(), method + ' ' + target + " HTTP/1.1\r\nHost: " + host() +
                                           "\r\nUser-Agent: test\r\nConnection: keep-alive\r\n\r\n");
    }

    QTemporaryDir dir;
    TTestPageServer server;
    QString address;
    QByteArray prefix; // "/<random>/"
};

TEST_F(TestPageServerTest, ServesTheFilesOfItsFolderOnLoopback)
{
    ASSERT_TRUE(server.isListening());
    EXPECT_TRUE(address.startsWith("http://127.0.0.1:" + QString::number(server.port()) + "/"));
    EXPECT_TRUE(address.endsWith("/Applet%20Temp.html"));
    // A prefix long and random enough not to be guessed.
    EXPECT_EQ(prefix.size(), 34);
    // A second server gets a different prefix for the same folder, so the prefix belongs to each
    // server and is not derived from the folder. Its 34 bytes are the two slashes around 32 random
    // characters.
    TTestPageServer other;
    EXPECT_NE(QUrl(other.address(folder(), "x")).path(),
              QUrl(address).path().replace("Applet Temp.html", "x"));

    // The expected types are the page as windows-1252 HTML, the sound as audio/basic and the
    // script as UTF-8 JavaScript. The script is requested with a query string, which must not
    // affect the lookup.
    const struct {
        const char* name;
        QByteArray type;
        QByteArray body;
    } files[] = {
        {"Applet%20Temp.html", "text/html; charset=windows-1252", "<HTML>page</HTML>\r\n"},
        {"click.au", "audio/basic", QByteArray(".snd\0\0\0\x18", 8)},
        {"tazubutton.js?v=2", "text/javascript; charset=utf-8", "// script\n"},
    };
    // Every served file must carry an exact Content-Length and Cache-Control: no-store, so a
    // browser reloads changed files on each visit.
    for (const auto& f : files) {
        const HttpReply r = get(prefix + f.name);
        EXPECT_EQ(r.status, 200) << f.name;
        EXPECT_EQ(r.header("Content-Type"), f.type) << f.name;
        EXPECT_EQ(r.header("Content-Length"), QByteArray::number(f.body.size())) << f.name;
        EXPECT_EQ(r.header("Cache-Control"), "no-store") << f.name;
        EXPECT_EQ(r.body, f.body) << f.name;
    }
    // HEAD reports the same length as GET but returns an empty body.
    const HttpReply head = get(prefix + "click.au", "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("Content-Length"), "8");
    EXPECT_EQ(head.body, "");
}

TEST_F(TestPageServerTest, RefusesWhatIsNotAFileOfItsFolder)
{
    // In these requests P stands for the prefix and H for the accepted host. The cases cover
    // encoded dots, slashes and backslashes, a subfolder, the link, a missing file, an embedded
    // null, foreign or absent hosts, other methods, a malformed request line and an oversized
    // header.
    const struct {
        QByteArray request;
        int status;
    } cases[] = {
        {"GET /Applet%20Temp.html HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET /0123456789abcdef0123456789abcdef/Applet%20Temp.html HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET P../secret.txt HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET P%2e%2e%2fsecret.txt HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET P..%5csecret.txt HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET P.. HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET P HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET Psub HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET Psub/inner.gif HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET Psub%2finner.gif HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET Plink.txt HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET Pmissing.gif HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        {"GET Pclick.au%00.gif HTTP/1.1\r\nHost: H\r\n\r\n", 404},
        // Another site's name, even when it resolves here, and no name at all.
        {"GET Pclick.au HTTP/1.1\r\nHost: evil.example\r\n\r\n", 403},
        {"GET Pclick.au HTTP/1.1\r\nHost: localhost.evil.example:80\r\n\r\n", 403},
        {"GET Pclick.au HTTP/1.1\r\n\r\n", 403},
        {"POST Pclick.au HTTP/1.1\r\nHost: H\r\nContent-Length: 0\r\n\r\n", 405},
        {"DELETE Pclick.au HTTP/1.1\r\nHost: H\r\n\r\n", 405},
        {"GET Pclick.au\r\nHost: H\r\n\r\n", 400},
        {"nonsense\r\n\r\n", 400},
        {"GET P" + QByteArray(20000, 'a') + " HTTP/1.1\r\n", 431},
    };
    for (const auto& c : cases) {
        QByteArray request = c.request;
        // The replacements run in order: "GET P" first, then " P" for the POST and DELETE lines,
        // then the Host line. Hosts other than "H" lack "Host: H\r" and pass through unchanged, so
        // they reach the server as written.
        request.replace("GET P", "GET " + prefix)
            .replace(" P", ' ' + prefix)
            .replace("Host: H\r", "Host: " + host() + '\r');
        const HttpReply r = exchange(server.port(), request);
        EXPECT_EQ(r.status, c.status) << c.request.left(80).toStdString();
        // Only the first 80 bytes of the request are printed, which keeps the 20000-byte case
        // readable.
        EXPECT_FALSE(r.body.contains("secret")) << c.request.left(80).toStdString();
    }
    // Still serving afterwards.
    EXPECT_EQ(get(prefix + "click.au").status, 200);
}

TEST_F(TestPageServerTest, FollowsTheFolderAndStopsWhenAsked)
{
    const quint16 port = server.port();
    QDir(dir.path()).mkpath("elsewhere");
    writeTestFile(dir.filePath("elsewhere/other.html"), "other");
    // Pointing the running server at another folder keeps both the port and the prefix. Only the
    // files it serves change, so the old folder's sound now gives 404.
    const QString second = server.address(dir.filePath("elsewhere"), "other.html");
    EXPECT_EQ(server.port(), port);
    EXPECT_EQ(QUrl(second).path(QUrl::FullyEncoded).toUtf8(), prefix + "other.html");
    EXPECT_EQ(get(prefix + "other.html").body, "other");
    EXPECT_EQ(get(prefix + "click.au").status, 404);

    server.stop();
    EXPECT_FALSE(server.isListening());
    // A failed connection shows that stop closed the listening port.
    EXPECT_FALSE(exchange(port, "GET / HTTP/1.1\r\n\r\n").connected);
    // A later test listens again.
    EXPECT_FALSE(server.address(folder(), "Applet Temp.html").isEmpty());
    EXPECT_EQ(get(prefix + "click.au").status, 200);
}

} // namespace
