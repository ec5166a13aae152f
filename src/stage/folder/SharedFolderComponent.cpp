#include "stage/folder/SharedFolderComponent.h"

#include "common/AppContext.h"
#include "common/Tools.h"
#include "stage/folder/MD5.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

/// The service's own documents carry this mark in their names, and are kept in a room of their own.
constexpr auto SERVICE_DOCUMENT_MARK = "_tarvosa "_L1;
constexpr double SERVICE_DOCUMENTS_ROOM_ID = 3;
constexpr double BYTES_PER_KILOBYTE = 1000;

} // namespace

SharedFolderComponent::SharedFolderComponent(AppContext &oslObj)
    : SkinnedComponent(u"Stage/folder/SharedFolderSkin.qml"_s)
    , m_oslObj(oslObj)
    , m_sf_so(oslObj.nc(), u"sharedFolder_so"_s, RemoteSharedObject::Persistence::Transient)
    , m_sfList([this](std::function<void()> call) { m_oslObj.clock().callLater(this, std::move(call)); })
{
    // The list is brought to the folder row by row, at once, rather than emptied and rebuilt a frame later:
    // emptied, it would jump back to its top at every change and lose the attendee's place in it.
    connect(&m_sf_so, &RemoteSharedObject::synced, this, &SharedFolderComponent::onSyncSharedFolder);
}

SharedFolderComponent::~SharedFolderComponent()
{
    // The folder goes with the room, and what a large one holds is freed where nothing waits for it.
    Disposal &disposal = m_oslObj.device().disposal();
    m_sf_so.close(disposal);
    m_sfList.empty(disposal);
    disposal.empty(m_entries);
}

void SharedFolderComponent::onSyncSharedFolder(const ChangeList &changes)
{
    Reading reading{changes};
    const auto isClear = [](const SharedObjectChange &change) {
        return change.code == SharedObjectChange::Code::Clear;
    };
    if (const auto lastClear = std::find_if(changes.rbegin(), changes.rend(), isClear);
        lastClear != changes.rend()) {
        reading.isRebuild = true;
        reading.next = changes.rend() - lastClear;
    }
    m_readings.push_back(std::move(reading));
    if (m_readings.size() == 1) {
        readSome();
    }
}

/// A list read in one part is shown at once. One read over several turns is shown in a turn of its own, as
/// that costs about as much as a part again in a large folder.
void SharedFolderComponent::readSome()
{
    qsizetype budget = MAX_CHANGES_A_TURN;
    while (!m_readings.empty() && budget > 0) {
        Reading &reading = m_readings.front();
        if (reading.isRead()) {
            budget = 0;
        } else {
            budget -= readPart(reading, budget);
            if (!reading.isRead()) {
                if (!reading.hold.isHolding()) {
                    reading.hold = m_oslObj.nc().holdMessages();
                }
                break;
            }
            if (reading.partsRead > 1) {
                break;
            }
        }
        finish(reading);
        m_readings.pop_front();
    }
    if (!m_readings.empty()) {
        m_oslObj.clock().callLater(this, [this] { readSome(); });
    }
}

/// Gives the number of changes read.
qsizetype SharedFolderComponent::readPart(Reading &reading, qsizetype budget)
{
    if (reading.partsRead++ == 0 && reading.isRebuild) {
        m_usedSpace = 0;
        m_disposal.empty(m_entries);
    }
    QList<SharedDocument> come;
    const qsizetype start = reading.next;
    for (const qsizetype end = std::min(reading.changes.size(), start + budget); reading.next < end;
         ++reading.next) {
        read(reading.changes.at(reading.next), reading, come);
    }
    reading.come.add(std::move(come));
    return reading.next - start;
}

void SharedFolderComponent::read(const SharedObjectChange &change, Reading &reading,
                                 QList<SharedDocument> &come)
{
    using enum SharedObjectChange::Code;
    if (change.code != Change && (reading.isRebuild || change.code != Delete)) {
        return;
    }
    if (!reading.isRebuild) {
        if (const std::optional<Entry> old = m_entries.take(change.name)) {
            m_usedSpace -= old->kilobytes;
            if (old->listed) {
                reading.gone.append(*old->listed);
            }
        }
    }
    if (change.code == Change) {
        const Entry entry = entryOf(m_sf_so.data()[change.name]);
        m_usedSpace += entry.kilobytes;
        if (entry.listed) {
            come.append(*entry.listed);
        }
        m_entries.insert(change.name, entry);
    }
}

void SharedFolderComponent::finish(Reading &reading)
{
    if (reading.isRebuild) {
        m_sfList.setDocuments(std::move(reading.come));
    } else {
        m_sfList.changeDocuments(reading.gone, std::move(reading.come));
    }
}

SharedFolderComponent::Entry SharedFolderComponent::entryOf(const Value &record) const
{
    Entry entry{.listed = std::nullopt, .kilobytes = record["size"].numberOr(0) / BYTES_PER_KILOBYTE};
    const QString name = record["name"].toText();
    const Value priv = record["priv"];
    if (!name.isEmpty() && (priv.looselyEquals(0) || m_oslObj.room().iAmPresenter)) {
        entry.listed = SharedDocument{name, record["url"].toText(), priv.numberOr(0)};
    }
    return entry;
}

QString SharedFolderComponent::returnFileURL(const SharedDocument &document) const
{
    if (!document.url.isEmpty()) {
        return document.url;
    }
    const bool isServiceDocument = document.name.contains(SERVICE_DOCUMENT_MARK);
    const std::chrono::duration<double> now =
        std::chrono::milliseconds(m_oslObj.clock().now().toMSecsSinceEpoch());

    const QString userID = m_oslObj.myProfile()["userID"].toText();
    const QString roomID =
        Value(isServiceDocument ? SERVICE_DOCUMENTS_ROOM_ID : m_oslObj.room().roomID).toText();
    const QString ts = Value(now.count()).toText();
    const QString filename = QString::fromLatin1(QUrl::toPercentEncoding(document.name, "!*'()"));
    const QString key = MD5::hash(userID + roomID + ts + m_oslObj.settings().folderSalt());
    return u"%1//%2/sharedfolders/fileServ_v3.php?userID=%3&roomID=%4&ts=%5&personalMeetingID=&filename=%6&key=%7"_s
        .arg(AppContext::protocol(), m_oslObj.roomProperties().sharedFolderIP, userID, roomID, ts, filename,
             key);
}

void SharedFolderComponent::handleClick(int row)
{
    if (m_sfList.hasIndex(row, 0)) {
        Tools::navigateTo(m_oslObj, returnFileURL(m_sfList.at(row)), Tools::IFRAME_WINDOW_OR_NEW_WINDOW);
    }
    hide();
}

void SharedFolderComponent::setShown(bool shown)
{
    if (std::exchange(m_shown, shown) != shown) {
        emit shownChanged();
    }
}
