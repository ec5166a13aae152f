/*
 * Finds items in a client's window, sends it input and reads its pictures. Lookups by name or text
 * rest on visibleItems(), which settles the window and then lists the items from back to front;
 * item() repeats such a lookup until it succeeds or the time is up. Input methods settle after
 * their events, so the next lookup sees the outcome. Colours are judged against the commonest
 * colour of a picture, which is taken for its ground. As the engine's URL interceptor, the class
 * can also put a stub in place of the web engine's QML file.
 */
#include "support/Window.h"

#include "support/TestProcess.h"
#include "support/Wait.h"
#include "ui/UiContext.h"
#include "ui/theme/StyleSheet.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int DRAG_STEPS = 10;
constexpr int DRAG_STEP_MILLISECONDS = 16;

// Lists an item before its children, and siblings by rising z, so the last entry counts as the
// frontmost. An item that is hidden or wholly transparent takes its whole subtree with it.
void collectVisibleItems(QQuickItem &item, QList<QQuickItem *> &items)
{
    if (!item.isVisible() || item.opacity() == 0) {
        return;
    }
    items.append(&item);
    QList<QQuickItem *> children = item.childItems();
    // The sort must be stable: siblings of equal z keep their order as children, in which the
    // later one is drawn on top. Children with z 1, 0, 0 come out as the second, the third, the
    // first.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *one, const QQuickItem *other) { return one->z() < other->z(); });
    for (QQuickItem *child : children) {
        collectVisibleItems(*child, items);
    }
}

// The picture needs at least one pixel, as an empty range has no maximum. Between equally common
// colours the order of the hash decides.
QRgb commonestColour(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    return std::ranges::max(counts.keys(), {}, [&counts](QRgb colour) { return counts[colour]; });
}

// Climbs the chain of parent items, so an item counts as within itself. A null object, or one that
// is no QQuickItem, gives false.
bool isWithin(const QObject *object, const QQuickItem &ancestor)
{
    for (const auto *item = qobject_cast<const QQuickItem *>(object); item; item = item->parentItem()) {
        if (item == &ancestor) {
            return true;
        }
    }
    return false;
}

void collectAccessible(QAccessibleInterface &element, const QQuickItem &ancestor, QAccessible::Role role,
                       QList<QAccessibleInterface *> &found)
{
    for (int index = 0; index < element.childCount(); ++index) {
        if (QAccessibleInterface *child = element.child(index)) {
            if (child->role() == role && isWithin(child->object(), ancestor)) {
                found.append(child);
            }
            // The search goes on below every child, whether it matched or not, because an element
            // of the wanted role can stand inside one of another role.
            collectAccessible(*child, ancestor, role, found);
        }
    }
}

} // namespace

Window::Window(StageWindow &stage, WebEngine webEngine)
    : m_stage(stage)
    , m_webEngine(webEngine)
{
    // A warning is recorded as a failure, but the test runs on. The stage is the context of the
    // connection, which therefore lasts as long as the stage does.
    QObject::connect(&stage.engine(), &QQmlEngine::warnings, &stage, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings) {
            ADD_FAILURE() << "QML warning: " << warning.toString().toStdString();
        }
    });
    // Only addresses that the engine resolves from here on pass through intercept().
    stage.engine().addUrlInterceptor(this);
    stage.ui().setAnimated(false);
    stage.show();
    stage.requestActivate();
    EXPECT_TRUE(waitUntil([&stage] { return stage.isExposed(); }));
}

Window::~Window()
{
    // Accessibility is a switch for the whole process, so it is turned off for the tests that
    // follow. The engine belongs to the stage, which must outlive this object, and would otherwise
    // keep a dangling interceptor.
    QAccessible::setActive(false);
    m_stage.engine().removeUrlInterceptor(this);
}

QQuickItem *Window::find(const QString &name)
{
    const QList<QQuickItem *> found = findAll(name);
    return found.isEmpty() ? nullptr : found.last();
}

// Object names win: texts are compared only when no visible item has the name. If an item is named
// "play", a label that reads "play" is not found by that word.
QList<QQuickItem *> Window::findAll(const QString &name)
{
    QList<QQuickItem *> byName = visibleItems();
    QList<QQuickItem *> byText = byName;
    byName.removeIf([&name](const QQuickItem *item) { return item->objectName() != name; });
    if (!byName.isEmpty()) {
        return byName;
    }
    byText.removeIf([&name](const QQuickItem *item) { return textOf(*item) != name; });
    return byText;
}

