/*
 * Leads the client from the opening link through login and room to the end view. Two things must
 * come together before a login shows: the language file and a link that names a room, and they may
 * arrive in either order. An accepted login creates the room, whose signals then bring up the main
 * view and later the end view. The room is given up in dropRoom, which a new link, a restart and
 * the end view share.
 */
#include "core/Ostrelin.h"

#include "core/login/LoginView.h"
#include "core/login/NoArgsView.h"
#include "core/login/OwnProfile.h"
#include "core/login/UserInfoView.h"
#include "core/room/Room.h"
#include "core/views/AboutView.h"
#include "core/views/EndRoomView.h"
#include "core/views/MainView.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto LANGUAGE = "EN"_L1;

} // namespace

Ostrelin::Ostrelin(Device &device, Settings settings)
    : AppContext(device, std::move(settings))
{
    connect(&device, &Device::invoked, this, &Ostrelin::onInvoke);
    // The one text shown through this alert is the failed language load, without which no view can
    // follow, so dismissing it ends the application.
    connect(&m_alert, &AlertMsg::removed, this, [this] { exitApp(EXIT_FAILURE); });
    // Before any link: the language file always comes from the default host.
    loadLanguageData();
    if (this->settings().inTestMode()) {
        // The link goes in first, because handling it picks a theme of its own, which the next
        // line then overrides.
        onInvoke({this->settings().testLink()});
        m_ui.theme().setTheme(ThemeSelector::THEME_2);
    }
}

Ostrelin::~Ostrelin()
{
    // Cut before the members are torn down, so that an alert removed during the teardown cannot
    // call exitApp.
    m_alert.disconnect(this);
    // Members die in reverse order of declaration, which puts the room before m_ui. The main view
    // refers to the room, so the views are cleared while it still exists.
    m_ui.navigator().clear();
}

void Ostrelin::loadLanguageData()
{
    const QUrl address(serviceURL() + "/pages/kt2/swf/assets/xml/lang/mobile/flex_"_L1 + LANGUAGE
                       + ".xml"_L1);
    m_languageRequest = http().get(address, [this](const auto &file) { onLanguageDataLoaded(file); });
}

void Ostrelin::onLanguageDataLoaded(const std::optional<QByteArray> &file)
{
    auto languageData = LanguageData::parse(file.value_or(""));
    if (!languageData) {
        m_alert.show(u"Error"_s,
                     "Error while loading language data. Please check your internet connection and then "
                     "relogin. \nLanguage Data is "_L1
                         + LANGUAGE);
        return;
    }
    setLanguageData(std::move(*languageData));
    // Until this is set, a link is only stored and the login waits for this method. Afterwards
    // finaliseAfterLoginInfo shows the login itself.
    m_langLoaded = true;
    showLoginOrNoArgs();
}

void Ostrelin::onInvoke(const QStringList &arguments)
{
    const auto link = InvocationArguments::fromLink(arguments.join(u','));
    // Only a connected room holds off a link. A room that is still connecting, or has lost its
    // connection, is dropped in favour of the new link.
    if (!link || (m_currentRoom && m_currentRoom->isConnected())) {
        return;
    }
    // A link that names no room must not take the room from under a login that is already on screen.
    if (link->argsPassed() || !m_langLoaded || !invocation().argsPassed()) {
        finaliseAfterLoginInfo(*link);
    }
}

void Ostrelin::finaliseAfterLoginInfo(const InvocationArguments &arguments)
{
    // The old room goes while its own invocation is still in place, so nothing it reads on its way
    // out belongs to the new link.
    dropRoom();
    setInvocation(arguments);

    const ThemeSelector::Colors colors{arguments.color1, arguments.color4, arguments.color3};
    if (colors == ThemeSelector::Colors()) {
        m_ui.theme().setTheme(ThemeSelector::THEME_1);
    } else {
        m_ui.theme().setCustomColors(colors);
    }

    // A link that names no room shows nothing here. Before the language file arrives,
    // onLanguageDataLoaded will choose the view; after that the NoArgsView is already up, and a
    // second one would be stacked on it.
    if (m_langLoaded && arguments.argsPassed()) {
        showLoginOrNoArgs();
    }
}

void Ostrelin::connectToFMS(const Value::Record &loginInfo)
{
    // Must precede the room: a ConnectionManager reads its servers and path from the room's login
    // info as soon as it is constructed.
    service::adoptLogin(*this, loginInfo);
    m_currentRoom = std::make_unique<Room>(*this);
    connect(m_currentRoom.get(), &Room::wasSetUp, this, &Ostrelin::showRoom);
    connect(&m_currentRoom->end(), &EndOfRoom::ended, this, &Ostrelin::showEnd);
}

