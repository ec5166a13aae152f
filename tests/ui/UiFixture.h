#pragma once

#include "support/Printers.h"
#include "support/TestScreen.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

/// Gives the client the few texts that the kit itself shows.
inline void giveKitItsTexts(AppContext &context)
{
    context.setLanguageData(*LanguageData::parse(R"(<language>
        <buttons><CANCEL>Cancel</CANCEL></buttons>
        <generic><OK>OK</OK></generic>
        <messages><NPM_NOSHOW>Don't show this again</NPM_NOSHOW></messages>
    </language>)"));
}

/// A tablet's window with the kit in it.
class UiFixture : public testing::Test, public TestScreen
{
protected:
    UiFixture() { giveKitItsTexts(context); }
};
