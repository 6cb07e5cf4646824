#include "platform/SettingsStore.h"

#include "platform/SettingForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtEndian>
#include <cstdio>

namespace {

// An INI file has no value types: integers are written as "dword:XXXXXXXX", as registry exports
// do, and a string that would read as such a value, or starts with the escape itself, is
// written behind "sz:".
const QString IntegerPrefix = QStringLiteral("dword:");
const QString StringEscape = QStringLiteral("sz:");

bool looksLikeInteger(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^dword:[0-9a-f]{8}$"));
    return re.match(text).hasMatch();
}

QByteArray le32(qint32 v)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(quint32(v), bytes.data());
    return bytes;
}

} // namespace

QString TSettingsStore::defaultFileName()
{
    const QString named = qEnvironmentVariable("QUELLMARK_SETTINGS");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quellmark/quellmark.ini");
}

QString TSettingsStore::keyPath(const QString& window, const QString& subkey)
{
    QString key = QStringLiteral("Software/%1/%2/%3/%4")
                      .arg(QLatin1String(CompanyName), QLatin1String(SoftwareName),
                           QLatin1String(SoftwareVersion), window);
    if (!subkey.isEmpty())
        key += u'/' + subkey;
    return key;
}

namespace {

bool isStoredBinaryForm(const QByteArray& data)
{
    if (decodeStringList(data))
        return true;
    for (const quint32 code : {StringTypeCode, IntegerTypeCode, StringListTypeCode})
        if (unscrambleValue(code, data))
            return true;
    return false;
}

// Whether the file reads as the store wrote it. QSettings accepts much that it only partly
// understands (random bytes, a file cut short in a value) and would write back what it made of
// it, so its own verdict is not enough.
bool wellFormed(const QString& fileName, const QSettings& parsed)
{
    if (parsed.status() == QSettings::FormatError)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return true; // nothing read, nothing lost
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return true;
    // Every file the store writes ends with a line end; one that does not was cut short.
    if (!bytes.endsWith('\n') || bytes.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                return false;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            return false;
        // "@" starts a typed value such as "@ByteArray(...)"; a text starting with "@" is written
        // "@@".
        const QStringView value = line.sliced(equals + 1).trimmed();
        if (value.startsWith(u'@') && !value.startsWith(QLatin1String("@@")) && !value.endsWith(u')'))
            return false;
    }
    for (const QString& key : parsed.allKeys()) {
        const QVariant value = parsed.value(key);
        if (value.typeId() == QMetaType::QByteArray && !isStoredBinaryForm(value.toByteArray()))
            return false;
    }
    return true;
}

// "<file>.corrupt", or "<file>.corrupt.<n>" with the first number not yet taken.
QString freeCopyName(const QString& fileName)
{
    QString name = fileName + QStringLiteral(".corrupt");
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = fileName + QStringLiteral(".corrupt.%1").arg(n);
    return name;
}

// Said once per file and run, however many stores open it.
void reportDamage(const QString& fileName, const QString& copy)
{
    static QSet<QString> reported;
    if (reported.contains(fileName))
        return;
    reported.insert(fileName);
    std::fprintf(stderr,
                 "quellmark: the settings file %s could not be read; starting with default settings "
                 "(the file is kept as %s)\n",
                 qPrintable(QDir::toNativeSeparators(fileName)), qPrintable(QDir::toNativeSeparators(copy)));
}

} // namespace

TSettingsStore::TSettingsStore(const QString& fileName)
{
    m_settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    if (QFile::exists(fileName) && !wellFormed(fileName, *m_settings)) {
        m_damaged = true;
        m_corruptCopy = freeCopyName(fileName);
        reportDamage(fileName, m_corruptCopy);
    }
}

bool TSettingsStore::keepDamagedFile()
{
    if (!m_damaged)
        return true;
    const QString fileName = m_settings->fileName();
    // Another store of this run may have replaced the file meanwhile.
    QSettings current(fileName, QSettings::IniFormat);
    if (wellFormed(fileName, current)) {
        m_damaged = false;
        m_settings->sync();
        return true;
    }
    m_corruptCopy = freeCopyName(fileName);
    if (!QFile::copy(fileName, m_corruptCopy))
        return false; // the file stays as it is; the values of this run are lost
    m_damaged = false;
    // A fresh start: nothing of the damaged file is written back.
    m_settings->clear();
    return true;
}

TSettingsStore::~TSettingsStore()
{
    sync();
}

QString TSettingsStore::fileName() const
{
    return m_settings->fileName();
}

