#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// A component that holds rules and state and is drawn by its skin. A `ComponentHost` shows it and hands
/// it to the skin's `required property` named `host`. Skins come and go; the component stays.
class SkinnedComponent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")

public:
    /// `skin` is the path of the skin's file below the modules' root: "Ui/popups/StatusBannerSkin.qml".
    explicit SkinnedComponent(const QString &skin);

    QUrl skin() const { return m_skin; }

    bool isCreated() const { return m_created; }
    /// Runs `onCreationComplete()`, unless it has run. The host calls it when it has made a skin.
    void completeCreation();

signals:
    void creationComplete();

protected:
    /// Runs once, when the component first stands on the screen.
    virtual void onCreationComplete() {}

private:
    QUrl m_skin;
    bool m_created = false;
};