QString Window::textOf(const QQuickItem &item)
{
    // The displayed text is what a person sees, so a password field gives its mask characters.
    // Classes are compared by name because Qt keeps these types private.
    if (item.inherits("QQuickTextInput")) {
        return item.property("displayText").toString();
    }
    if (!item.inherits("QQuickText") && !item.inherits("QQuickTextEdit")) {
        return {};
    }
    const QString text = item.property("text").toString();
    // Only an item set to RichText has its markup taken out. Under any other format the text is
    // returned as written, so "<i>" stays "<i>".
    const bool isRich = item.property("textFormat").toInt() == Qt::RichText;
    // Nobody sees the marks that set a name apart from the text around it.
    static const QRegularExpression ISOLATES(u"[\u2066-\u2069]"_s);
    return QString(isRich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text).remove(ISOLATES);
}

bool Window::showsText(const QString &part)
{
    // The filter is a case-sensitive search for a part of the text, where find() wants the whole.
    return !texts().filter(part).isEmpty();
}

QStringList Window::texts()
{
    QStringList all;
    for (const QQuickItem *item : visibleItems()) {
        all.append(textOf(*item));
    }
    all.removeAll(QString());
    return all;
}

void Window::startScreenReader()
{
    QAccessible::setActive(true);
}

// Waits for the item as item() does, and throws if it never shows. The interfaces belong to Qt and
// must not be deleted by the caller.
QList<QAccessibleInterface *> Window::accessibleWithin(const QString &name, QAccessible::Role role)
{
    QList<QAccessibleInterface *> found;
    // The tree holds only the items that have something to say, so it is read from the window down.
    collectAccessible(*QAccessible::queryAccessibleInterface(&m_stage), item(name), role, found);
    return found;
}

QStringList Window::namesWithin(const QString &name, QAccessible::Role role)
{
    QStringList names;
    for (const QAccessibleInterface *element : accessibleWithin(name, role)) {
        names.append(element->text(QAccessible::Name));
    }
    return names;
}

QStringList Window::chosenWithin(const QString &name, QAccessible::Role role)
{
    QStringList names;
    for (const QAccessibleInterface *element : accessibleWithin(name, role)) {
        const QAccessible::State state = element->state();
        if (state.checked || state.selected) {
            names.append(element->text(QAccessible::Name));
        }
    }
    return names;
}

QQuickItem &Window::item(const QString &name)
{
    QQuickItem *found = nullptr;
    // Each round of the wait looks the item up anew and keeps the last result, so the reference
    // returned is to an item that was visible a moment ago. It is valid only while that item
    // lives.
    if (!waitUntil([&] { return (found = find(name)) != nullptr; })) {
        throw std::runtime_error(
            u"No \"%1\" on the screen, which shows: %2"_s.arg(name, texts().join(u" | ")).toStdString());
    }
    return *found;
}

bool Window::waitFor(const QString &name)
{
    return waitUntil([&] { return shows(name); });
}

bool Window::waitForText(const QString &part)
{
    return waitUntil([&] { return showsText(part); });
}

bool Window::waitUntilGone(const QString &name)
{
    return waitUntil([&] { return !shows(name); });
}

void Window::settle()
{
    bool drawn = false;
    // Its end cuts the connection, so a later frame cannot write to `drawn` after this method has
    // returned.
    const QObject context;
    QObject::connect(&m_stage, &QQuickWindow::frameSwapped, &context, [&drawn] { drawn = true; });
    processEvents();
    // A frame that was already under way may have been reported while the waiting events ran.
    // Clearing the flag makes the wait below end on a later one, which shows what those events
    // changed.
    drawn = false;
    m_stage.update();
    // A window that is not exposed draws no frames, so waiting for one would only run into the
    // limit.
    EXPECT_TRUE(waitUntil([&] { return drawn || !m_stage.isExposed(); }));
}

// Sends the request straight to the window instead of queueing it, so other waiting events stay
// undelivered, unlike in settle().
void Window::drawNow()
{
    QEvent frame(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&m_stage, &frame);
}

QRectF Window::rectOf(const QQuickItem &item)
{
    return item.mapRectToScene({QPointF(), item.size()});
}

