/*
 * Puts the controls, themes, form, popups, banner and web panel on a simulated screen, once for
 * each of three screen kinds. The main scenes are measured item by item and then photographed; the
 * further scroll positions and the themes are only photographed. Both tests share one window and
 * one stage through the fixture, so a scene has to be closed or replaced before the next is
 * judged.
 */
#include "ui/UiFixture.h"
#include "ui/controls/FormField.h"
#include "ui/navigation/TabbedViewNavigator.h"
#include "ui/popups/BaseMobilePopup.h"

using namespace Qt::StringLiterals;

/// Draws everything that the kit has. With OSTRELIN_SCREENSHOTS set, the pictures are kept to be looked at.
class Gallery : public testing::TestWithParam<ScreenKind>, public TestScreen
{
protected:
    Gallery()
        : TestScreen(GetParam())
    {
        giveKitItsTexts(context);
    }

    void shoot(const QString &name)
    {
        window.screenshot(u"kit-%1-%2"_s.arg(QLatin1String(GetParam().name), name));
    }

    /// No text loses letters or leaves the window sideways, and every control is large enough for a finger.
    void expectUsable(QQuickItem &item)
    {
        // A hidden item ends the walk for its whole subtree, because in Qt Quick the children of
        // an invisible item are invisible too.
        if (!item.isVisible()) {
            return;
        }
        // Names the failing item by its class and its text; an item without a text property adds
        // nothing.
        const std::string what =
            item.metaObject()->className() + item.property("text").toString().toStdString();
        if (item.inherits("QQuickText")) {
            EXPECT_FALSE(item.property("truncated").toBool()) << what;
            // One pixel of slack lets a fractional text height pass.
            EXPECT_LE(item.property("contentHeight").toDouble(), item.height() + 1) << what;
            EXPECT_LE(Window::rectOf(item).right(), stage.width()) << what;
        }
        if (item.inherits("QQuickAbstractButton") || item.inherits("QQuickTextField")) {
            // The smaller side decides, and the limit grows with the density: at a factor of 2, a
            // button of 200 by 70 fails because 70 is less than 80.
            EXPECT_GE(std::min(item.width(), item.height()), 40 * ui.densityFactor()) << what;
        }
        for (QQuickItem *child : item.childItems()) {
            expectUsable(*child);
        }
    }

    void checkAndShoot(const QString &name)
    {
        window.settle();
        expectUsable(*stage.contentItem());
        shoot(name);
    }
};

TEST_P(Gallery, ControlsAreWholeAndLargeEnough)
{
    FormField field;
    field.setErrorString(u"This field is required."_s);
    SkinnedComponent chat(u"Tests/BlankSkin.qml"_s);
    SkinnedComponent questions(u"Tests/BlankSkin.qml"_s);
    TabbedViewNavigator tabs;
    tabs.addTab(chat, u"Chat"_s);
    tabs.addTab(questions, u"Q&A"_s);
    QQuickItem &gallery =
        showQml(u"import \"qrc:/qt/qml/Ostrelin/Tests\"; Gallery {}"_s,
                {{u"field"_s, QVariant::fromValue(&field)}, {u"tabs"_s, QVariant::fromValue(&tabs)}});
    checkAndShoot(u"controls"_s);

    const double hidden = gallery.property("hiddenHeight").toDouble();
    const double pageHeight = stage.height() * 0.8;
    // Steps of 0.8 of the stage let neighbouring pictures overlap by a fifth. With a stage of 1000
    // and 1000 hidden, contentY becomes 800 and then 1000, which gives controls-2 and controls-3.
    // With nothing hidden the loop does not run.
    for (int page = 1; (page - 1) * pageHeight < hidden; ++page) {
        gallery.setProperty("contentY", std::min(page * pageHeight, hidden));
        shoot(u"controls-%1"_s.arg(page + 1));
    }
    gallery.setProperty("contentY", 0);
    for (const QLatin1String theme :
         {ThemeSelector::THEME_2, ThemeSelector::THEME_3, ThemeSelector::THEME_4, ThemeSelector::THEME_5,
          ThemeSelector::THEME_6, ThemeSelector::THEME_COMPANY}) {
        ui.theme().setTheme(theme);
        shoot(u"theme-"_s + theme);
    }
    ui.theme().setCustomColors({0xFFFF80, 0xFFFFFF, 0xFFFFFF});
    shoot(u"theme-pale"_s);
    // The field and the tabs are locals that die before the fixture's window, so the scene that
    // was given them is replaced while they still live.
    showQml(u"Item {}"_s);
}

TEST_P(Gallery, PopupsAreWholeAndLargeEnough)
{
    ui.navigator().pushView(std::make_unique<View>(u"Tests/FormSkin.qml"_s));
    checkAndShoot(u"form"_s);

    ui.notices().showNotice(
        {.name = u"remove"_s,
         .title = u"Remove Line"_s,
         .message = u"Please confirm deletion. The line and its votes cannot be brought back."_s,
         .image = u"Warning"_s,
         .dontShowKey = u"remove"_s,
         .functionButton1 = KTAdvancedButton{u"Remove"_s, [] {}}});
    checkAndShoot(u"alert"_s);
    ui.notices().closeAllPopups();

    BaseMobilePopup question(device.clock(), u"Tests/QuestionPopupSkin.qml"_s);
    question.setTitle(u"Instant poll"_s);
    ui.popups().add(question);
    checkAndShoot(u"popup"_s);
    ui.notices().closeAllPopups();

    ui.notices().setAlert(u"The connection to the room was lost. Trying to reconnect, please wait."_s,
                          StatusBanner::RED_ALERT_BOX, true, true);
    checkAndShoot(u"banner"_s);
    ui.notices().closeAllPopups();

    ui.notices().showHTMLIFrame(u"www.localhost/agenda"_s);
    checkAndShoot(u"panel"_s);
}

INSTANTIATE_TEST_SUITE_P(Screens, Gallery, testing::Values(TABLET, PHONE_LANDSCAPE, PHONE_PORTRAIT),
                         [](const auto &info) {
                             // GoogleTest does not accept a dash in the name of a parameter, so it
                             // becomes an underscore.
                             return QByteArray(info.param.name).replace('-', '_').toStdString();
                         });
