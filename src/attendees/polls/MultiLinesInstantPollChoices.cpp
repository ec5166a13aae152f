/*
 * Keeps one row per poll choice and turns a change in any row into the full list of selected
 * orders. Rows are made in makeRow, which gives them the current mode and connects their signal,
 * whether they start blank or come from setChoices. Results are matched by position, so the
 * choices have to be set before their results.
 */
#include "attendees/polls/MultiLinesInstantPollChoices.h"

#include <algorithm>

MultiLinesInstantPollChoices::MultiLinesInstantPollChoices(Notices &notices)
    : MultiLinesComponent(
        notices,
        {.minLines = 2, .maxLines = 8, .initialLines = 4, .allowReorder = false, .askBeforeDelete = false},
        [this] {
            return makeRow({{}, numLines()});
        })
{
    // The rows are made here because makeRow reads m_mode, which does not exist yet while the base
    // constructor runs.
    addInitialLines();
}

MultiLinesComponent::Cell MultiLinesInstantPollChoices::makeRow(PollChoice choice)
{
    auto made = std::make_unique<InstantPollChoiceRenderer>(std::move(choice), numLines() + 1);
    made->setMode(m_mode);
    // The captured reference is to the sender itself, so the connection ends with the row and
    // cannot outlast it.
    connect(made.get(), &InstantPollChoiceRenderer::instantPollVoteChanged, this,
            [this, &changed = *made] { onVoteChanged(changed); });
    return made;
}

void MultiLinesInstantPollChoices::setMode(const PollMode &mode)
{
    m_mode = mode;
    for (int index = 0; index < numLines(); ++index) {
        row(index).setMode(mode);
    }
}

QList<PollChoice> MultiLinesInstantPollChoices::choices() const
{
    QList<PollChoice> all;
    for (int index = 0; index < numLines(); ++index) {
        all.append(row(index).choice());
    }
    return all;
}

void MultiLinesInstantPollChoices::setChoices(const Value::List &choices)
{
    removeAll();
    for (const Value &choice : choices) {
        // A choice without an order takes its position: the list was just emptied, so three such
        // choices get 0, 1 and 2.
        const Value order = choice["order"];
        addLine(makeRow({choice["choice"].toText(), order.isNothing() ? numLines() : order}));
    }
}

void MultiLinesInstantPollChoices::setResults(const Value &results)
{
    const auto count = [](const Value &votes) { return std::max(votes.toInt32(), 0); };
    for (int index = 0; index < numLines(); ++index) {
        row(index).setVotes(count(results["results"].at(index)), count(results["totalVotes"]));
    }
}

void MultiLinesInstantPollChoices::reset()
{
    removeAll();
    addInitialLines();
}

void MultiLinesInstantPollChoices::removeEmptyLines()
{
    // Going backwards keeps the remaining indexes right. Of four blank rows, 3, 2 and 1 go and row
    // 0 stays.
    for (int index = numLines() - 1; index >= 0 && numLines() > 1; --index) {
        if (row(index).choice().choice.isEmpty()) {
            removeLineById(index);
        }
    }
}

bool MultiLinesInstantPollChoices::isEmpty() const
{
    return std::ranges::all_of(choices(), &QString::isEmpty, &PollChoice::choice);
}

void MultiLinesInstantPollChoices::onVoteChanged(const InstantPollChoiceRenderer &changed)
{
    Value::List votes;
    for (int index = 0; index < numLines(); ++index) {
        InstantPollChoiceRenderer &each = row(index);
        // With a single choice, the row that changed wins and the others are cleared. If that row
        // was itself deselected, an empty list is sent.
        if (!m_mode.multipleChoice && &each != &changed) {
            each.setSelected(false);
        }
        if (each.isSelected()) {
            votes.append(each.choice().order);
        }
    }
    emit instantPollVote(votes);
}