QString TSettingsStore::path(const QString& key, const QString& name) const
{
    // An empty value name is the key's default value.
    return key + u'/' + (name.isEmpty() ? QStringLiteral("(Default)") : name);
}

bool TSettingsStore::contains(const QString& key, const QString& name) const
{
    return !m_damaged && m_settings->contains(path(key, name));
}

QVariant TSettingsStore::stored(const QString& key, const QString& name) const
{
    return m_damaged ? QVariant() : m_settings->value(path(key, name));
}

std::optional<QString> TSettingsStore::readString(const QString& key, const QString& name) const
{
    const QVariant v = stored(key, name);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = v.toString();
    if (text.startsWith(StringEscape))
        return text.mid(StringEscape.size());
    if (looksLikeInteger(text))
        return std::nullopt;
    return text;
}

std::optional<qint32> TSettingsStore::readInteger(const QString& key, const QString& name) const
{
    const QVariant v = stored(key, name);
    if (v.typeId() != QMetaType::QString || !looksLikeInteger(v.toString()))
        return std::nullopt;
    return qint32(v.toString().mid(IntegerPrefix.size()).toUInt(nullptr, 16));
}

std::optional<QByteArray> TSettingsStore::readBinary(const QString& key, const QString& name) const
{
    const QVariant v = stored(key, name);
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

std::optional<QStringList> TSettingsStore::readStringList(const QString& key, const QString& name) const
{
    const auto data = readBinary(key, name);
    return data ? decodeStringList(*data) : std::nullopt;
}

std::optional<QString> TSettingsStore::readEncryptedString(const QString& key, const QString& name) const
{
    const auto data = readBinary(key, name);
    const auto payload = data ? unscrambleValue(StringTypeCode, *data) : std::nullopt;
    if (!payload)
        return std::nullopt;
    return QString::fromUtf8(*payload);
}

std::optional<qint32> TSettingsStore::readEncryptedInteger(const QString& key, const QString& name) const
{
    const auto data = readBinary(key, name);
    const auto payload = data ? unscrambleValue(IntegerTypeCode, *data) : std::nullopt;
    if (!payload || payload->size() != 4)
        return std::nullopt;
    return qint32(qFromLittleEndian<quint32>(payload->constData()));
}

std::optional<QStringList> TSettingsStore::readEncryptedStringList(const QString& key,
                                                                   const QString& name) const
{
    const auto data = readBinary(key, name);
    const auto payload = data ? unscrambleValue(StringListTypeCode, *data) : std::nullopt;
    return payload ? decodeStringList(*payload) : std::nullopt;
}

void TSettingsStore::writeString(const QString& key, const QString& name, const QString& value)
{
    const bool escape = value.startsWith(StringEscape) || looksLikeInteger(value);
    put(path(key, name), escape ? StringEscape + value : value);
}

void TSettingsStore::writeInteger(const QString& key, const QString& name, qint32 value)
{
    put(path(key, name), IntegerPrefix + QStringLiteral("%1").arg(quint32(value), 8, 16, QLatin1Char('0')));
}

void TSettingsStore::writeBinary(const QString& key, const QString& name, const QByteArray& value)
{
    put(path(key, name), value);
}

void TSettingsStore::put(const QString& path, const QVariant& value)
{
    // The damaged file is copied aside before the first write replaces it.
    if (!keepDamagedFile())
        return;
    // Writing what is already stored would rewrite the file (and wait for the disk) on every
    // exit for nothing.
    if (m_settings->contains(path) && m_settings->value(path) == value)
        return;
    m_settings->setValue(path, value);
}

void TSettingsStore::writeStringList(const QString& key, const QString& name, const QStringList& value)
{
    writeBinary(key, name, encodeStringList(value));
}

void TSettingsStore::writeEncryptedString(const QString& key, const QString& name, const QString& value)
{
    writeBinary(key, name, scrambleValue(StringTypeCode, value.toUtf8()));
}

void TSettingsStore::writeEncryptedInteger(const QString& key, const QString& name, qint32 value)
{
    writeBinary(key, name, scrambleValue(IntegerTypeCode, le32(value)));
}

void TSettingsStore::writeEncryptedStringList(const QString& key, const QString& name,
                                              const QStringList& value)
{
    writeBinary(key, name, scrambleValue(StringListTypeCode, encodeStringList(value)));
}

bool TSettingsStore::sync()
{
    m_settings->sync();
    return m_settings->status() != QSettings::AccessError;
}
