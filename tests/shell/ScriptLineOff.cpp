#include "publish/ScriptLine.h"

#include <gtest/gtest.h>

namespace {

// The fragment tests of the shell, in this process and in the quellmark runs it starts (which
// share its settings file), see the applet's fragment alone: the script line is off.
class ScriptLineOffEnvironment : public ::testing::Environment {
public:
    void SetUp() override { setAppendScriptLine(false); }
};
const auto* const scriptLineOff = ::testing::AddGlobalTestEnvironment(new ScriptLineOffEnvironment);

} // namespace
