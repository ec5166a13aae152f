/*
 * Creates the QML skin of a component once the host is complete, not deferred and has a component.
 * Every change that could meet the last of these conditions calls createSkin, which returns early
 * while one is missing or a skin exists. Sizes run both ways: the host's size is set on the skin,
 * and the skin's implicit size becomes the host's.
 */
#include "ui/components/ComponentHost.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>

using namespace Qt::StringLiterals;

ComponentHost::ComponentHost(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
}

ComponentHost::~ComponentHost() = default;

void ComponentHost::setComponent(SkinnedComponent *component)
{
    if (component == m_component) {
        return;
    }
    // The old skin goes first, as its bindings still read the old component.
    dropSkin();
    if (m_component) {
        // Removes the destroyed handler, which would otherwise drop the skin of a later component
        // when this one dies.
        m_component->disconnect(this);
    }
    m_component = component;
    if (m_component) {
        connect(m_component, &QObject::destroyed, this, [this] {
            dropSkin();
            m_component = nullptr;
        });
    }
    emit componentChanged();
    createSkin();
}

void ComponentHost::setDeferred(bool deferred)
{
    if (deferred != m_deferred) {
        m_deferred = deferred;
        emit deferredChanged();
        // Has an effect only when deferral ends; setting it to true leaves an existing skin alone.
        createSkin();
    }
}

void ComponentHost::componentComplete()
{
    QQuickItem::componentComplete();
    createSkin();
}

void ComponentHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_skin) {
        m_skin->setSize(size());
    }
}

void ComponentHost::createSkin()
{
    if (m_skin || !m_component || m_deferred || !isComponentComplete()) {
        return;
    }
    QQmlEngine *engine = qmlEngine(this);
    QQmlComponent source(engine, m_component->skin());
    m_skinContext = std::make_unique<QQmlContext>(engine);
    // Creation is split in two so that the host property, the parent and the size are in place
    // before the bindings are first evaluated and completion handlers run.
    auto *skin =
        source.isReady() ? qobject_cast<QQuickItem *>(source.beginCreate(m_skinContext.get())) : nullptr;
    if (!skin) {
        qmlWarning(this, source.errors()) << "cannot create the skin " << m_component->skin().toString();
        return;
    }
    source.setInitialProperties(skin, {{u"host"_s, QVariant::fromValue(m_component)}});
    adoptSkin(*skin);
    source.completeCreate();
    if (source.isError()) {
        qmlWarning(this, source.errors());
    }
    // The change signals were connected after the skin's object was made, so values set before
    // that are copied here.
    setImplicitSize(skin->implicitWidth(), skin->implicitHeight());
    m_component->completeCreation();
}

void ComponentHost::adoptSkin(QQuickItem &skin)
{
    m_skin = &skin;
    skin.setParent(this);
    skin.setParentItem(this);
    skin.setSize(size());
    // Any other root would take the focus from the child that has asked for it.
    if (skin.isFocusScope()) {
        skin.setFocus(true);
    }
    connect(&skin, &QQuickItem::implicitWidthChanged, this,
            [this] { setImplicitWidth(m_skin->implicitWidth()); });
    connect(&skin, &QQuickItem::implicitHeightChanged, this,
            [this] { setImplicitHeight(m_skin->implicitHeight()); });
}

void ComponentHost::dropSkin()
{
    // Ending the context stops every binding at once, so that none reads a component that is gone.
    // The items have to wait, because one of their handlers may be running.
    m_skinContext.reset();
    if (m_skin) {
        // The implicit size handlers read m_skin, which is null after this block, while the item
        // lives on until the event loop deletes it.
        m_skin->disconnect(this);
        m_skin->setVisible(false);
        m_skin->setParentItem(nullptr);
        m_skin->deleteLater();
        m_skin.clear();
    }
}
