/*
 * Compares a model's rows before and after each step. The signal before a step stores what the
 * other rows must be, and the one after it reads the model again. A removal's own rows are left
 * out beforehand and an insertion's afterwards, as that is when they exist. There is one stored
 * expectation, so a step must end before the next begins.
 */
#include "support/RowSteps.h"

RowSteps::RowSteps(QAbstractItemModel &model, Describe describe)
    : m_model(model)
    , m_describe(std::move(describe))
{
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { m_expected = without(rows(), first, last); });
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { check(rows(), "removal", first, last); });
    connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int, int) { m_expected = rows(); });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                check(without(rows(), first, last), "insertion", first, last);
            });
}

QStringList RowSteps::rows() const
{
    QStringList rows;
    for (int row = 0; row < m_model.rowCount(); ++row) {
        rows.append(m_describe(row));
    }
    return rows;
}

QStringList RowSteps::without(const QStringList &rows, int first, int last)
{
    // `last` is included: a, b, c, d without 1 to 2 leaves a, d.
    return rows.first(first) + rows.sliced(last + 1);
}

void RowSteps::check(const QStringList &others, const char *step, int first, int last)
{
    if (others != m_expected) {
        m_faults.append(
            QStringLiteral("%1 of rows %2 to %3").arg(QLatin1StringView(step)).arg(first).arg(last));
    }
}
