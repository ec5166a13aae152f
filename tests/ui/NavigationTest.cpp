/*
 * Exercises the stack of views, the tabs and the announcement of a changed right to type. Views
 * report through counters how often they were created and activated, and guarded pointers tell
 * when the navigator has destroyed them. Most tests act through taps and keys and then read the
 * texts on the screen. The slide tests turn animation on and wait until the views that leave are
 * gone.
 */
#include "ui/UiFixture.h"
#include "ui/components/NavigatorManagerComponent.h"
#include "ui/navigation/TabbedViewNavigator.h"

#include <QAbstractItemModelTester>

using namespace Qt::StringLiterals;
using testing::ElementsAre;

namespace {

/// Shows its name, and counts its hooks.
class NamedView : public View
{
public:
    explicit NamedView(const QString &name, const QString &skin = u"Tests/BlankSkin.qml"_s)
        : View(skin)
    {
        // The object name doubles as the text on the screen, so a test can recognise a view by the
        // texts in the window.
        setObjectName(name);
    }

    void onViewActivate() override { ++activations; }
    bool swallowsBackKey() const override { return staysOnBack; }

    // Grows each time the view comes to the front, while creations should stay at one for the life
    // of a view.
    int activations = 0;
    int creations = 0;
    bool staysOnBack = false;

protected:
    void onCreationComplete() override { ++creations; }
};

} // namespace

class Navigation : public UiFixture
{
protected:
    // The navigator owns the view from here on. The returned pointer becomes null when the view is
    // destroyed, so tests can check for that without touching a dead object.
    QPointer<NamedView> push(const QString &name)
    {
        auto view = std::make_unique<NamedView>(name);
        QPointer<NamedView> pushed = view.get();
        ui.navigator().pushView(std::move(view));
        return pushed;
    }

    // Watches the model of views during the whole test and checks that its rows and signals agree
    // with each other.
    const QAbstractItemModelTester tester{ui.navigator().views()};
};

TEST_F(Navigation, TheBackKeyPopsAViewUnlessItIsSwallowedOrTheLast)
{
    const auto room = push(u"room"_s);
    const auto about = push(u"about"_s);
    EXPECT_THAT(window.texts(), ElementsAre(u"about"_s));

    about->staysOnBack = true;
    window.press(Qt::Key_Back);
    EXPECT_THAT(window.texts(), ElementsAre(u"about"_s));

    about->staysOnBack = false;
    window.press(Qt::Key_Back);
    EXPECT_THAT(window.texts(), ElementsAre(u"room"_s));
    EXPECT_TRUE(about.isNull());
    // The first activation came with the push and the second with the return from "about"; the
    // view was not created anew.
    EXPECT_EQ(room->activations, 2);
    EXPECT_EQ(room->creations, 1);
    // With one view left the key is reported as not handled, and the view stays.
    EXPECT_FALSE(ui.navigator().handleBackKey());
    EXPECT_EQ(ui.navigator().length(), 1);
}

TEST_F(Navigation, ANewViewPushesTheOldOneOutWhichThenGoes)
{
    ui.setAnimated(true);
    const auto first = push(u"first"_s);
    const QQuickItem &firstTitle = window.item(u"first"_s);
    const double home = Window::rectOf(firstTitle).x();

    // Watching every step needs no frame, so a slow machine cannot miss the slide.
    QList<double> offsets;
    // The first view is also the context of this connection, so the handler ends with it and does
    // not read the title of a destroyed view.
    QObject::connect(&ui.navigator(), &ViewNavigator::slid, first, [&] {
        if (ui.navigator().leavingView()) {
            offsets.append(Window::rectOf(firstTitle).x() - home);
        }
    });
    ui.navigator().replaceAll(std::make_unique<NamedView>(u"second"_s), ViewNavigator::Slide::Right);

    ASSERT_TRUE(waitUntil([&] { return first.isNull(); }));
    // Sorted offsets mean that the old view moved steadily to the right, without a jump back. The
    // last offset is the full stage width, so it was wholly outside before it was destroyed.
    EXPECT_TRUE(std::ranges::is_sorted(offsets));
    EXPECT_EQ(offsets.last(), stage.width());
    EXPECT_EQ(window.rectOf(u"second"_s).x(), home);
}

TEST_F(Navigation, ChangesDuringASlideOrFromAHookEndOnTheLastView)
{
    ui.setAnimated(true);
    const auto first = push(u"first"_s);
    auto passing = std::make_unique<NamedView>(u"passing"_s);
    // The hook has to be connected before the view is handed over, since the push itself may
    // create it. It then replaces the whole stack while that push, and the slide before it, may
    // still be under way.
    QObject::connect(passing.get(), &View::creationComplete, &ui,
                     [this] { ui.navigator().replaceAll(std::make_unique<NamedView>(u"last"_s)); });
    push(u"second"_s);
    ui.navigator().pushView(std::move(passing));

    ASSERT_TRUE(waitUntil([&] { return ui.navigator().views()->rowCount() == 1; }));
    EXPECT_THAT(window.texts(), ElementsAre(u"last"_s));
    EXPECT_TRUE(first.isNull());
}

