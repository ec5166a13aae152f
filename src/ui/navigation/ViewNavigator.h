#pragma once

#include "ui/components/ComponentListModel.h"
#include "ui/navigation/View.h"

#include <QVariantAnimation>

#include <memory>

/// The stack of views. The top one is shown; on a change the new view slides in and pushes the old one out.
/// Covered views keep their skins. A view that leaves the stack is deleted later, once it has slid out,
/// so a view may remove itself.
class ViewNavigator : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The navigator belongs to Ui.")
    Q_PROPERTY(ComponentListModel *views READ views CONSTANT)
    Q_PROPERTY(View *activeView READ activeView NOTIFY activeViewChanged)
    Q_PROPERTY(View *leavingView READ leavingView NOTIFY slid)
    /// Where the two views stand, in widths of the navigator: 0 is in place, 1 just beyond the right edge.
    Q_PROPERTY(double activeOffset READ activeOffset NOTIFY slid)
    Q_PROPERTY(double leavingOffset READ leavingOffset NOTIFY slid)

public:
    enum class Slide { None, Left, Right };

    ViewNavigator();
    ~ViewNavigator() override;

    void pushView(std::unique_ptr<View> view, Slide slide = Slide::Left);
    /// Makes the view the only one on the stack.
    void replaceAll(std::unique_ptr<View> view, Slide slide = Slide::Left);
    /// Returns to the view below. The last view stays.
    void popView(Slide slide = Slide::Right);
    /// Deletes every view at once; for when what the views refer to is about to go.
    void clear();

    /// Pops the top view unless it swallows the key. False when the key is left to the system.
    Q_INVOKABLE bool handleBackKey();

    void setAnimated(bool animated) { m_animated = animated; }

    int length() const { return static_cast<int>(m_stack.size()); }
    ComponentListModel *views() { return &m_views; }
    View *activeView() const { return m_stack.isEmpty() ? nullptr : m_stack.last(); }
    View *leavingView() const { return m_leavingView; }
    double activeOffset() const;
    double leavingOffset() const;

signals:
    void activeViewChanged();
    void slid();

private:
    void changeStack(QList<View *> stack, Slide slide);
    void finishSlide();
    View *adopt(std::unique_ptr<View> view);

    ComponentListModel m_views{this};
    QList<View *> m_stack;
    View *m_leavingView = nullptr;
    Slide m_slide = Slide::None;
    QVariantAnimation m_progress;
    bool m_animated = true;
};
