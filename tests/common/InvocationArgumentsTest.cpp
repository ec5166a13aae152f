/*
 * Checks how start arguments are read from a comma-separated link or from the record of a login
 * reply, and how they decide whether a login can go ahead. Links are read by position, replies by
 * key, and both end in the same type.
 */
#include "common/InvocationArguments.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

InvocationArguments parsed(const QString &link)
{
    return InvocationArguments::fromLink(link).value();
}

} // namespace

TEST(InvocationArguments, ReadsEveryPositionOfALink)
{
    // Position alone gives a field its meaning, so an added or dropped comma shifts every later
    // value. The 25th field, "beyond", has no place and is ignored.
    const auto link =
        parsed("ostrelin:1,2,evt,v3,tok,v5,6,7,ts,login,Ann,Lee,a@b.c,555,data,15,16,example.org,"
               "01,true,20,0xFF9C01,2c2c2cZZ,#fff,beyond");
    EXPECT_EQ(QStringList({link.eventID, link.versionFromLoginPage, link._t, link._v, link._userNo, link._ts,
                           link.companyUsername, link.firstName, link.lastName, link.emailFromLoginPage,
                           link.phone, link.companyCustomData, link.recordIDPassedByBrowser, link.domainName})
                  .join(' '),
              "evt v3 tok v5 6 ts login Ann Lee a@b.c 555 data 15 example.org");
    EXPECT_EQ(std::vector({link.companyID, link.roomID, link.roleFromLoginPage, link.whiteLabel,
                           link.recastViewerNo}),
              std::vector<double>({1, 2, 7, 16, 20}));
    // Colours are read as hex digits up to the first character that is not one: 2c2c2cZZ gives
    // 2C2C2C, and #fff gives 0 because it starts with none.
    EXPECT_EQ(std::vector({link.color1, link.color4, link.color3}),
              std::vector<QRgb>({0xFF9C01, 0x2C2C2C, 0}));
    EXPECT_TRUE(link.askPhone);
    EXPECT_FALSE(link.askPassword);
}

TEST(InvocationArguments, DecidesWhetherAndHowToLogIn)
{
    // Ids of 0 count as missing unless the link ends in a viewer number: 5 is accepted, "five" is
    // not. Ids that are words still count as passed. A token turns on single sign-on, but a colon
    // as the event turns it off again.
    const struct
    {
        const char *link;
        bool argsPassed, isSSO;
    } cases[] = {
        {"ostrelin:", false, false},
        {"ostrelin:1", false, false},
        {"ostrelin:1,2", true, false},
        {"ostrelin:one,two", true, false},
        {"ostrelin:1,2,,,token", true, true},
        {"ostrelin:1,2,:,,token", true, false},
        {"ostrelin:0,0,,,,,,,,,,,,,,,,,,,5", true, true},
        {"ostrelin:0,0,,,,,,,,,,,,,,,,,,,five", false, false},
    };
    for (const auto &[link, argsPassed, isSSO] : cases) {
        EXPECT_EQ(parsed(link).argsPassed(), argsPassed) << link;
        EXPECT_EQ(parsed(link).isSSO(), isSSO) << link;
    }
    EXPECT_FALSE(InvocationArguments::fromLink("no colon"));
}

TEST(InvocationArguments, ReadsALoginInformationReply)
{
    // Every value is text here, even the ids. The key color2 fills color4 and is read as hex
    // without a prefix, and a recordID of "0" means no record, so it becomes empty.
    Value::Record reply{
        {"companyID", "1"}, {"roomID", "2"}, {"color2", "294052"}, {"recordID", "0"}, {"sso_t", "tok"}};
    const auto arguments = InvocationArguments::fromLoginInformation(reply).value();
    EXPECT_EQ(arguments.color4, 0x294052U);
    EXPECT_EQ(arguments.recordIDPassedByBrowser, "");
    EXPECT_TRUE(arguments.isSSO());
    EXPECT_TRUE(arguments.askPassword);
    EXPECT_FALSE(arguments.askPhone);

    reply.set("noPassword", "1");
    EXPECT_FALSE(InvocationArguments::fromLoginInformation(reply)->askPassword);
    // A company of 0 makes the whole reply unusable, so no arguments come back at all.
    reply.set("companyID", "0");
    EXPECT_FALSE(InvocationArguments::fromLoginInformation(reply));
}
