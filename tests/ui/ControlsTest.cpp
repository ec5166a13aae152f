/*
 * Tests the basic controls by showing small pieces of QML, working them through the pointer, the
 * keys or their properties, and reading back texts, sizes and pixels. Symbols may be shaded to
 * stand out from their ground, so an expected theme tint first goes through shown(), which applies
 * the same shading to it. The pointer's place matters to many colours, so tests move it on or off
 * a control before they read one. The phone test makes a TestScreen of its own instead of using
 * the fixture.
 */
#include "ui/UiFixture.h"
#include "ui/controls/FormField.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using testing::ElementsAre;

class Controls : public UiFixture
{
protected:
    /// A themed symbol on what symbols stand on most, the bar.
    QQuickItem &showImageOnTheBar()
    {
        showQml(u"Rectangle { width: 400; height: 200; color: Style.bar;"
                "  KTImage { objectName: 'image'; x: 50; source: 'MessageNew'; toolTip: 'New' } }"_s);
        return window.item(u"image"_s);
    }

    // Reads the single pixel at the centre, so the symbol must cover that point. The name has the
    // form #rrggbb, which leaves out alpha and reads well in a failure message.
    QString tintAtTheMiddleOf(const QQuickItem &image)
    {
        return window.grab().pixelColor(Window::rectOf(image).center().toPoint()).name();
    }

    /// The theme's tint as the symbol shows it on its ground.
    QString shown(const QColor &themeTint)
    {
        // The ground is the commonest colour within the image's own area, so the symbol must cover
        // less of it than the bar behind does.
        return Window::shownTint(window.grab(u"image"_s), themeTint).name();
    }
};

TEST_F(Controls, AFormFieldIsMarkedByItsValidatorUntilItIsEdited)
{
    auto &field = *new FormField(&ui);
    field.setValidator({3, u"Required"_s, u"Too short"_s});
    showQml(u"FormTextField { objectName: 'field' }"_s, {{u"field"_s, QVariant::fromValue(&field)}});

    // The validator's first number is the shortest length that passes: the empty field is
    // "Required", "a@" with 2 characters is "Too short", and "a@b" with 3 is valid.
    EXPECT_FALSE(field.validate());
    EXPECT_THAT(window.texts(), ElementsAre(u"Required"_s));
    window.tap(QPointF(20, 20));
    window.type(u"a@"_s);
    // The message must be gone as soon as the field is edited, without another validate().
    EXPECT_THAT(window.texts(), ElementsAre(u"a@"_s));
    EXPECT_FALSE(field.validate());
    EXPECT_TRUE(window.shows(u"Too short"_s));
    window.type(u"b"_s);
    EXPECT_TRUE(field.validate());

    field.setText(u"stored"_s);
    EXPECT_THAT(window.texts(), ElementsAre(u"stored"_s));
}

TEST_F(Controls, AnEditableTextGivesWhatWasTyped)
{
    QQuickItem &text = showQml(u"KTText { objectName: 'text'; width: 300; text: '<i>' }"_s);
    const QSignalSpy changes(&text, SIGNAL(change()));
    EXPECT_THAT(window.texts(), ElementsAre(u"<i>"_s));

    text.setProperty("editable", true);
    window.tap(u"text"_s);
    window.type(u"ab"_s);
    text.setProperty("useTextArea", true);
    window.tap(u"text"_s);
    // The tap puts the cursor wherever it lands; End makes sure that "c" goes behind the text.
    window.press(Qt::Key_End);
    window.type(u"c"_s);
    EXPECT_EQ(text.property("text").toString(), u"<i>abc"_s);
    // Three characters are typed in two goes and two signals are expected, so change() is not
    // given once per character.
    EXPECT_EQ(changes.size(), 2);
}

