#pragma once

#include <QAbstractItemModel>
#include <QStringList>

#include <functional>

/// Watches a list model: every removal and insertion must leave the other rows as they were. The model's own
/// tester checks only the counts of a model that has no display role.
class RowSteps : public QObject
{
public:
    using Describe = std::function<QString(int row)>;

    RowSteps(QAbstractItemModel &model, Describe describe);

    /// One line for each step that changed other rows than its own.
    const QStringList &faults() const { return m_faults; }

private:
    QStringList rows() const;
    static QStringList without(const QStringList &rows, int first, int last);
    /// The rows other than those of the step must be what they were.
    void check(const QStringList &others, const char *step, int first, int last);

    QAbstractItemModel &m_model;
    Describe m_describe;
    QStringList m_expected;
    QStringList m_faults;
};
