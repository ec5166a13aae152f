/*
 * Checks helpers for opening addresses, escaping text, shortening names and timing. Those that
 * depend on the room, the clock or the screen work through a TestContext, and the TestDevice
 * records what was handed to the system.
 */
#include "common/Tools.h"

#include "support/Printers.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Tools, OpensEachAddressInItsPlaceAndHandsTheSystemOnlyKnownSchemes)
{
    constexpr auto BY_TYPE = Tools::IFRAME_WINDOW_OR_NEW_WINDOW;
    const struct
    {
        const char *address;
        Tools::WindowMode mode;
        const char *expected;
    } cases[] = {
        {"example.org/a", Tools::IFRAME_WINDOW, "panel example.org/a"},
        {"example.org/a", Tools::NEW_WINDOW, "system http://example.org/a"},
        {"projects.example.org", Tools::KT_WINDOW, "system http://projects.example.org"},
        {"mailto:a@b.c", Tools::IFRAME_WINDOW, "system mailto:a@b.c"},
        {"tvpx://start", Tools::NEW_WINDOW, "system tvpx://start"},
        {"httpx://example.org", Tools::NEW_WINDOW, ""},
        {"mailbox:run", Tools::NEW_WINDOW, ""},
        {"javascript:alert(1)", Tools::NEW_WINDOW, ""},
        {"http://h/report.DOCX", BY_TYPE, "system http://h/report.DOCX"},
        {"http://h/sharedfolders/photo.png", BY_TYPE, "panel http://h/sharedfolders/photo.png"},
        {"http://h/sharedfolders/notes.odt", BY_TYPE, "system http://h/sharedfolders/notes.odt"},
        {"http://example.org/page", BY_TYPE, "panel http://example.org/page"},
        {"example.org/a", static_cast<Tools::WindowMode>(0), ""},
        {"example.org/a", static_cast<Tools::WindowMode>(5), ""},
    };
    for (const auto &[address, mode, expected] : cases) {
        TestDevice device;
        TestContext context(device);
        Tools::navigateTo(context, address, mode);
        // Both destinations go into one string, so an address opened twice, or in the wrong place,
        // shows up as a mismatch. An empty string means nothing was opened.
        QString outcome;
        for (const QUrl &opened : device.openedAddresses) {
            outcome += "system " + opened.toString();
        }
        for (const QString &page : context.shownPages) {
            outcome += "panel " + page;
        }
        EXPECT_EQ(outcome, expected) << address;
    }
}

TEST(Tools, EscapesEveryFieldOfTheUserInformation)
{
    // Characters up to 255 become one byte, as ë does in %EB, and higher ones take the %u form.
    // The & and = in the email must be escaped, or they would read as a further admin parameter.
    const Value::Record loginInfo{{"firstName", "Zoë Ann"},
                                  {"lastName", "Łuk"},
                                  {"email", "a+b&admin=1@x.org"},
                                  {"customData", "1/2*_-"}};
    EXPECT_EQ(Tools::addUserInfoAsQueryString("http://h/?a=1", loginInfo),
              "http://h/"
              "?a=1&firstName=Zo%EB%20Ann&lastName=%u0141uk&email=a+b%26admin%3D1@x.org&customData=1/2*_-");
    // An address without a query gets a question mark first, and empty fields are still written
    // out.
    EXPECT_EQ(Tools::addUserInfoAsQueryString("http://h", {}),
              "http://h?firstName=&lastName=&email=&customData=");
}

TEST(Tools, EscapesChatTextAndReadsItBack)
{
    EXPECT_EQ(Tools::htmlEscape("  a < \"b\" & c> "), "a &lt; \"b\" &amp; c&gt;");
    // Only one level is undone: &amp;amp; becomes &amp; and not a bare &.
    EXPECT_EQ(Tools::htmlUnescape("a &lt; b &amp;amp;"), "a < b &amp;");
}

TEST(Tools, ShortensAuthorNamesByTheRoomsRules)
{
    TestDevice device;
    TestContext context(device);
    EXPECT_EQ(Tools::getMessageUserName(context, "Ann van Lee", 1), "Ann van Lee");
    // With showOnlyFirstName, the name is cut to the first word and the initial of the next, for
    // the last argument 1 but not for 2.
    context.setUpRoom({{"showOnlyFirstName", 1}});
    EXPECT_EQ(Tools::getMessageUserName(context, "Ann van Lee", 1), "Ann v");
    EXPECT_EQ(Tools::getMessageUserName(context, "Ann van Lee", 2), "Ann van Lee");
    // With chatOnSide, 2 is no longer spared, and a single word shrinks to its first letter.
    context.setUpRoom({{"chatOnSide", 1}});
    EXPECT_EQ(Tools::getMessageUserName(context, "Ann", 2), "A");
}

TEST(Tools, CountsTenSecondsAsRightAfterLogin)
{
    TestDevice device;
    TestContext context(device);
    // A room without a start time never counts as just entered. Once it is set, the span ends
    // before 10 seconds: 9999 ms is inside, 10000 ms is not.
    EXPECT_FALSE(Tools::rightAfterLogin(context));
    context.room().startTime = device.clock().elapsed();
    device.clock().advance(9999ms);
    EXPECT_TRUE(Tools::rightAfterLogin(context));
    device.clock().advance(1ms);
    EXPECT_FALSE(Tools::rightAfterLogin(context));
}

TEST(Tools, SpreadsAMoveByTheSizeOfTheRoom)
{
    // The delay is random, so its upper bound is checked on each draw and its spread by the
    // longest of 200. Were the draws even over 10 seconds, the chance of none passing 5 would be
    // negligible.
    std::chrono::milliseconds longest = 0ms;
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_LE(Tools::getConnectDelay(0), 100ms);
        longest = std::max(longest, Tools::getConnectDelay(10000));
    }
    EXPECT_GT(longest, 5s);
    EXPECT_LE(longest, 10s);
}