TEST_F(Navigation, AFormKeepsTheFocusedFieldAboveTheKeyboard)
{
    ui.navigator().pushView(std::make_unique<NamedView>(u"form"_s, u"Tests/FormSkin.qml"_s));
    window.tap(u"last"_s);
    device.keyboard().setHeight(580);
    // The focused field has to fit between two limits: above the keyboard, and below the action
    // bar, so scrolling it up too far fails as well.
    EXPECT_LE(window.rectOf(u"last"_s).bottom(), stage.height() - 580);
    EXPECT_GE(window.rectOf(u"last"_s).top(), window.rectOf(u"actionBar"_s).bottom());
}

TEST_F(Navigation, AComponentMayDieInItsOwnSkinsHandler)
{
    auto view = std::make_unique<NamedView>(u"form"_s, u"Tests/FormSkin.qml"_s);
    show(*view);
    // The tapped button changes the theme, and this handler destroys the view while the button's
    // own handler is still running.
    QObject::connect(&ui.theme(), &ThemeSelector::themeChanged, view.get(), [&view] { view.reset(); });
    window.tap(u"Enter room"_s);
    EXPECT_THAT(window.texts(), testing::IsEmpty());
}

TEST_F(Navigation, ATabsContentIsCreatedWhenFirstSelectedAndThenKept)
{
    // The contents are declared before the navigator, so on leaving the test the tabs go first and
    // do not outlive what they show.
    NamedView slides(u"slide 1"_s);
    auto notes = std::make_unique<NamedView>(u"some notes"_s);
    NamedView movie(u"a movie"_s);
    TabbedViewNavigator tabs;
    const QAbstractItemModelTester tabsTester(tabs.tabs());
    tabs.addTab(slides, u"Slides"_s);
    tabs.addTab(*notes, u"Notes"_s);
    EXPECT_EQ(tabs.addTab(movie, u"Movie"_s), 2);
    show(tabs);
    const QQuickItem *slidesTitle = window.find(u"slide 1"_s);
    EXPECT_EQ(notes->creations, 0);

    window.tap(u"Notes"_s);
    EXPECT_THAT(window.texts(), ElementsAre(u"Slides"_s, u"Notes"_s, u"Movie"_s, u"some notes"_s));
    tabs.setSelectedIndex(0);
    // There is no tab 7, so the selection stays at 0. Finding the same title item as before shows
    // that the content was kept and not built again.
    tabs.setSelectedIndex(7);
    EXPECT_EQ(window.find(u"slide 1"_s), slidesTitle);

    tabs.setSelectedIndex(2);
    // Destroying a content removes its tab. The movie moves from index 2 to 1 and stays selected.
    notes.reset();
    tabs.setLabel(movie, u"Movie (1)"_s);
    EXPECT_THAT(window.texts(), ElementsAre(u"Slides"_s, u"Movie (1)"_s, u"a movie"_s));
    // Removing the selected tab selects a remaining one, whose content still counts a single
    // creation.
    tabs.removeTab(movie);
    tabs.setTabBarVisible(false);
    EXPECT_THAT(window.texts(), ElementsAre(u"slide 1"_s));
    EXPECT_EQ(slides.creations, 1);
}

TEST(NavigatorManagerComponent, AnnouncesAndStoresEachChangeOfTheRightToType)
{
    struct Manager : NavigatorManagerComponent
    {
        using NavigatorManagerComponent::NavigatorManagerComponent;
        void addNotice(const QString &text, int type, const QString &id) override
        {
            notices.append(u"%1 %2 %3"_s.arg(text, QString::number(type), id));
        }
        QStringList notices;
    };
    TestDevice device;
    TestContext context(device);
    context.room().roomID = 3000001;
    Manager manager(context, {});
    // Reads the preference through a new context on the same device, so a value held only in the
    // first context's memory would not pass.
    const auto stored = [&device] {
        return TestContext(device).myPreferences().disableChat.value(u"3000001"_s);
    };

    context.setMyProfile({{u"permissions"_s, 8}, {u"role"_s, 1}});
    // Asking also takes note of the change: the second call with the same profile answers false
    // and adds no notice.
    EXPECT_TRUE(manager.hasCanTypeChanged());
    EXPECT_FALSE(manager.hasCanTypeChanged());
    EXPECT_TRUE(stored());
    context.setMyProfile({{u"permissions"_s, 0}, {u"role"_s, 1}});
    EXPECT_TRUE(manager.hasCanTypeChanged());
    EXPECT_FALSE(stored());
    EXPECT_THAT(manager.notices,
                ElementsAre(u"An organizer has disabled your chat entry. 5 AttendeeChatDisabled"_s,
                            u"An organizer has reenabled your chat entry. 5 AttendeeChatDisabled"_s));
}
