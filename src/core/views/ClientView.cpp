/*
 * Gives the client's views their common actions by passing them to the application context, and
 * checks form fields on their behalf.
 */
#include "core/views/ClientView.h"

#include "common/AppContext.h"
#include "common/Tools.h"
#include "ui/controls/FormField.h"

#include <algorithm>

using namespace Qt::StringLiterals;

ClientView::ClientView(AppContext &oslObj, const QString &skin)
    : View("Core/"_L1 + skin)
    , m_oslObj(oslObj)
{
}

void ClientView::openTarvosa()
{
    Tools::navigateTo(m_oslObj, "http://"_L1 + m_oslObj.baseURL());
}

void ClientView::exitApp()
{
    m_oslObj.exitApp();
}

QString ClientView::message(const QString &key) const
{
    return m_oslObj.getLocalization(u"messages"_s, key);
}

bool ClientView::validate(std::initializer_list<FormField *> fields)
{
    // Counting visits every field, so each one gets to mark itself; a test that stops at the first
    // failure would leave later fields unmarked. An empty list is valid, as 0 equals 0.
    const bool allValid = std::ranges::count_if(fields, &FormField::validate) == std::ssize(fields);
    if (!allValid) {
        m_oslObj.playSound(u"SOUND_FAILED"_s);
    }
    return allValid;
}
