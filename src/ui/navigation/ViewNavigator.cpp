/*
 * Runs each change of the stack through changeStack, which notes the old top view as leaving and
 * either starts the slide or finishes it at once. finishSlide then deletes the views that are
 * children of the navigator but no longer on the stack.
 */
#include "ui/navigation/ViewNavigator.h"

#include <QPointer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int SLIDE_MILLISECONDS = 260;

} // namespace

ViewNavigator::ViewNavigator()
    : SkinnedComponent(u"Ui/navigation/ViewNavigatorSkin.qml"_s)
{
    m_progress.setStartValue(0.0);
    m_progress.setEndValue(1.0);
    m_progress.setDuration(SLIDE_MILLISECONDS);
    m_progress.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_progress, &QVariantAnimation::valueChanged, this, &ViewNavigator::slid);
    connect(&m_progress, &QVariantAnimation::finished, this, &ViewNavigator::finishSlide);
}

ViewNavigator::~ViewNavigator()
{
    // The base destructor would delete the views only after m_views and m_stack are gone.
    clear();
}

void ViewNavigator::pushView(std::unique_ptr<View> view, Slide slide)
{
    changeStack(m_stack + QList{adopt(std::move(view))}, slide);
}

void ViewNavigator::replaceAll(std::unique_ptr<View> view, Slide slide)
{
    changeStack({adopt(std::move(view))}, slide);
}

void ViewNavigator::popView(Slide slide)
{
    if (length() > 1) {
        changeStack(m_stack.first(length() - 1), slide);
    }
}

void ViewNavigator::clear()
{
    changeStack({}, Slide::None);
    // finishSlide has only scheduled deletions, and the caller needs them done now.
    qDeleteAll(findChildren<View *>(Qt::FindDirectChildrenOnly));
}

bool ViewNavigator::handleBackKey()
{
    if (activeView() && activeView()->swallowsBackKey()) {
        return true;
    }
    const bool canGoBack = length() > 1;
    popView();
    return canGoBack;
}

double ViewNavigator::activeOffset() const
{
    // A quarter through a Left slide the leaving view stands at -0.25 and the active one at 0.75.
    return m_leavingView ? leavingOffset() + (m_slide == Slide::Left ? 1 : -1) : 0;
}

double ViewNavigator::leavingOffset() const
{
    return m_progress.currentValue().toDouble() * (m_slide == Slide::Left ? -1 : 1);
}

void ViewNavigator::changeStack(QList<View *> stack, Slide slide)
{
    // Stopping raises no finished, so views left over from an interrupted slide wait for this
    // change's finishSlide.
    m_progress.stop();
    m_leavingView = activeView();
    m_stack = std::move(stack);
    m_slide = slide;
    if (m_animated && m_leavingView && slide != Slide::None) {
        m_progress.start();
        emit slid();
    } else {
        finishSlide();
    }
    emit activeViewChanged();

    // Showing a view runs its hooks, and those may change the stack again.
    const QPointer<View> view = activeView();
    if (view && m_views.indexOf(*view) < 0) {
        m_views.append(*view);
    }
    // Null if the hooks led to its deletion; if another view is on top now, this one must not be
    // activated.
    if (view && view == activeView()) {
        view->onViewActivate();
    }
}

void ViewNavigator::finishSlide()
{
    m_leavingView = nullptr;
    emit slid();
    for (View *view : findChildren<View *>(Qt::FindDirectChildrenOnly)) {
        if (!m_stack.contains(view)) {
            m_views.remove(*view);
            view->deleteLater();
        }
    }
}

View *ViewNavigator::adopt(std::unique_ptr<View> view)
{
    view->setParent(this);
    return view.release();
}
