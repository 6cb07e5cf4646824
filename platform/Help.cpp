#include "platform/Help.h"

#include "platform/AppGlobals.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

void openInstalledHelp(int topic)
{
    QDesktopServices::openUrl(QUrl(helpTopicUrl(topic)));
}

THelpHandler& handler()
{
    static THelpHandler h = openInstalledHelp;
    return h;
}

} // namespace

QString helpTopicUrl(int topic)
{
    QUrl url = QUrl::fromLocalFile(programFolder() + QStringLiteral("help/index.html"));
    url.setFragment(QStringLiteral("topic%1").arg(topic));
    return url.toString();
}

void showHelpTopic(int topic)
{
    handler()(topic);
}

void setHelpHandler(THelpHandler h)
{
    handler() = h ? std::move(h) : THelpHandler(openInstalledHelp);
}
