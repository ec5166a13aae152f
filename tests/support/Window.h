#pragma once

#include "ui/StageWindow.h"

#include <QAccessible>
#include <QImage>
#include <QQmlAbstractUrlInterceptor>
#include <QQuickItem>

/// Drives a client's window as a user would, with real pointer and key events. Any QML warning fails the
/// test.
///
/// An item is named by its `objectName` or, failing that, by the whole of the text that it shows. Only items
/// that are visible count, and of several the frontmost. Whatever takes a name waits for the item, and throws
/// if it never shows, which ends the test as failed.
class Window : private QQmlAbstractUrlInterceptor
{
public:
    /// The stub shows a page's address as its text. A suite that asks for the real engine has "Web" in its
    /// name.
    enum class WebEngine { Stub, Real };

    /// Shows the window and switches its slides and fades off.
    explicit Window(StageWindow &stage, WebEngine webEngine = WebEngine::Stub);
    ~Window() override;
    Q_DISABLE_COPY_MOVE(Window)

    // What is on the screen now.
    QQuickItem *find(const QString &name);
    /// From back to front.
    QList<QQuickItem *> findAll(const QString &name);
    bool shows(const QString &name) { return find(name) != nullptr; }
    /// Whether some visible text holds these words.
    bool showsText(const QString &part);
    /// Every visible text, rich text without its markup.
    QStringList texts();
    /// The text that the item draws, as a person reads it; empty for an item that draws none.
    static QString textOf(const QQuickItem &item);

    /// Switches accessibility on, as a screen reader at work before the client starts would, until the end.
    void startScreenReader();
    /// What a screen reader is told of the elements of that role within the item, in reading order: their
    /// names, or those of the ones that it hears are chosen (checked or selected).
    QStringList namesWithin(const QString &name, QAccessible::Role role);
    QStringList chosenWithin(const QString &name, QAccessible::Role role);

    // Waiting.
    QQuickItem &item(const QString &name);
    [[nodiscard]] bool waitFor(const QString &name);
    [[nodiscard]] bool waitForText(const QString &part);
    [[nodiscard]] bool waitUntilGone(const QString &name);
    /// Lets the window lay itself out and draw a frame.
    void settle();
    /// Draws a frame at once, where the window would wait for its turn.
    void drawNow();

    /// Where the item stands in the window.
    QRectF rectOf(const QString &name) { return rectOf(item(name)); }
    static QRectF rectOf(const QQuickItem &item);

    // Input.
    void tap(const QString &name) { tap(item(name)); }
    void tap(QQuickItem &item);
    void tap(QPointF position);
    void doubleTap(QPointF position);
    void drag(QPointF from, QPointF to);
    void hover(QPointF position);
    /// Types into whatever has the keyboard focus.
    void type(const QString &text);
    /// Taps the field and replaces its text.
    void fill(const QString &name, const QString &text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void resize(QSize size);

    // Pictures.
    QImage grab();
    QImage grab(const QString &name);
    /// How many of the item's pixels have exactly that colour: those of a symbol that its tint covers whole.
    int pixelsOfColour(const QString &name, const QColor &colour)
    {
        return pixelsOfColour(item(name), colour);
    }
    int pixelsOfColour(QQuickItem &item, const QColor &colour);
    /// A theme's tint as a symbol shows it on the picture's ground, its commonest colour: shaded where it
    /// would not stand out. And how many of the item's pixels have it.
    static QColor shownTint(const QImage &picture, const QColor &tint);
    int pixelsOfTint(const QString &name, const QColor &tint)
    {
        return pixelsOfColour(name, shownTint(grab(name), tint));
    }
    /// The contrast to the picture's ground of the colour that stands out the most: that of a symbol or a
    /// text drawn on it, where it covers whole pixels.
    static double strongestContrast(const QImage &picture);
    /// Saves NAME.png in the folder that OSTRELIN_SCREENSHOTS names, if it names one.
    void screenshot(const QString &name);

private:
    QUrl intercept(const QUrl &url, DataType type) override;
    void activate();
    QList<QQuickItem *> visibleItems();
    QList<QAccessibleInterface *> accessibleWithin(const QString &name, QAccessible::Role role);

    StageWindow &m_stage;
    WebEngine m_webEngine;
};
