#pragma once

#include <QObject>

/// Measures the keyboard that a touch device lays over the bottom of the screen.
class SoftKeyboard : public QObject
{
    Q_OBJECT

public:
    SoftKeyboard();

    /// In pixels; 0 while the keyboard is closed, or open and not measured yet.
    int height() const { return m_height; }
    void setHeight(int height);

signals:
    void heightChanged();

private:
    void measure();

    int m_height = 0;
};