// Walks through the four theme tints: color_2_0 at rest and color_2_1 under the pointer, then
// color_1_1 and color_1_0 for the same two places while selected.
TEST_F(Controls, AnImageIsTintedByItsSelectionAndThePointer)
{
    QQuickItem &image = showImageOnTheBar();
    const auto tint = [&] { return tintAtTheMiddleOf(image); };
    const ThemeSelector &theme = ui.theme();

    window.hover({300, 300});
    EXPECT_EQ(tint(), shown(theme.color_2_0()));
    window.hover(Window::rectOf(image).center());
    EXPECT_EQ(tint(), shown(theme.color_2_1()));
    image.setProperty("selected", true);
    EXPECT_EQ(tint(), shown(theme.color_1_1()));
    // The pointer is still on the image, but a selected image offers no tool tip.
    EXPECT_EQ(image.property("shownToolTip").toString(), QString());
    window.hover({300, 300});
    EXPECT_EQ(tint(), shown(theme.color_1_0()));
    // With a picture of its own for the selected state, the image needs no tint to mark it and
    // returns to color_2_0.
    image.setProperty("sourceSelected", u"Play"_s);
    EXPECT_EQ(tint(), shown(theme.color_2_0()));
    image.setProperty("selected", false);
    // Without the theme's colour the picture shows the one it was drawn in.
    image.setProperty("useThemeColor", false);
    EXPECT_EQ(tint(), u"#2f6fde"_s);
}

TEST_F(Controls, AnImageWithoutAPointerColourKeepsTheTintInForceAndItsToolTip)
{
    QQuickItem &image = showImageOnTheBar();
    const auto tint = [&] { return tintAtTheMiddleOf(image); };
    const ThemeSelector &theme = ui.theme();

    window.hover(Window::rectOf(image).center());
    // Set while the pointer is on the image, so the tint in force is color_2_1. It must stay when
    // the pointer leaves and when it comes back.
    image.setProperty("removeMouseOverColor", true);
    window.hover({300, 300});
    EXPECT_EQ(tint(), shown(theme.color_2_1()));
    window.hover(Window::rectOf(image).center());
    // The tool tip does not show at once, so the test waits for it.
    EXPECT_TRUE(waitUntil([&] { return window.showsText(u"New"_s); }, std::chrono::seconds(5)));
    EXPECT_EQ(tint(), shown(theme.color_2_1()));
}

// Covers a name that does not exist and a source that points outside its folder. Both must leave
// the white ground visible, and without a QML warning, since Window turns those into failures.
TEST_F(Controls, APictureThatIsNotPackagedLeavesItsPlaceEmpty)
{
    showQml(u"Rectangle { width: 200; height: 100; color: 'white'; Row {"
            "  Icon { objectName: 'icon'; name: 'NoSuchPicture' } KTImage { objectName: 'image'; source: "
            "'../Exit' }"
            "} }"_s);
    for (const QString &name : {u"icon"_s, u"image"_s}) {
        EXPECT_EQ(window.grab().pixelColor(window.rectOf(name).center().toPoint()), Qt::white)
            << name.toStdString();
    }
}

TEST_F(Controls, AButtonBarReportsTapsAndShowsItsOwnersChoice)
{
    QQuickItem &bar = showQml(u"ButtonBar { model: ['Small', 'Large']; currentIndex: 0 }"_s);
    const QSignalSpy activated(&bar, SIGNAL(activated(int)));
    const auto isChosen = [&](const QString &label) {
        // Samples a point near the left edge of the label's picture, where the chosen button shows
        // color_1_0.
        return window.grab(label).pixelColor(4, 15) == ui.theme().color_1_0();
    };

    window.tap(u"Large"_s);
    // Takes the pointer off the button, so that its colour comes from the choice alone.
    window.hover({500, 500});
    EXPECT_THAT(activated, ElementsAre(QVariantList{1}));
    // The tap only reports index 1. The bar goes on showing index 0 until its owner sets
    // currentIndex.
    EXPECT_TRUE(isChosen(u"Small"_s));
    bar.setProperty("currentIndex", 1);
    EXPECT_TRUE(isChosen(u"Large"_s) && !isChosen(u"Small"_s));
}

