#include "platform/device/SoftKeyboard.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>

SoftKeyboard::SoftKeyboard()
{
    // Some systems announce the keyboard first and its size only once it has slid in.
    connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this, &SoftKeyboard::measure);
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
            &SoftKeyboard::measure);
}

void SoftKeyboard::setHeight(int height)
{
    if (height != m_height) {
        m_height = height;
        emit heightChanged();
    }
}

void SoftKeyboard::measure()
{
    const QInputMethod *method = QGuiApplication::inputMethod();
    setHeight(method->isVisible() ? qRound(method->keyboardRectangle().height()) : 0);
}
