/*
 * Runs the application context and the room properties against fixed inputs. Tests that need a
 * context build it on a fresh TestDevice, so no log, link or language data passes from one test to
 * the next. Time comes from the device's own clock, which the log test moves by hand. The chat and
 * room property tests need neither and call static functions on plain records.
 */
#include "support/Printers.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AppContext, KnowsIOSByTheNamesOfItsDevices)
{
    // Only the first entry spells out std::pair: it fixes the element type, and the braced entries
    // after it convert to that. IPAD in capitals must still count as iOS, and Debian shows that a
    // description naming no such device gives Android.
    for (const auto &[description, type] :
         {std::pair{"iPhone OS 17", "iOS"}, {"IPAD7,1", "iOS"}, {"Debian", "Android"}}) {
        TestDevice device({description, 0, {}});
        EXPECT_EQ(TestContext(device).deviceType(), type) << description;
    }
}

TEST(AppContext, TakesItsDomainFromTheEnvironmentAndThenFromALink)
{
    QProcessEnvironment environment;
    environment.insert("OSTRELIN_DOMAIN", "localhost:81");
    TestDevice device;
    TestContext context(device, Settings(environment));
    EXPECT_EQ(context.serviceURL(), "http://www.localhost:81");

    // The first link carries a domain, which replaces the one from the environment. The second has
    // none and must leave example.org in place rather than clear it or return to localhost.
    context.setInvocation(InvocationArguments::fromLink("ostrelin:1,2,,,,,,,,,,,,,,,,example.org").value());
    context.setInvocation(InvocationArguments::fromLink("ostrelin:1,2").value());
    EXPECT_EQ(context.baseURL(), "www.example.org");
}

TEST(AppContext, StampsLogLinesWithoutLeadingZeros)
{
    TestDevice device;
    TestContext context(device);
    context.addLog("midnight");
    device.clock().advance(13h + 5min + 42s);
    context.addLog("later");
    EXPECT_EQ(context.log().text(), "0:0:0 - midnight\r\n13:5:42 - later\r\n");
}

TEST(AppContext, LooksUpLanguageTexts)
{
    TestDevice device;
    TestContext context(device);
    // Both groups use the key K, so a lookup needs group and key together. The line break and
    // space before "one" are dropped, while the space between the entity and the CDATA part is
    // kept.
    context.setLanguageData(
        LanguageData::parse("<lang><a><K>\n one &amp; <![CDATA[<b>]]></K></a><b><K>two</K></b></lang>")
            .value());
    EXPECT_EQ(context.getLocalization("a", "K"), "one & <b>");
    EXPECT_EQ(context.getLocalization("b", "K"), "two");
    EXPECT_EQ(context.getLocalization("c", "K"), "");
    // Text that is not XML, an element left open and an empty reply all give no value.
    EXPECT_FALSE(LanguageData::parse("Not found"));
    EXPECT_FALSE(LanguageData::parse("<lang><a>"));
    EXPECT_FALSE(LanguageData::parse(""));
}

TEST(AppContext, BlocksChatForAttendeesOnly)
{
    // 7 is 4+2+1 and so lacks the bit worth 8. With 8 set, role 1 is blocked but role 2 can still
    // type.
    EXPECT_TRUE(AppContext::canTypeChat({{"permissions", 7}, {"role", 1}}));
    EXPECT_FALSE(AppContext::canTypeChat({{"permissions", 8}, {"role", 1}}));
    EXPECT_TRUE(AppContext::canTypeChat({{"permissions", 8}, {"role", 2}}));
}

TEST(RoomProperties, DerivesItsFlagsFromLooselyTypedFields)
{
    // Numbers arrive as text or as integers and both must work. 18 is 16+2, which gives the second
    // and fifth picture flags; 5 is 4+1, which gives the first and third notification flags.
    const Value sent =
        Value::Record{{"imageTabs", "18"}, {"audioNotificationPreference", 5}, {"sharedFolderTab", "1"},
                      {"twitterTab", 2},   {"customChatName", "Staff"},        {"customChatForModsOnly", 1}};
    const auto room = RoomProperties::fromValue(sent, false);
    EXPECT_EQ(std::vector({room.hasLiveImage, room.hasSlideShow, room.hasWhiteBoard, room.hasCobrowser,
                           room.hasMoviePlayer, room.hasNotes}),
              std::vector({false, true, false, false, true, false}));
    EXPECT_EQ(std::vector({room.notifyOnAnnouncement, room.notifyOnSurvey, room.notifyOnChat,
                           room.notifyOnOperatorChat}),
              std::vector({true, false, true, false}));
    EXPECT_TRUE(room.sharedFolderTab);
    // A tab field of 2 does not count as on, while "1" as text does.
    EXPECT_FALSE(room.hasTwitterTab);
    // customChatForModsOnly is 1, so the same record gives a custom chat only when the second
    // argument is true.
    EXPECT_FALSE(room.hasCustomChat);
    EXPECT_TRUE(RoomProperties::fromValue(sent, true).hasCustomChat);
}