TEST_F(Controls, AProgressBarShowsItsShareWithOneDecimal)
{
    // The bar is 200 wide, and its fill is in whole pixels: 2 of 3 gives 66.7% and 133, 1 of 16
    // gives 6.25, shown as 6.3%, and 12.5, drawn as 13. A total of 0 counts as 0%. For 9 of 3 the
    // text says 300%, but the fill stops at 200.
    const struct
    {
        int count;
        int total;
        QString percent;
        double fill;
    } cases[] = {{2, 3, u"66.7%"_s, 133},
                 {1, 16, u"6.3%"_s, 13},
                 {3, 3, u"100%"_s, 200},
                 {4, 0, u"0%"_s, 0},
                 {9, 3, u"300%"_s, 200}};
    QQuickItem &bar = showQml(u"KTProgressBar {}"_s);
    for (const auto &[count, total, percent, fill] : cases) {
        QMetaObject::invokeMethod(&bar, "setProgress", Q_ARG(int, count), Q_ARG(int, total));
        EXPECT_THAT(window.texts(), ElementsAre(percent, u"(%1)"_s.arg(count)));
        EXPECT_EQ(window.rectOf(u"fillRect"_s).width(), fill);
    }
}

TEST_F(Controls, AProgressBarTakesAShareSetOnItsOwnUntilTheNextProgress)
{
    // Written from QML, as a view would, since a write from C++ leaves a binding in place.
    QQuickItem &bar = showQml(u"KTProgressBar { function setShare(share) { percentValue = share } }"_s);
    QMetaObject::invokeMethod(&bar, "setShare", Q_ARG(QVariant, 40));
    EXPECT_THAT(window.texts(), ElementsAre(u"40%"_s, u"(0)"_s));
    // 40% of 200 is 80. The count beside it stays 0, as only setProgress() changes it.
    EXPECT_EQ(window.rectOf(u"fillRect"_s).width(), 80);

    QMetaObject::invokeMethod(&bar, "setProgress", Q_ARG(int, 1), Q_ARG(int, 8));
    EXPECT_THAT(window.texts(), ElementsAre(u"12.5%"_s, u"(1)"_s));
}

TEST_F(Controls, ASpinnerAnimatesOnlyWhileItPlaysAndCanBeSeen)
{
    QQuickItem &holder = showQml(u"Item { Spinner { objectName: 'spinner' } }"_s);
    QQuickItem &spinner = window.item(u"spinner"_s);
    // Returns true at the first change of `turn`, but needs the whole limit to say false. Hence
    // the long limit where movement is expected and the short one where it is not.
    const auto turns = [&spinner](std::chrono::milliseconds limit) {
        const QVariant before = spinner.property("turn");
        return waitUntil([&] { return spinner.property("turn") != before; }, limit);
    };
    constexpr std::chrono::milliseconds A_FEW_FRAMES{80};
    constexpr std::chrono::seconds PATIENTLY{20};

    EXPECT_TRUE(turns(PATIENTLY));
    // Hides the parent, not the spinner, which must also stop when something around it is hidden.
    holder.setVisible(false);
    EXPECT_FALSE(turns(A_FEW_FRAMES));
    holder.setVisible(true);
    spinner.setProperty("speed", 2000);
    EXPECT_TRUE(turns(PATIENTLY));
    QMetaObject::invokeMethod(&spinner, "stop");
    // A new speed must not set a stopped spinner going again.
    spinner.setProperty("speed", 500);
    EXPECT_FALSE(turns(A_FEW_FRAMES));
}

TEST(ControlsOnAPhone, ScaleByDensityAndByTheStage)
{
    // The density and the stage size are fixed as the client is made, so this test needs its own
    // screen: 320 dpi is twice the tablet's 160, on a stage 720 wide.
    TestScreen phone({"tall phone", {720, 1280}, 320});
    phone.showQml(uR"(Column {
        KTButton { objectName: "button"; text: "OK" }
        KTCheckBox { objectName: "box"; text: "Sounds" }
    })"_s);
    EXPECT_EQ(phone.window.rectOf(u"button"_s).size().toSize(), QSize(160, 100));
    EXPECT_EQ(phone.window.rectOf(u"box"_s).height(), 80);
    EXPECT_EQ(phone.window.item(u"Sounds"_s).property("font").value<QFont>().pixelSize(), 28);
}
