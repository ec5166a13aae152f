/*
 * Checks WebPage first by the script it would fill a document with, then in the real web engine
 * against a local WebServer. The engine tests load or fill a page, show it through WebPageView or
 * the notices' panel, and judge it from outside: by the pixels of the window, the requests and
 * connections the server counted, and the messages the page posted. Painting and loading go on in
 * the engine's own time, so results are awaited before anything is concluded from them.
 */
#include "platform/device/WebPage.h"

#include "devserver/web/WebServer.h"
#include "ui/UiFixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(WebPage, RenamesEveryTagThatCanOpenAConnectionInAnyCase)
{
    const auto fillingScript = [](const QString &html) {
        WebPage page;
        page.showStaticHtml(html);
        return page.fillingScript();
    };
    // Only an opening tag changes, and its spelling is kept. U+212A is the Kelvin sign, which
    // folds to k when case is ignored, so that name is renamed as well. In the last row nothing
    // may change: closing tags, a space after the bracket, a longer or shorter name, and a bracket
    // with no name behind it.
    const std::pair<QString, QString> cases[] = {
        {u"<LINK rel=preconnect><Link>"_s, u"<inert-LINK rel=preconnect><inert-Link>"_s},
        {u"<IFrame><frameset><FRAME/>"_s, u"<inert-IFrame><inert-frameset><inert-FRAME/>"_s},
        {u"<lin\u212A>"_s, u"<inert-lin\u212A>"_s},
        {u"a<<link"_s, u"a<<inert-link"_s},
        {u"</iframe>< link><li>link<"_s, u"</iframe>< link><li>link<"_s},
    };
    for (const auto &[html, shown] : cases) {
        EXPECT_TRUE(fillingScript(html).contains(shown)) << html.toStdString();
    }
}

/// Runs the real web engine.
class WebPageInEngine : public testing::Test, public TestScreen
{
protected:
    WebPageInEngine()
        : TestScreen(TABLET, Settings(), Window::WebEngine::Real)
    {
        server.serve(u"/green"_s, "<body style='background:#00ff00'>", "text/html");
    }

    QQuickItem &showPage(bool visible = true)
    {
        // A zoom of 1 keeps CSS pixels and window pixels alike, which the tap positions in these
        // tests count on.
        return showQml(u"WebPageView { anchors.fill: parent; zoomFactor: 1 }"_s,
                       {{u"page"_s, QVariant::fromValue(&page)}, {u"visible"_s, visible}});
    }

    bool turnsGreenAt(QPoint point)
    {
        return waitUntil([&] { return window.grab().pixelColor(point) == Qt::green; }, 60s);
    }

    QString address(const QString &path) const { return server.address(path).toString(); }

    devserver::WebServer server;
    // Owned by ui, which belongs to the base class, so the page outlives the server declared above
    // it.
    WebPage &page = *new WebPage(&ui);
};

TEST_F(WebPageInEngine, LoadsOnceItIsSeenAndAgainOnlyWhenTold)
{
    const auto loads = [this] { return server.requestsTo(u"/green"_s).size(); };
    page.load(address(u"/green"_s));
    QQuickItem &view = showPage(false);
    // A hidden view has no engine yet, so the load() above is only remembered.
    EXPECT_EQ(view.findChild<QQuickItem *>(u"webEngine"_s), nullptr);

    view.setVisible(true);
    ASSERT_TRUE(turnsGreenAt({500, 400}));
    view.setVisible(false);
    window.settle();
    view.setVisible(true);
    ASSERT_TRUE(turnsGreenAt({500, 400}));
    EXPECT_EQ(loads(), 1);

    page.load(address(u"/green"_s));
    // The same address again is still a new load; it is the call that counts, not a change of
    // address.
    EXPECT_TRUE(waitUntil([&] { return loads() == 2; }));
    page.clear();
    EXPECT_NE(window.grab().pixelColor(500, 400), Qt::green);
}

TEST_F(WebPageInEngine, StaticHtmlRunsNothingFetchesNothingAndLeadsNowhere)
{
    // Each way out of the page leads to /spy, and each script would paint the page red. The stray
    // quote and closing iframe near the end would break out of a quoted attribute if the text were
    // put into one unescaped, and the image after them would then be fetched.
    page.showStaticHtml(uR"html(<html><head>
        <meta http-equiv="refresh" content="0; url=%1"><link rel="preconnect" href="%1">
        <link rel="prefetch" href="%1"><style>@import "%1";</style></head>
        <body style="background:#00ff00 url(%1)" onload="document.body.style.background = 'red'">
        <a href="%1" style="display:block; height:100px"></a>
        <a href="%1" target="_self" style="display:block; height:100px"></a>
        <script>document.body.style.background = "red"</script>
        <img src="%1"><iframe src="%1"></iframe><object data="%1"></object>"></iframe><img src="%1">)html"_s
                            .arg(address(u"/spy"_s)));
    showPage();
    // Green proves that the page is up and keeps its styles; without that, the checks for silence
    // below would pass on an empty view.
    ASSERT_TRUE(turnsGreenAt({900, 700}));

    // With the usual body margin of 8 pixels the links cover about 8 to 108 and 108 to 208 from
    // the top, so the taps hit one each.
    window.tap(QPointF(500, 60));
    window.tap(QPointF(500, 160));
    // Connections are counted besides requests because a preconnect opens one without asking for
    // anything.
    EXPECT_FALSE(waitUntil([this] { return server.connectionCount() > 0; }, 500ms));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(window.grab().pixelColor(900, 700), Qt::green);
}

