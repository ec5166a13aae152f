#pragma once

#include "platform/device/QmlEngine.h"

#include <QQuickWindow>

#include <memory>

class UiContext;

/// The client's window. It has its own engine, shows the view stack under the popup layer, reports its size
/// as the stage's and takes the device's back key. It must be destroyed before its context.
class StageWindow : public QQuickWindow
{
    Q_OBJECT

public:
    explicit StageWindow(UiContext &ui);
    ~StageWindow() override;

    UiContext &ui() const { return m_ui; }
    QQmlEngine &engine() { return m_engine; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createSkin();

    UiContext &m_ui;
    QmlEngine m_engine;
    std::unique_ptr<QQuickItem> m_skin;
};
