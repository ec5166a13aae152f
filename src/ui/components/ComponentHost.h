#pragma once

#include "ui/components/SkinnedComponent.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

/// Shows a component by its skin, which fills the host and gives it its implicit size.
/// The component may be replaced or destroyed at any time, also from one of the skin's own handlers.
class ComponentHost : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SkinnedComponent *component READ component WRITE setComponent NOTIFY componentChanged)
    /// While true no skin is made; one that exists stays. A tab is deferred until it is first selected.
    Q_PROPERTY(bool deferred READ isDeferred WRITE setDeferred NOTIFY deferredChanged)

public:
    explicit ComponentHost(QQuickItem *parent = nullptr);
    ~ComponentHost() override;

    SkinnedComponent *component() const { return m_component; }
    void setComponent(SkinnedComponent *component);

    bool isDeferred() const { return m_deferred; }
    void setDeferred(bool deferred);

signals:
    void componentChanged();
    void deferredChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void createSkin();
    void adoptSkin(QQuickItem &skin);
    void dropSkin();

    SkinnedComponent *m_component = nullptr;
    bool m_deferred = false;
    std::unique_ptr<QQmlContext> m_skinContext;
    QPointer<QQuickItem> m_skin;
};
