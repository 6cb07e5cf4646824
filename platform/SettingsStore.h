#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QSettings;

// The program's settings store: one INI file whose groups keep the registry key paths
// (Software/Kelvara/Quellmark/4/<window>[/<control>]) and value names of the desktop version.
//
// Every value keeps its form: a string, a 32-bit integer, binary data (string lists in the
// type-7 form) or a scrambled value. Reading a value of another form, or one that cannot be
// decoded, gives nothing. Writes that the file system refuses are lost without a message.
//
// A file that does not read as the store writes it (a broken line, bytes that are not text, a
// file cut short, binary data of no stored form) is damaged: the store reads nothing from it,
// says so once per run on standard error, and copies it to "<file>.corrupt" (numbered when
// that exists) before the first write replaces it.
class TSettingsStore {
public:
    static constexpr const char* CompanyName = "Kelvara";
    static constexpr const char* SoftwareName = "Quellmark";
    static constexpr const char* SoftwareVersion = "4";

    // QUELLMARK_SETTINGS when set, otherwise quellmark.ini in the user's config folder.
    static QString defaultFileName();
    // "Software/Kelvara/Quellmark/4/<window>", with "/<subkey>" when one is given.
    static QString keyPath(const QString& window, const QString& subkey = QString());

    explicit TSettingsStore(const QString& fileName = defaultFileName());
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    QString fileName() const;
    // When the file is damaged, where it is kept ("<file>.corrupt" or "<file>.corrupt.<n>"),
    // copied there before the first write; empty otherwise.
    QString corruptCopy() const { return m_corruptCopy; }

    bool contains(const QString& key, const QString& name) const;

    std::optional<QString> readString(const QString& key, const QString& name) const;
    std::optional<qint32> readInteger(const QString& key, const QString& name) const;
    std::optional<QStringList> readStringList(const QString& key, const QString& name) const;
    std::optional<QString> readEncryptedString(const QString& key, const QString& name) const;
    std::optional<qint32> readEncryptedInteger(const QString& key, const QString& name) const;
    std::optional<QStringList> readEncryptedStringList(const QString& key, const QString& name) const;

    void writeString(const QString& key, const QString& name, const QString& value);
    void writeInteger(const QString& key, const QString& name, qint32 value);
    void writeStringList(const QString& key, const QString& name, const QStringList& value);
    void writeEncryptedString(const QString& key, const QString& name, const QString& value);
    void writeEncryptedInteger(const QString& key, const QString& name, qint32 value);
    void writeEncryptedStringList(const QString& key, const QString& name, const QStringList& value);

    // Writes pending values to the file; false when the file could not be written.
    bool sync();

private:
    QString path(const QString& key, const QString& name) const;
    QVariant stored(const QString& key, const QString& name) const;
    // Copies a damaged file aside and starts afresh; false when it could not be kept, and then
    // nothing may be written.
    bool keepDamagedFile();
    std::optional<QByteArray> readBinary(const QString& key, const QString& name) const;
    void writeBinary(const QString& key, const QString& name, const QByteArray& value);
    void put(const QString& path, const QVariant& value);

    std::unique_ptr<QSettings> m_settings;
    bool m_damaged = false;
    QString m_corruptCopy;
};
