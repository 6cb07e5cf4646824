#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// A file in the desktop entry format (desktop entries, mimeapps.list): groups of key=value lines,
// keys with locale suffixes ("Name[de_DE]"), string escapes, ';'-separated lists. It only reads;
// nothing named in it is ever run to learn something about it.
class TDesktopEntry {
public:
    static constexpr const char* MainGroup = "Desktop Entry";

    TDesktopEntry() = default;
    // Lines that are neither comments, group headers nor key=value are ignored, as are keys
    // before the first group and repeated keys or groups (the first one counts).
    static TDesktopEntry parse(QByteArrayView text);
    // An entry without groups when the file cannot be read.
    static TDesktopEntry read(const QString& path);

    bool isEmpty() const { return m_groups.isEmpty(); }
    bool hasGroup(const QString& group) const { return m_groups.contains(group); }
    // The value with the string escapes (\s \n \t \r \\) undone; a null string when absent.
    QString string(const QString& key, const QString& group = QLatin1String(MainGroup)) const;
    // The value for `locale` (lang_COUNTRY.ENCODING@MODIFIER, as in LC_MESSAGES): the key with
    // lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER or lang, in that order, else the plain key.
    QString localeString(const QString& key, const QString& locale,
                         const QString& group = QLatin1String(MainGroup)) const;
    // A ';'-separated value ("\;" stands for a semicolon inside an item); empty items dropped.
    QStringList list(const QString& key, const QString& group = QLatin1String(MainGroup)) const;
    // True only for the value "true".
    bool boolean(const QString& key, const QString& group = QLatin1String(MainGroup)) const;

    // The language of messages from the environment: LC_ALL, LC_MESSAGES or LANG, the first set.
    static QString messagesLocale();

    // What the field codes of an Exec line stand for.
    struct Launch {
        QString url;       // %u %U
        QString localFile; // %f %F; the url when empty
        QString name;      // %c
        QString icon;      // %i gives "--icon" and this, nothing when empty
        QString entryPath; // %k
    };
    // The program and its arguments from an Exec value (string escapes already undone):
    // split at blanks, double quotes removed with the backslash escapes inside them undone, field
    // codes replaced, the deprecated ones dropped, "%%" giving "%". A line without a file or URL
    // code gets the url (else the file) as its last argument when one is given. No value when the
    // line is empty, has an unclosed quote, or uses an unknown field code.
    static std::optional<QStringList> execArguments(const QString& exec, const Launch& launch = {});

private:
    QHash<QString, QHash<QString, QString>> m_groups; // values as written, escapes kept
};
