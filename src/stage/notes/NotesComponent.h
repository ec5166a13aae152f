#pragma once

#include "platform/amf/Value.h"
#include "platform/device/WebPage.h"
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

    /// Shows the notes of a room-state record once the current handler has returned, so that notes written
    /// many times in one change list are read once, in their last form. Notes that cannot be unpacked or read
    /// show as "-"; those that only make no HTML leave the earlier ones.
    void update(const Value &record);

    WebPage *notesText() { return &m_notesText; }

private:
    void show(const Value &record);

    WebPage m_notesText;
    /// The latest record handed in and not yet shown.
    std::optional<Value> m_dueRecord;
};
