#include "stage/notes/NotesComponent.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

NotesComponent::NotesComponent(AppContext &oslObj)
    : ImageCanvasComponent(oslObj, u"Stage/notes/NotesSkin.qml"_s)
{
}

void NotesComponent::update(const Value &record)
{
    if (!std::exchange(m_dueRecord, record) && !m_reader.isReading()) {
        oslObj().clock().callLater(this, [this] { readDueRecord(); });
    }
}

/// Notes that come while others are read wait for them, and only the latest of them is read next.
void NotesComponent::readDueRecord()
{
    if (!m_dueRecord || m_reader.isReading()) {
        return;
    }
    const QByteArray packed = (*std::exchange(m_dueRecord, std::nullopt))["cHTML"].toBytes();
    m_reader.read(packed, [this](const NotesReader::Page &page) {
        if (page) {
            m_notesText.showStaticHtml(*page);
        }
        readDueRecord();
    });
}
