#pragma once

#include "platform/rtmp/RemoteSharedObject.h"
#include "screen/ImageViewerComponent.h"
#include "screen/RecastViewer.h"
#include "ui/components/ImageCanvasComponent.h"

/// The stage tool that shows a presenter's screen: live from the messages that the media server relays, or in
/// a replay as a recorded stream. It works whether or not its tab has been shown.
class LiveImageComponent : public ImageCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(ImageViewerComponent *liveImageViewer READ liveImageViewer CONSTANT)
    Q_PROPERTY(RecastViewer *recastViewer READ recastViewer CONSTANT)
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)

public:
    LiveImageComponent(AppContext &oslObj, std::function<int()> numOfUsers);

    ImageViewerComponent *liveImageViewer() { return &m_liveImageViewer; }
    RecastViewer *recastViewer() { return &m_recastViewer; }
    /// A share is displayed, live or recorded.
    bool isConnected() const;

    /// The room state's "projectionInfo" has been set or has changed.
    void connect(bool announce = true);
    /// The share has ended.
    void disconnect();
    void vncData(const QByteArray &data, bool incremental, qint32 updateIndex);
    /// `position` is in milliseconds on the recording's clock.
    void recastSeekComplete(double position) { m_recastViewer.seek(position); }
    void togglePauseProjection(bool paused) { m_recastViewer.setPaused(paused); }

    /// Switches a live screen between fitted and full size.
    Q_INVOKABLE void toggleFitToScreen();

signals:
    void connectedChanged();

private:
    /// How far the live viewer has come since it last started with a white screen.
    struct CatchUp
    {
        bool askedForImage = false;
        bool gotFirstImage = false;
        bool gotTightInflaters = false;
    };

    void startLiveShare(const ProjectionInfo &share);
    void announceShare();
    void onConnect();
    void joinProjection();
    void onProjectionSynced(const ChangeList &changes);
    void tightInflaters(const CallArguments &arguments);
    void leaveProjectionIfCaughtUp();

    std::function<int()> m_numOfUsers;
    ImageViewerComponent m_liveImageViewer;
    RecastViewer m_recastViewer;
    /// Joined to catch up with a share that is under way.
    RemoteSharedObject m_projection_so;
    CatchUp m_catchUp;
    /// The attendee's last choice. The viewer's own fit, a second after each start, does not change it.
    bool m_fittedToScreen = true;
};
