#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>

// A desktop of its own in a temporary folder: the XDG data and config folders (a user's and a
// system's), a folder of programs first on PATH, and no current desktop name. The environment
// is set for the fixture's life and put back afterwards, so neither the program nor the tests
// see the machine's own browsers.
class TDesktopFixture {
public:
    TDesktopFixture()
    {
        for (const char* name : Variables) {
            if (qEnvironmentVariableIsSet(name))
                m_saved[name] = qgetenv(name);
        }
        for (const char* folder :
             {"home/data/applications", "home/config", "system/data/applications", "system/config", "bin"})
            QDir().mkpath(path(folder));
        qputenv("XDG_DATA_HOME", path("home/data").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", path("system/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path("home/config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", path("system/config").toLocal8Bit());
        qputenv("PATH", (path("bin") + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit());
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("LC_MESSAGES");
        qunsetenv("LANG");
        qputenv("LC_ALL", "C");
    }
    ~TDesktopFixture()
    {
        for (const char* name : Variables) {
            const auto saved = m_saved.find(name);
            if (saved == m_saved.end())
                qunsetenv(name);
            else
                qputenv(name, saved->second);
        }
    }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Writes `text` to `relative` (folders made as needed) and returns the full path.
    QString write(const QString& relative, const QByteArray& text, bool executable = false)
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(full);
        f.write(text);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                             QFileDevice::ExeOther);
        return full;
    }
    // A program in the folder on PATH (or at `relative` when it holds a '/').
    QString program(const QString& relative)
    {
        return write(relative.contains(QLatin1Char('/')) ? relative : QStringLiteral("bin/") + relative,
                     "#!/bin/sh\nexit 0\n", true);
    }
    // A desktop entry under the user's ("home") or the system's ("system") applications folder.
    QString entry(const char* where, const QString& file, const QByteArray& body)
    {
        return write(QStringLiteral("%1/data/applications/%2").arg(QLatin1String(where), file),
                     "[Desktop Entry]\n" + body);
    }
    // A browser entry: Type, Name, Exec and MimeType.
    QString browser(const char* where, const QString& file, const QByteArray& name, const QByteArray& exec,
                    const QByteArray& extra = {})
    {
        return entry(where, file,
                     "Type=Application\nName=" + name + "\nExec=" + exec +
                         "\nMimeType=text/html;x-scheme-handler/http;\n" + extra);
    }

private:
    static constexpr const char* Variables[] = {"XDG_DATA_HOME",   "XDG_DATA_DIRS", "XDG_CONFIG_HOME",
                                                "XDG_CONFIG_DIRS", "PATH",          "XDG_CURRENT_DESKTOP",
                                                "LC_ALL",          "LC_MESSAGES",   "LANG"};
    QTemporaryDir m_dir;
    std::map<std::string, QByteArray> m_saved;
};
