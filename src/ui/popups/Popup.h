#pragma once

#include "ui/components/SkinnedComponent.h"

#include <QRectF>

class PopupLayer;

/// Something that floats over the views. Unless a subclass places it otherwise, it has the size that its
/// skin asks for, shrinks to fit the stage and is centred.
class Popup : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool modal READ isModal CONSTANT)

public:
    using SkinnedComponent::SkinnedComponent;

    /// What the layer finds the popup by. It is also the `objectName` of the popup's item.
    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }

    /// A modal popup blocks input to what lies under it. To be set before the popup opens.
    bool isModal() const { return m_modal; }
    void setModal(bool modal) { m_modal = modal; }

    /// A hidden popup stays in the layer and keeps its state.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    bool isOpen() const { return m_layer != nullptr; }
    virtual bool takesFocus() const { return true; }
    /// Leaves the layer, if the popup is in it.
    Q_INVOKABLE virtual void closeMe();

    /// Where the popup stands, and its size before scaling.
    QRectF geometry() const { return m_geometry; }
    double scale() const { return m_scale; }
    Q_INVOKABLE void moveTo(double x, double y);

    /// Above 0, this is the popup's width whatever its skin asks for.
    void setMinWidth(double width);
    /// The size that the skin asks for.
    void setMeasuredSize(QSizeF size);
    /// Sizes and places the popup. Runs when it opens and when its skin or the stage changes size.
    virtual void setValidSize();
    /// Runs after every fit, and when the soft keyboard opens or closes.
    virtual void centre();

signals:
    void visibleChanged();
    void placementChanged();
    /// The popup has left the layer, for whatever reason.
    void removed();

protected:
    /// Null while the popup is not open.
    PopupLayer *layer() const { return m_layer; }
    void setGeometry(const QRectF &geometry);
    void centreIn(const QRectF &area);

private:
    friend class PopupLayer;

    PopupLayer *m_layer = nullptr;
    bool m_modal = false;
    bool m_visible = true;
    double m_minWidth = 0;
    QSizeF m_measuredSize{0, 0};
    QRectF m_geometry;
    double m_scale = 1;
};
