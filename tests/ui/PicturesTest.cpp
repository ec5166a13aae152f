/*
 * Checks the address from which a logo is requested and how the loaded picture is drawn. The first
 * test needs no network, as it compares the query built from the invocation and the room. The
 * second runs a local web server, which first delivers a blue square and then an error.
 */
#include "devserver/web/WebServer.h"
#include "support/PictureSamples.h"
#include "ui/UiFixture.h"
#include "ui/pictures/KTLogoImageComponent.h"

using namespace Qt::StringLiterals;

namespace {

void enterCompany(AppContext &context, double companyID, const QString &domain = {})
{
    InvocationArguments link;
    link.companyID = companyID;
    link.roomID = 3001;
    link.domainName = domain;
    context.setInvocation(link);
}

} // namespace

using Logo = UiFixture;

TEST_F(Logo, AsksForItsKindCompanyVersionAndRoom)
{
    const auto query = [this](int type) { return KTLogoImageComponent::address(context, type).query(); };
    enterCompany(context, 57);
    EXPECT_EQ(query(3), u"type=3&companyID=57&roomID=3001"_s);

    // Versions are looked up by the kind of logo. A version of 0 is left out of the query, just
    // like an unknown one.
    context.setUpRoom({{u"imageVersion"_s, Value::Record{{u"1"_s, 0}, {u"2"_s, 4}}}});
    EXPECT_EQ(query(1), u"type=1&companyID=57"_s);
    EXPECT_EQ(query(2), u"type=2&companyID=57&version=4&roomID=3001"_s);

    // Company 2 asks for its logo of type 1 under the number 1024, but keeps its own number for
    // type 2. In a list the kind is the index, so type 1 finds 7 and type 2 lies beyond the end
    // and gets no version.
    enterCompany(context, 2);
    context.setUpRoom({{u"imageVersion"_s, Value::List{0, 7}}});
    EXPECT_EQ(query(1), u"type=1&companyID=1024&version=7"_s);
    EXPECT_EQ(query(2), u"type=2&companyID=2&roomID=3001"_s);
}

TEST_F(Logo, ShowsThePictureAtTheLeftAndNothingAfterAFailedLoad)
{
    devserver::WebServer server;
    server.serve(u"/get_image.php"_s, samples::encoded(samples::filled({10, 10}, Qt::blue), "png"));
    enterCompany(context, 57, u"localhost:%1"_s.arg(server.port()));
    QQuickItem &logo =
        showQml(u"KTLogoImageComponent { width: 200; height: 50; type: KTLogoImageComponent.CompanyLogo }"_s);
    // The square picture is scaled to the height of 50 and stands at the left, so it covers x = 45
    // but not x = 55.
    const auto isBlue = [this](int x) { return window.grab().pixelColor(x, 25) == Qt::blue; };

    ASSERT_TRUE(waitUntil([&] { return isBlue(45); }));
    EXPECT_FALSE(isBlue(55));

    server.respond(u"/get_image.php"_s, devserver::WebResponse::notFound());
    // Setting the same type again starts a new load. Its failure has to clear the old picture.
    logo.setProperty("type", KTLogoImageComponent::CompanyLogo);
    EXPECT_TRUE(waitUntil([&] { return !isBlue(45); }));
}
