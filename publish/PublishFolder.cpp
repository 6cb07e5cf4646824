#include "publish/PublishFolder.h"

#include "document/ProjectFileText.h"
#include "platform/FileOps.h"
#include "platform/SettingsStore.h"
#include "publish/HtmlFragment.h"
#include "publish/RequiredFiles.h"
#include "publish/ScriptLine.h"
#include "publish/TestPage.h"
#include "publish/WorkingFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString publishedPageLanguage()
{
    const TSettingsStore store;
    const QString stored = store
                               .readString(TSettingsStore::keyPath(QLatin1String(ScriptLineWindow)),
                                           QLatin1String(PageLanguageValue))
                               .value_or(QString())
                               .trimmed();
    // Only a tag goes into the attribute: anything else could end it.
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*$"));
    return tag.match(stored).hasMatch() ? stored : QStringLiteral("en");
}

QString publishedPageTitle(const TTazuForm& form)
{
    const QString name = QFileInfo(form.fileName).completeBaseName().trimmed();
    return name.isEmpty() ? QStringLiteral("Menu") : name;
}

QStringList publishedPageLines(const QStringList& fragment, const QString& title, const QString& language,
                               const QString& charset)
{
    QStringList lines = testPageLines(fragment);
    lines[0] = QStringLiteral("<HTML LANG=\"%1\">").arg(language);
    lines.insert(1, QStringLiteral("  <HEAD>"));
    lines.insert(2, QStringLiteral("    <META CHARSET=\"%1\">").arg(charset));
    lines.insert(3, QStringLiteral("    <TITLE>%1</TITLE>").arg(title.toHtmlEscaped()));
    lines.insert(4, QStringLiteral("  </HEAD>"));
    return lines;
}

QByteArray publishedPage(const QStringList& fragment, const QString& title, const QString& language)
{
    QByteArray bytes;
    if (appendWindows1252(bytes, joinProjectLines(publishedPageLines(fragment, title, language,
                                                                     QStringLiteral("windows-1252")))))
        return bytes;
    return withUtf8Bom(
        joinProjectLines(publishedPageLines(fragment, title, language, QStringLiteral("utf-8"))));
}

QString PublishFolder(TTazuForm& form, const QString& folder)
{
    QString error;
    if (!makeFolder(folder, error))
        return error;
    QString target = QDir::toNativeSeparators(folder);
    if (!target.endsWith(QDir::separator()))
        target += QDir::separator();
    error = writePage(target + QLatin1String(PublishedPageName),
                      publishedPage(BuildHtml(form), publishedPageTitle(form), publishedPageLanguage()));
    if (!error.isEmpty())
        return error;
    copyFileReplacing(classFileSource(), target + QLatin1String(AppletClassFile));
    copyFileReplacing(menuScriptSource(), target + QLatin1String(MenuScriptFile));
    const QStringList missing = CopyRequiredFiles(form, target, TCopyMode::Replace);
    if (!missing.isEmpty())
        return QStringLiteral("images or sounds not found: %1").arg(missing.join(QStringLiteral(", ")));
    return {};
}
