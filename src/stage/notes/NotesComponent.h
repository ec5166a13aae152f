#pragma once

#include "platform/amf/Value.h"
#include "platform/device/WebPage.h"
#include "stage/notes/NotesReader.h"
#include "ui/components/ImageCanvasComponent.h"

#include <optional>

/// The stage tool that shows the formatted notes which the presenters keep for the room.
class NotesComponent : public ImageCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(WebPage *notesText READ notesText CONSTANT)

public:
    explicit NotesComponent(AppContext &oslObj);

    /// Shows the notes of a room-state record once the current handler has returned and they have been read
    /// off the window's thread, so that notes written many times in one change list are read once, in their
    /// last form. Notes that cannot be unpacked or read show as "-"; those that only make no HTML leave the
    /// earlier ones.
    void update(const Value &record);

    WebPage *notesText() { return &m_notesText; }
    /// Whether notes handed in are still to be shown or left.
    bool isReading() const { return m_dueRecord || m_reader.isReading(); }

private:
    void readDueRecord();

    WebPage m_notesText;
    /// The latest record handed in and not yet read.
    std::optional<Value> m_dueRecord;
    /// Dies before the page, and with it any page still on its way.
    NotesReader m_reader;
};
