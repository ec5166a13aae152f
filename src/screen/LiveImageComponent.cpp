/*
 * Shows a share in one of two viewers, live or recorded, and stops the other when one starts. For
 * a live share, vncData() feeds the updates to the VNC client. A viewer that starts in the middle
 * of a share joins the shared object: a change list from it leads to the request for the full
 * image, and tightInflaters() hands on the stream state. m_catchUp tracks these steps from each
 * start, and once both parts have come the object is left again.
 */
#include "screen/LiveImageComponent.h"

#include "common/AppContext.h"
#include "common/Tools.h"

#include <utility>

using namespace Qt::StringLiterals;

LiveImageComponent::LiveImageComponent(AppContext &oslObj, std::function<int()> numOfUsers)
    : ImageCanvasComponent(oslObj, u"Screen/LiveImageSkin.qml"_s)
    , m_numOfUsers(std::move(numOfUsers))
    , m_liveImageViewer(oslObj.clock())
    , m_recastViewer(oslObj)
    , m_projection_so(oslObj.nc(), u"projection_so"_s, RemoteSharedObject::Persistence::Transient)
{
    const VNCClient *vnc = &m_liveImageViewer.vnc();
    // The qualified name is needed because this class's own connect() hides the inherited one.
    QObject::connect(vnc, &VNCClient::connected, this, &LiveImageComponent::onConnect);
    // isConnected() looks at both viewers, so connectedChanged() is raised from both.
    QObject::connect(vnc, &VNCClient::screenChanged, this, &LiveImageComponent::connectedChanged);
    QObject::connect(vnc, &VNCClient::fullImageWanted, this, &LiveImageComponent::joinProjection);
    QObject::connect(vnc, &VNCClient::tightStatusWanted, this, [this, &oslObj](qint32 updateIndex) {
        oslObj.nc().call(u"getTightStatus"_s, {updateIndex});
        if (!m_catchUp.askedForImage) {
            // The updates right after the opening image were lost. Only those who have joined the object hear
            // the stream state, so without a new start the picture would stand still for good.
            oslObj.addLog(u"[LiveImage] The first updates are missing"_s);
            m_liveImageViewer.vnc().resetViewer();
        }
    });
    QObject::connect(vnc, &VNCClient::logged, &oslObj, &AppContext::addLog);
    QObject::connect(&m_liveImageViewer, &ImageViewerComponent::doubleTapped, this,
                     &LiveImageComponent::toggleFitToScreen);
    QObject::connect(&m_recastViewer, &RecastViewer::streamChanged, this,
                     &LiveImageComponent::connectedChanged);

    QObject::connect(&m_projection_so, &RemoteSharedObject::synced, this,
                     &LiveImageComponent::onProjectionSynced);
    m_projection_so.setClient(
        {{"tightInflaters", [this](const CallArguments &arguments) { tightInflaters(arguments); }}});
}

bool LiveImageComponent::isConnected() const
{
    return m_liveImageViewer.vnc().isConnected() || m_recastViewer.stream() != nullptr;
}

void LiveImageComponent::connect(bool announce)
{
    const ProjectionInfo share(oslObj().roomState("projectionInfo"));
    oslObj().addLog(u"[LiveImage] connect called from VS.  Projection started by user: "_s + share.userID);

    // A recastProjNo of 0 leads to the live viewer even when the room is not in live mode.
    if (oslObj().room().playMode == Constants::PLAY_LIVE || share.recastProjNo == 0) {
        startLiveShare(share);
    } else if (m_recastViewer.isPlaying(share.recastProjNo)) {
        // A repeated call for the recording that is already playing neither restarts nor announces
        // it.
        return;
    } else {
        m_liveImageViewer.stopViewer();
        m_recastViewer.play(share, m_numOfUsers());
    }
    if (announce) {
        announceShare();
    }
}

void LiveImageComponent::disconnect()
{
    oslObj().addLog(u"[LiveImage] disconnecting"_s);
    m_recastViewer.close();
    m_liveImageViewer.stopViewer();
}

