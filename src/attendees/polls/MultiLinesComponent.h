#pragma once

#include "ui/components/SkinnedComponent.h"

#include <QAbstractListModel>

#include <functional>
#include <memory>
#include <vector>

class Notices;

/// An editor of lines: each holds a cell, and buttons that add, remove and reorder lines.
class MultiLinesComponent : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(QString addLineText READ addLineText CONSTANT)
    Q_PROPERTY(QString removeLineText READ removeLineText CONSTANT)
    Q_PROPERTY(QString upText READ upText CONSTANT)

public:
    using Cell = std::unique_ptr<SkinnedComponent>;

    struct Options
    {
        /// The buttons keep the number of lines between these two; code is not bound by them.
        int minLines = 1;
        int maxLines = 1;
        int initialLines = 1;
        bool allowReorder = true;
        bool askBeforeDelete = true;
        QString addLineText = {};
        QString removeLineText = {};
        QString upText = {};
    };

    MultiLinesComponent(Notices &notices, Options options, std::function<Cell()> makeCell);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int numLines() const { return static_cast<int>(m_lines.size()); }
    SkinnedComponent &cell(int index) const { return *m_lines.at(index).cell; }
    QString addLineText() const { return m_options.addLineText; }
    QString removeLineText() const { return m_options.removeLineText; }
    QString upText() const { return m_options.upText; }

    /// Whether lines that are made from now on show their buttons.
    void setEditable(bool editable) { m_editable = editable; }

    void addInitialLines();
    Q_INVOKABLE void addLine() { addLine(m_makeCell()); }
    void addLine(Cell cell);
    void removeLineById(int index);
    /// Removes the line at the index and all after it.
    void removeAllLinesAfter(int index);

    /// The remove button's action, which may ask first.
    Q_INVOKABLE void requestRemoval(int index);
    Q_INVOKABLE void moveUp(int index);

private:
    struct Line
    {
        Cell cell;
        bool editable;
    };

    void refreshButtons();

    Notices &m_notices;
    const Options m_options;
    const std::function<Cell()> m_makeCell;
    bool m_editable = true;
    std::vector<Line> m_lines;
};
