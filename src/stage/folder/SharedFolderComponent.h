#pragma once

#include "platform/rtmp/RemoteSharedObject.h"
#include "stage/folder/DocumentListModel.h"
#include "ui/components/SkinnedComponent.h"

#include <deque>

class AppContext;

/// The panel that lists the room's documents and opens the one that the attendee taps. It follows the folder
/// from the moment the room view takes it in, also while it is hidden.
///
/// A long change list is read a part at a time, a part in each turn of the event loop, and the lists that
/// come meanwhile after it, in order; the list shows each once it is read whole.
class SharedFolderComponent : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(bool shown MEMBER m_shown NOTIFY shownChanged)
    Q_PROPERTY(DocumentListModel *sfList READ sfList CONSTANT)

public:
    /// Reading a document costs about a microsecond in a folder of a hundred thousand, so this many keep a
    /// turn of the event loop within an eighth of a frame.
    static constexpr qsizetype MAX_CHANGES_A_TURN = 2048;

    explicit SharedFolderComponent(AppContext &oslObj);
    ~SharedFolderComponent() override;

    DocumentListModel *sfList() { return &m_sfList; }
    /// In kilobytes, the documents that are not listed included.
    double usedSpace() const { return m_usedSpace; }
    /// The document's own address or, where it has none, a link to the file server that is signed now.
    QString returnFileURL(const SharedDocument &document) const;

    void toggle() { setShown(!m_shown); }
    Q_INVOKABLE void hide() { setShown(false); }
    /// Opens the document of that row.
    Q_INVOKABLE void handleClick(int row);

signals:
    void shownChanged();

private:
    /// What one slot adds to the folder.
    struct Entry
    {
        std::optional<SharedDocument> listed;
        double kilobytes = 0;
    };

    /// A change list being read. One with a clear rebuilds the folder from the keys after its last clear,
    /// which are those that the shared object holds.
    struct Reading
    {
        ChangeList changes;
        qsizetype next = 0;
        bool isRebuild = false;
        int partsRead = 0;
        QList<SharedDocument> gone = {};
        SortedDocuments come = {};
        /// A list read over several turns holds back the messages after it, which would otherwise be read
        /// alongside it, each in the same turns.
        RtmpConnection::Hold hold = {};

        /// All of it, also an empty list, but not yet shown.
        bool isRead() const { return partsRead > 0 && next == changes.size(); }
    };

    void onCreationComplete() override { m_sf_so.connect(); }
    void onSyncSharedFolder(const ChangeList &changes);
    void readSome();
    qsizetype readPart(Reading &reading, qsizetype budget);
    void read(const SharedObjectChange &change, Reading &reading, QList<SharedDocument> &come);
    /// Shows what the reading found.
    void finish(Reading &reading);
    Entry entryOf(const Value &record) const;
    void setShown(bool shown);

    AppContext &m_oslObj;
    RemoteSharedObject m_sf_so;
    DocumentListModel m_sfList;
    /// By slot, so that a change costs the slots that it names and not the whole folder.
    QHash<QString, Entry> m_entries;
    double m_usedSpace = 0;
    bool m_shown = false;
    /// The first perhaps in part.
    std::deque<Reading> m_readings;
    /// A clear of a large folder frees all its entries.
    Disposal m_disposal;
};