void LiveImageComponent::vncData(const QByteArray &data, bool incremental, qint32 updateIndex)
{
    VNCClient &vnc = m_liveImageViewer.vnc();
    if (!vnc.isConnected()) {
        return;
    }
    if (!incremental) {
        m_catchUp.gotFirstImage = true;
        leaveProjectionIfCaughtUp();
    } else if (!m_catchUp.gotFirstImage && !m_catchUp.askedForImage) {
        // The opening image went by before the viewer had started, and no other will come unasked.
        joinProjection();
    }
    vnc.vncData(data, incremental, updateIndex);
}

void LiveImageComponent::toggleFitToScreen()
{
    if (isConnected()) {
        m_fittedToScreen = !m_fittedToScreen;
        m_liveImageViewer.enableFitToScreen(m_fittedToScreen);
    }
}

void LiveImageComponent::startLiveShare(const ProjectionInfo &share)
{
    m_recastViewer.close();
    m_liveImageViewer.startViewer({share.size, share.bpp, share.useTightEncoding});
    // The attendee's choice holds for the first second, until the viewer's own timer fits the
    // screen.
    m_liveImageViewer.enableFitToScreen(m_fittedToScreen);
}

void LiveImageComponent::announceShare()
{
    AppContext &context = oslObj();
    if (!Tools::rightAfterLogin(context) && context.roomProperties().notifyOnProjection
        && context.myPreferences().playSoundOnProjection) {
        context.playSound(u"PROJ"_s);
    }
}

void LiveImageComponent::onConnect()
{
    oslObj().addLog(u"[LiveImage] onConnect."_s);
    oslObj().removeNotice(u"RetryWindow"_s);
    // The reset must come before joinProjection() sets its own flag. A gotFirstImage left from an
    // earlier start would keep vncData() from asking for the image, and a reset after the join
    // would let it ask twice.
    m_catchUp = {};
    // The flag is used up here, so a later start joins at once only if it has been set again.
    if (std::exchange(oslObj().room().projectionPreviouslyStarted, false)) {
        joinProjection();
    }
}

/// Each join is answered with a first change list, upon which the full image is asked for.
void LiveImageComponent::joinProjection()
{
    // Set at the join and not at the answer, or each update that arrives in between would join
    // again.
    m_catchUp.askedForImage = true;
    m_projection_so.connect();
}

void LiveImageComponent::onProjectionSynced(const ChangeList &changes)
{
    for (const SharedObjectChange &change : changes) {
        // Only a Clear leads to a request; other changes of the object are ignored.
        if (change.code == SharedObjectChange::Code::Clear) {
            oslObj().addLog(u"Calling getFullImage"_s);
            oslObj().nc().call(u"getFullImage"_s);
        }
    }
}

void LiveImageComponent::tightInflaters(const CallArguments &arguments)
{
    // Everyone who has joined the object hears the answers to everyone else.
    VNCClient &vnc = m_liveImageViewer.vnc();
    if (vnc.initialTightInflaterIndex() != arguments[0].toInt32()) {
        return;
    }
    TightStatus status;
    for (qsizetype i = 0; i < std::ssize(status); ++i) {
        // Argument 0 is the update index, so status[0] comes from argument 1. An argument that is
        // not bytes leaves its entry untouched.
        if (const Value stream = arguments[i + 1]; stream.isBytes()) {
            status[i] = stream.toBytes();
        }
    }
    vnc.onTightStatus(status);
    m_catchUp.gotTightInflaters = true;
    leaveProjectionIfCaughtUp();
}

void LiveImageComponent::leaveProjectionIfCaughtUp()
{
    // Either part may come last, so the handlers of both call this. While the image is there but
    // the stream state is not, the object stays joined, because the answer arrives through it.
    if (m_catchUp.gotFirstImage && m_catchUp.gotTightInflaters) {
        m_projection_so.close();
    }
}
