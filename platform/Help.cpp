/*
 * Routes help requests by topic number through one replaceable opener, which by default opens the
 * installed help page at the topic's anchor.
 */
#include "platform/Help.h"

#include "platform/AppGlobals.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

void openInstalledHelp(int topic)
{
    QDesktopServices::openUrl(QUrl(helpTopicUrl(topic)));
}

THelpOpener& opener()
{
    // A function-local static, so the default is set on first use and the setters below assign
    // over it.
    static THelpOpener o = [](int topic, THelpOpening) { openInstalledHelp(topic); };
    return o;
}

} // namespace

QString helpTopicUrl(int topic)
{
    QUrl url = QUrl::fromLocalFile(programFolder() + QStringLiteral("help/index.html"));
    url.setFragment(QStringLiteral("topic%1").arg(topic));
    return url.toString();
}

void showHelpTopic(int topic, THelpOpening opening)
{
    opener()(topic, opening);
}

void setHelpHandler(THelpHandler h)
{
    if (!h)
        h = openInstalledHelp;
    opener() = [h = std::move(h)](int topic, THelpOpening) { h(topic); };
}

void setHelpOpener(THelpOpener o)
{
    if (!o)
        o = [](int topic, THelpOpening) { openInstalledHelp(topic); };
    opener() = std::move(o);
}
