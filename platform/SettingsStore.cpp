#include "platform/SettingsStore.h"

#include "platform/SettingForms.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>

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

TSettingsStore::TSettingsStore(const QString& fileName)
{
    m_settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    // QSettings rewrites a file it could not fully parse with only what it understood, so the
    // original is kept before anything can be written.
    if (m_settings->status() == QSettings::FormatError && QFile::exists(fileName)) {
        m_corruptCopy = fileName + QStringLiteral(".corrupt");
        QFile::remove(m_corruptCopy);
        if (!QFile::copy(fileName, m_corruptCopy))
            m_corruptCopy.clear();
    }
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
    return m_settings->contains(path(key, name));
}

std::optional<QString> TSettingsStore::readString(const QString& key, const QString& name) const
{
    const QVariant v = m_settings->value(path(key, name));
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
    const QVariant v = m_settings->value(path(key, name));
    if (v.typeId() != QMetaType::QString || !looksLikeInteger(v.toString()))
        return std::nullopt;
    return qint32(v.toString().mid(IntegerPrefix.size()).toUInt(nullptr, 16));
}

std::optional<QByteArray> TSettingsStore::readBinary(const QString& key, const QString& name) const
{
    const QVariant v = m_settings->value(path(key, name));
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
