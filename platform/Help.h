#pragma once

#include <QString>
#include <functional>

// Help is opened by topic number. The handler is replaceable so that the help viewer window can
// take over and tests can record the topics asked for.
// The topics of the help pages, one anchor each.
namespace HelpTopic {
enum : int {
    Contents = 0,
    AppletDimensions = 19,
    AppletBackground = 20,
    ButtonDimensions = 22,
    AdvancedOptions = 31,
    HtmlTab = 33,
    ButtonBorder = 40,
    ButtonText = 41,
    ButtonHint = 42,
    StatusMessage = 43,
    ButtonSound = 44,
    ButtonLink = 45,
    ButtonStates = 46,
    ButtonList = 47,
    PreviewWindow = 48,
    HighlightBox = 49,
    ButtonBackground = 50,
};
} // namespace HelpTopic

// How help comes up: asked for by the user (F1, a "?" button), or opened by the program the first
// time the user meets a window (a hint beside the window in use, which keeps the keyboard).
enum class THelpOpening { Asked, Hint };

using THelpHandler = std::function<void(int topic)>;
using THelpOpener = std::function<void(int topic, THelpOpening opening)>;

void showHelpTopic(int topic, THelpOpening opening = THelpOpening::Asked);
// Installs `handler`; an empty handler restores the default, which opens the installed help
// page at the topic's anchor.
void setHelpHandler(THelpHandler handler);
void setHelpOpener(THelpOpener opener);
// The help page that the default handler opens for `topic`.
QString helpTopicUrl(int topic);
