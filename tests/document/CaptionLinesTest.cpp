/*
 * Checks that captionLines splits at CR LF, LF or a lone CR, and that joinCaptionLines gives back
 * text that splits into the same lines.
 */
#include "document/CaptionLines.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptionLines, SplitAtEveryKindOfLineBreak)
{
    // "a\n\rb" is LF then a lone CR, two breaks; an empty caption gives one empty line.
    const std::pair<QString, QStringList> cases[] = {
        {"", {""}},
        {"One", {"One"}},
        {"Top\r\nBottom", {"Top", "Bottom"}},
        {"Top\nBottom", {"Top", "Bottom"}},
        {"Top\rBottom", {"Top", "Bottom"}},
        {"Ends\r\n", {"Ends", ""}},
        {"\r\nStarts", {"", "Starts"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& [caption, lines] : cases) {
        EXPECT_EQ(captionLines(caption), lines)
            << qPrintable(QString(caption).replace('\r', "\\r").replace('\n', "\\n"));
        EXPECT_EQ(captionLines(joinCaptionLines(lines)), lines);
    }
}

} // namespace
