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

void SharedFolderComponent::onSyncSharedFolder(const ChangeList &changes)
{
    using enum SharedObjectChange::Code;
    if (std::ranges::any_of(changes, [](const SharedObjectChange &change) { return change.code == Clear; })) {
        populateFilesList();
        return;
    }
    QList<SharedDocument> gone;
    QList<SharedDocument> come;
    for (const SharedObjectChange &change : changes) {
        if (change.code != Change && change.code != Delete) {
            continue;
        }
        if (const std::optional<Entry> old = m_entries.take(change.name)) {
            m_usedSpace -= old->kilobytes;
            if (old->listed) {
                gone.append(*old->listed);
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
    m_sfList.changeDocuments(gone, std::move(come));
}

void SharedFolderComponent::populateFilesList()
{
    m_usedSpace = 0;
    m_entries.clear();
    m_entries.reserve(m_sf_so.data().size());
    QList<SharedDocument> documents;
    documents.reserve(m_sf_so.data().size());
    for (const auto &[slot, record] : m_sf_so.data()) {
        const Entry entry = entryOf(record);
        m_usedSpace += entry.kilobytes;
        if (entry.listed) {
            documents.append(*entry.listed);
        }
        m_entries.insert(slot, entry);
    }
    m_sfList.setDocuments(std::move(documents));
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
