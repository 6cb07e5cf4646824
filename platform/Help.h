#pragma once

#include <QString>
#include <functional>

// Help is opened by topic number. The handler is replaceable so that the help viewer window can
// take over and tests can record the topics asked for.
using THelpHandler = std::function<void(int topic)>;

void showHelpTopic(int topic);
// Installs `handler`; an empty handler restores the default, which opens the installed help
// page at the topic's anchor.
void setHelpHandler(THelpHandler handler);
// The help page that the default handler opens for `topic`.
QString helpTopicUrl(int topic);