void Window::tap(QQuickItem &item)
{
    tap(rectOf(item).center());
}

void Window::tap(QPointF position)
{
    QTest::mouseClick(&m_stage, Qt::LeftButton, {}, position.toPoint());
    settle();
}

void Window::doubleTap(QPointF position)
{
    QTest::mouseDClick(&m_stage, Qt::LeftButton, {}, position.toPoint());
    settle();
}

// Moves in equal steps, the last of which lands on the target before the release. From (0, 0) to
// (100, 50) the pointer passes (10, 5), (20, 10) and so on, with 16 ms before each move, about 160
// ms in all.
void Window::drag(QPointF from, QPointF to)
{
    QTest::mousePress(&m_stage, Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        QTest::mouseMove(&m_stage, (from + (to - from) * step / DRAG_STEPS).toPoint(),
                         DRAG_STEP_MILLISECONDS);
    }
    QTest::mouseRelease(&m_stage, Qt::LeftButton, {}, to.toPoint());
    settle();
}

void Window::hover(QPointF position)
{
    // Qt drops a move to where the pointer already is, also where an earlier window's test left it.
    QTest::mouseMove(&m_stage, position.toPoint() + QPoint(1, 0));
    QTest::mouseMove(&m_stage, position.toPoint());
    settle();
}

void Window::type(const QString &text)
{
    activate();
    for (const QChar character : text) {
        // Qt's codes for Latin letters are those of the capitals: "a" is sent as Key_A with the
        // text "a". No Shift is sent, not even for a capital.
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, &m_stage, key, QString(character), {});
    }
    settle();
}

void Window::fill(const QString &name, const QString &text)
{
    activate();
    tap(name);
    press(Qt::Key_A, Qt::ControlModifier);
    // Needed when the new text is empty: type() then sends no key that would replace the
    // selection.
    press(Qt::Key_Delete);
    type(text);
}

void Window::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    activate();
    QTest::keyClick(&m_stage, key, modifiers);
    settle();
}

void Window::resize(QSize size)
{
    m_stage.resize(size);
    // The content item takes the new size only once the window has handled its resize event, so a
    // lookup before that would see the old layout.
    EXPECT_TRUE(waitUntil([&] { return m_stage.contentItem()->size() == size; }));
    settle();
}

QImage Window::grab()
{
    settle();
    return m_stage.grabWindow();
}

QImage Window::grab(const QString &name)
{
    // Item coordinates serve as pixel coordinates of the picture, which fits a device pixel ratio
    // of 1.
    const QRect area = rectOf(name).toRect();
    return grab().copy(area);
}

int Window::pixelsOfColour(QQuickItem &item, const QColor &colour)
{
    const QImage picture = grab().copy(rectOf(item).toRect());
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += picture.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

QColor Window::shownTint(const QImage &picture, const QColor &tint)
{
    return stylesheet::visibleOn(tint, commonestColour(picture));
}

double Window::strongestContrast(const QImage &picture)
{
    const QRgb ground = commonestColour(picture);
    // 1 is the contrast of a colour with itself, so a picture of one colour gives 1.
    double strongest = 1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            strongest = std::max(strongest, stylesheet::contrast(picture.pixel(x, y), ground));
        }
    }
    return strongest;
}

void Window::screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("OSTRELIN_SCREENSHOTS");
    // With the variable unset or empty nothing is drawn or saved, so calls can stay in the tests.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(QDir().mkpath(folder) && grab().save(QDir(folder).filePath(name + u".png"_s)));
    }
}

QUrl Window::intercept(const QUrl &url, DataType /*type*/)
{
    // Only the file name is compared, whatever the folder. Any other address is returned
    // unchanged.
    const bool isReplaced = m_webEngine == WebEngine::Stub && url.fileName() == u"WebEngineItem.qml";
    return isReplaced ? QUrl::fromLocalFile(sourcePath(u"tests/support/WebEngineStub.qml"_s)) : url;
}

void Window::activate()
{
    // With two clients in one test, keys go to the window that was activated last.
    if (!m_stage.isActive()) {
        m_stage.requestActivate();
        EXPECT_TRUE(waitUntil([this] { return m_stage.isActive(); }));
    }
}

QList<QQuickItem *> Window::visibleItems()
{
    settle();
    QList<QQuickItem *> items;
    collectVisibleItems(*m_stage.contentItem(), items);
    return items;
}