void Ostrelin::dropRoom()
{
    // Taken out first, so that whatever the room does while it dies finds no room.
    if (const auto room = std::move(m_currentRoom)) {
        // The local variable keeps the room alive to the end of this block, so sounds, popups and
        // views are gone before it is destroyed. Without a room the whole method does nothing.
        m_soundManager.stopAllSounds();
        m_ui.notices().closeAllPopups();
        // Its view must not outlive it, even while sliding out.
        if (m_ui.navigator().findChild<MainView *>()) {
            m_ui.navigator().clear();
        }
    }
}

void Ostrelin::restart()
{
    dropRoom();
    setInvocation(invocation());
    showLogin(ViewNavigator::Slide::Right);
}

void Ostrelin::showLoginOrNoArgs()
{
    if (invocation().argsPassed()) {
        showLogin(ViewNavigator::Slide::Left);
        return;
    }
    auto view = std::make_unique<NoArgsView>(*this);
    connect(view.get(), &NoArgsView::argumentsFetched, this, &Ostrelin::finaliseAfterLoginInfo);
    m_ui.navigator().pushView(std::move(view));
}

void Ostrelin::showLogin(ViewNavigator::Slide slide)
{
    // The views of an earlier link linger while they slide out, and their replies must not count.
    for (const ClientView *earlier : m_ui.navigator().findChildren<ClientView *>()) {
        earlier->disconnect(this);
    }
    auto view = std::make_unique<LoginView>(*this);
    connect(view.get(), &LoginView::authenticated, this, &Ostrelin::connectToFMS);
    connect(view.get(), &LoginView::userInfoNeeded, this, &Ostrelin::showUserInfo);
    m_ui.navigator().replaceAll(std::move(view), slide);
}

void Ostrelin::showUserInfo(const Value::Record &loginInfo)
{
    auto view = std::make_unique<UserInfoView>(*this, loginInfo);
    connect(view.get(), &UserInfoView::authenticated, this, &Ostrelin::connectToFMS);
    m_ui.navigator().pushView(std::move(view));
}

void Ostrelin::showRoom()
{
    auto view = std::make_unique<MainView>(*this, *m_currentRoom);
    connect(view.get(), &MainView::aboutRequested, this, &Ostrelin::showAbout);
    connect(view.get(), &MainView::exitRequested, &m_currentRoom->end(), &EndOfRoom::exitRoom);
    m_ui.navigator().replaceAll(std::move(view));
}

void Ostrelin::showAbout()
{
    auto view = std::make_unique<AboutView>(*this);
    connect(view.get(), &AboutView::backRequested, this, [this] { m_ui.navigator().popView(); });
    m_ui.navigator().pushView(std::move(view));
}

void Ostrelin::showEnd(const EndRoomInfo &info)
{
    m_ui.navigator().replaceAll(std::make_unique<EndRoomView>(*this, info));
    // The room goes with the last view that shows it, once that has slid out.
    Room *room = m_currentRoom.get();
    // This runs inside a signal of the room's own EndOfRoom, so deleting the room right here would
    // destroy the sender in mid-signal. The room is also the context of the connection below: if a
    // new link drops it first, the connection goes with it and cannot drop a later room.
    const auto drop = [this, room] { clock().callLater(room, [this] { dropRoom(); }); };
    if (const auto *mainView = m_ui.navigator().findChild<MainView *>()) {
        connect(mainView, &QObject::destroyed, room, drop);
    } else {
        drop();
    }
}

Value Ostrelin::roomState(QAnyStringView key) const
{
    // Outside a room every key gives an empty Value, so callers need not check for a room first.
    return m_currentRoom ? m_currentRoom->join().roomState()[key] : Value();
}

bool Ostrelin::isRoomEnding() const
{
    return m_currentRoom && m_currentRoom->end().hasBegun();
}

void Ostrelin::handleComponentReady(const QString &)
{
    if (m_currentRoom) {
        m_currentRoom->handleComponentReady();
    }
}

void Ostrelin::playSound(const QString &id, bool loop)
{
    m_soundManager.playSound(id, loop);
}

void Ostrelin::stopLoop()
{
    m_soundManager.stopLoop();
}

void Ostrelin::showHTMLIFrame(const QString &address, const QString &location, double wRatio, double hRatio)
{
    m_ui.notices().showHTMLIFrame(address, location, wRatio, hRatio);
}

void Ostrelin::removeNotice(const QString &name)
{
    m_ui.notices().removeNotice(name);
}