TEST_F(WebPageInEngine, ItsOwnDocumentTakesScriptsAndAnswersInOrder)
{
    QStringList messages;
    QObject::connect(&page, &WebPage::messageReceived, &ui,
                     [&](const QString &text) { messages.append(text); });
    // The address given with the text becomes the document's own, which is why location.port is
    // the server's port.
    page.showScriptedHtml(u"<script>ostrelin.post(location.port); ostrelin.post('ready')</script>"_s,
                          server.address(u"/"_s));
    showPage();
    ASSERT_TRUE(waitUntil([&] { return messages.size() == 2; }, 60s));

    // Numbers arrive as text, and two equal messages in a row both arrive.
    page.runScript(u"ostrelin.post(6 * 7); ostrelin.post(42)"_s);
    ASSERT_TRUE(waitUntil([&] { return messages.size() == 4; }));
    EXPECT_THAT(messages, ElementsAre(QString::number(server.port()), u"ready"_s, u"42"_s, u"42"_s));
}

TEST_F(WebPageInEngine, ThePanelLiesUnderLaterPopupsAndOutlivesAFailedLoad)
{
    ui.notices().showHTMLIFrame(address(u"/green"_s));
    ui.notices().setAlert(u"The room is not active."_s);
    ASSERT_TRUE(turnsGreenAt({500, 200}));
    // The panel is green all over the window's middle, so a banner lying beneath it would show
    // green here.
    EXPECT_NE(window.grab(StatusBanner::NAME).pixelColor(300, 5), Qt::green);
    EXPECT_EQ(server.requestsTo(u"/green"_s).size(), 1);
    window.screenshot(u"kit-web-panel"_s);

    // Set up before the failing load, so that its signal can't be missed.
    const QSignalSpy finished(ui.notices().htmlIFrame()->htmlFrame(), &WebPage::loadFinished);
    server.respond(u"/broken"_s, {.delivery = devserver::WebResponse::Delivery::HangUp});
    ui.notices().showHTMLIFrame(address(u"/broken"_s));
    ASSERT_TRUE(waitUntil([&] { return finished.contains(QVariantList{false}); }));
    window.tap(u"Close"_s);
    EXPECT_FALSE(window.shows(u"webEngine"_s));
}

/// The real engine on screens of two densities.
class WebPagesAtEachDensity : public testing::TestWithParam<ScreenKind>, public TestScreen
{
protected:
    WebPagesAtEachDensity()
        : TestScreen(GetParam(), Settings(), Window::WebEngine::Real)
    {
        for (const auto &[path, colour] : {std::pair{u"/green"_s, "#00ff00"}, {u"/blue"_s, "#0000ff"}}) {
            server.serve(
                path,
                QByteArray("<body style='margin:0'><div style='width:100px; height:60px; background:")
                    + colour + "'>",
                "text/html");
        }
    }

    /// Where the window shows that colour.
    QRect boxOf(QColor colour)
    {
        const QImage picture = window.grab();
        QRect box;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y) == colour) {
                    // Uniting one-pixel rectangles gives the bounding box. With no match the box
                    // stays null and its size is 0 by 0, which never equals the expected one.
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }

    devserver::WebServer server;
};

TEST_P(WebPagesAtEachDensity, DrawACssPixelAsLargeAsTheRestOfTheWindowDoes)
{
    const double factor = GetParam().dpi / 160;
    // A CSS pixel is to be as large as a 160th of an inch: at 320 dpi the factor is 2 and the box
    // measures 200 by 120.
    const QSize drawn = QSize(100, 60) * factor;
    ui.notices().showHTMLIFrame(server.address(u"/green"_s).toString());
    EXPECT_TRUE(waitUntil([&] { return boxOf(Qt::green).size() == drawn; }, 60s))
        << testing::PrintToString(boxOf(Qt::green));

    // Another site, in the same view.
    QUrl other = server.address(u"/blue"_s);
    // Only the host changes; the port stays, so the same server answers.
    other.setHost(u"127.0.0.1"_s);
    ui.notices().showHTMLIFrame(other.toString());
    EXPECT_TRUE(waitUntil([&] { return boxOf(Qt::blue).size() == drawn; }, 60s))
        << testing::PrintToString(boxOf(Qt::blue));
    window.screenshot(u"web-panel-%1"_s.arg(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Screens, WebPagesAtEachDensity,
                         testing::Values(TABLET, ScreenKind{"dense-tablet", {2048, 1536}, 320}),
                         [](const auto &info) {
                             // Test names allow no hyphen, so dense-tablet becomes dense_tablet.
                             return QString(info.param.name).replace('-', '_').toStdString();
                         });
