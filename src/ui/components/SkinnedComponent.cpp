/*
 * Turns the skin's path into a resource URL and runs the creation hook, then its signal, at most
 * once.
 */
#include "ui/components/SkinnedComponent.h"

#include <utility>

using namespace Qt::StringLiterals;

SkinnedComponent::SkinnedComponent(const QString &skin)
    : m_skin(u"qrc:/qt/qml/Ostrelin/"_s + skin)
{
}

void SkinnedComponent::completeCreation()
{
    if (!std::exchange(m_created, true)) {
        onCreationComplete();
        emit creationComplete();
    }
}
