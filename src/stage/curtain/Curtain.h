#pragma once

#include "platform/amf/Value.h"
#include "stage/curtain/CurtainCountDown.h"
#include "ui/components/NavigatorCanvasComponent.h"

/// The room's hold screen. While it is down it hides the stage and silences the room, and may have music of
/// its own. It rises five seconds after the presenter says so.
class Curtain : public NavigatorCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(bool panelVisible MEMBER m_panelVisible NOTIFY changed)
    /// Rich text.
    Q_PROPERTY(QString curtainText MEMBER m_curtainText NOTIFY changed)
    Q_PROPERTY(bool allowsMute MEMBER m_allowsMute NOTIFY changed)
    Q_PROPERTY(bool noMusic MEMBER m_noMusic NOTIFY changed)

public:
    explicit Curtain(AppContext &oslObj);

    /// Takes a new value of the room state's "curtain", and says whether that lowered or raised it. A new
    /// record while it is down changes nothing.
    bool handleCurtain(const Value &value);
    /// The attendee's choice, which is kept for other rooms.
    Q_INVOKABLE void setNoMusic(bool noMusic);

    void roomEndingCleanup() override { m_countDown.stop(); }

signals:
    void changed();
    /// The room's own sound is to stop, or to come back.
    void toggled(bool down);
    /// An empty name only stops the curtain's music.
    void musicChanged(const QString &name, bool loop);

private:
    void lower(const Value &mediaOptions);
    void toggleCurtain();
    QString textFor(const Value &curtain) const;

    CurtainCountDown m_countDown;
    bool m_state = false;
    bool m_panelVisible = false;
    QString m_curtainText;
    bool m_allowsMute = false;
    bool m_noMusic = false;
};
