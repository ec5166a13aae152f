/*
 * Holds the rows of a chat box and tells the view about each change. A message becomes a row with
 * its marker, background and sort key, and is then appended or, in a sorted list, put in its place
 * by id. Sorting starts with the first highlighted message and is not undone, even when the list
 * is emptied. The arrival number identifies a row throughout: it finds the oldest to drop, the
 * newest to scroll to and the one whose mark expires.
 */
#include "attendees/chat/ChatDisplayAreaComponent.h"

#include "common/AppContext.h"
#include "common/Assets.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr auto NEW_MARK_DURATION = 8s;
constexpr int NARROW_TEXT_MARGIN = 3;
constexpr int MARKER_TEXT_MARGIN = 23;

/// By `imgType`.
constexpr std::array MARKER_IMAGES{Assets::Name(),       Assets::MSG_NEW,      Assets::MSG_QUESTION,
                                   Assets::MSG_ANSWERED, Assets::MSG_ANSWERED, Assets::MSG_FORWARDED,
                                   Assets::MSG_LOCKED};

bool isHighlighted(const ChatMessage &message)
{
    // For a row, the number 0 says that it has no colour.
    return message.bgcolor.isValid() && message.bgcolor != Qt::black;
}

} // namespace

// General chat may use the full line limit, other boxes half of it.
ChatDisplayAreaComponent::ChatDisplayAreaComponent(AppContext &oslObj, int chatBoxType, QObject *parent)
    : QAbstractListModel(parent)
    , m_oslObj(oslObj)
    , m_maxLines(Constants::MAX_NB_CHAT_LINES / (chatBoxType == Constants::GENERAL_CHAT ? 1 : 2))
{
    connect(&oslObj.preferencesManager(), &PreferencesManager::changed, this,
            &ChatDisplayAreaComponent::preferencesChanged);
}

int ChatDisplayAreaComponent::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which would be a row, has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_messagesData.size());
}

QVariant ChatDisplayAreaComponent::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const Row &row = m_messagesData.at(index.row());
    switch (role) {
    case TextFlowRole:
        return row.textFlow;
    case IsNoticeRole:
        return row.isNotice;
    case MarkerRole:
        // The marker type is the index into the table; `at` throws for one outside 0 to 6, so a
        // new type needs an entry there.
        return QString(MARKER_IMAGES.at(row.imgType));
    case BackgroundRole:
        return row.background;
    case TextMarginRole:
        return row.textMargin;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChatDisplayAreaComponent::roleNames() const
{
    return {{TextFlowRole, "textFlow"},
            {IsNoticeRole, "isNotice"},
            {MarkerRole, "marker"},
            {BackgroundRole, "background"},
            {TextMarginRole, "textMargin"}};
}

int ChatDisplayAreaComponent::chatFontSize() const
{
    return m_oslObj.myPreferences().chatFontSize;
}

void ChatDisplayAreaComponent::addText(const ChatMessage &message, bool markNew, bool isNotice)
{
    // The list is sorted before the new row is placed, because the binary search below relies on
    // that order.
    if (isHighlighted(message) && !m_isSorted) {
        sortByMessageID();
    }
    // In a sorted list the oldest row can stand anywhere, so it is looked up by arrival. This has
    // to happen before the place is found, since erasing from a deque invalidates iterators.
    if (rowCount() > m_maxLines) {
        eraseRow(std::ranges::min_element(m_messagesData, {}, &Row::arrival));
    }
    Row row = rowFor(message, markNew, isNotice);
    const auto place =
        m_isSorted ? std::ranges::lower_bound(m_messagesData, row, standsAbove) : m_messagesData.end();
    // The index is taken before the insertion, which invalidates the iterator.
    beginInsertRows({}, indexOf(place), indexOf(place));
    m_messagesData.insert(place, std::move(row));
    endInsertRows();
    scrollToBottom();
}

void ChatDisplayAreaComponent::removeMessages(const Value::List &messageIds)
{
    // The ids may be far more than the rows, so each is looked up among the rows' ids, and the rows are gone
    // through once. Each id takes the first row of its own that is still there, in whatever order the ids
    // come: a moderator who removes several messages means them all, and a row kept because its id came
    // before that of a row above it would go on showing what was taken back.
    // An id beyond the rows' lowest and highest needs no look-up.
    QHash<double, qsizetype> rowsLeft;
    // With no ids among the rows these bounds stay crossed, and every id is skipped.
    double lowest = INFINITY;
    double highest = -INFINITY;
    for (const Row &row : m_messagesData) {
        if (row.msgID) {
            ++rowsLeft[*row.msgID];
            lowest = std::min(lowest, *row.msgID);
            highest = std::max(highest, *row.msgID);
        }
    }
    QHash<double, qsizetype> toRemove;
    for (const Value &id : messageIds) {
        const double number = id.numberOr(NAN);
        // Written as a negation so that NAN, which stands for a value without a number, is skipped
        // too: its comparisons are all false.
        if (!(number >= lowest && number <= highest)) {
            continue;
        }
        // An id counts no more often than it has rows. If two rows have id 7, a list of 7, 7, 7
        // removes both and the third is ignored; a single 7 removes only the upper one.
        if (const auto rows = rowsLeft.find(number); rows != rowsLeft.end() && *rows > 0) {
            --*rows;
            ++toRemove[rows.key()];
        }
    }
    for (auto row = m_messagesData.begin(); row != m_messagesData.end();) {
        const auto count = row->msgID ? toRemove.find(*row->msgID) : toRemove.end();
        if (count != toRemove.end() && *count > 0) {
            --*count;
            // Erasing returns the row that follows, so the loop must not step forward as well.
            row = eraseRow(row);
        } else {
            ++row;
        }
    }
}

void ChatDisplayAreaComponent::removeAllMessages()
{
    beginResetModel();
    m_messagesData.clear();
    endResetModel();
}

void ChatDisplayAreaComponent::scrollToBottom()
{
    // A request that is already waiting covers this one, since the newest row is looked up only
    // when the call runs.
    if (std::exchange(m_isScrollPending, true)) {
        return;
    }
    m_oslObj.clock().callLater(this, [this] {
        // The rows may have been removed between the request and this call.
        if (!m_messagesData.empty()) {
            emit scrollRequested(indexOf(std::ranges::max_element(m_messagesData, {}, &Row::arrival)));
        }
        // Not earlier: the view asks again whenever its content changes height, as it does while it scrolls.
        m_isScrollPending = false;
    });
}

bool ChatDisplayAreaComponent::standsAbove(const Row &one, const Row &other)
{
    // Higher keys come first, and among equal keys the later arrival: id 12 stands above id 9, and
    // of two rows with key 12 the newer is on top. No two rows share an arrival, so the order is
    // never a tie.
    return std::tie(one.sortKey, one.arrival) > std::tie(other.sortKey, other.arrival);
}

ChatDisplayAreaComponent::Row ChatDisplayAreaComponent::rowFor(const ChatMessage &message, bool markNew,
                                                               bool isNotice)
{
    const bool isNarrow =
        message.type == Constants::PRIVATE_CHAT || message.type == Constants::ANNOUNCEMENT_CHAT;
    // If the highest id so far is 40, a message without an id gets the key 40 and, as the later
    // arrival, stands above row 40; a following id 41 goes above both. The keys are kept even
    // while the list is unsorted, so that a later sort can use them.
    Row row{.textFlow = message.text,
            .isNotice = isNotice,
            .textMargin = isNarrow ? NARROW_TEXT_MARGIN : MARKER_TEXT_MARGIN,
            .background = backgroundFor(message),
            .imgType = imgTypeFor(message, markNew),
            .msgID = message.msgID,
            .arrival = ++m_arrivals,
            .sortKey = message.msgID.value_or(m_highestID),
            .newMarkTimer = nullptr};
    m_highestID = std::max(m_highestID, row.sortKey);
    if (row.imgType == Constants::MSGIMG_NEW) {
        // The timer remembers the arrival number, because the row is still to be moved into the
        // list and its index there can change.
        row.newMarkTimer = std::make_unique<Timer>(m_oslObj.clock(),
                                                   [this, arrival = row.arrival] { clearNewMark(arrival); });
        row.newMarkTimer->start(NEW_MARK_DURATION);
    }
    return row;
}

int ChatDisplayAreaComponent::imgTypeFor(const ChatMessage &message, bool markNew) const
{
    // Such rows get no marker, and therefore no timer for a new mark.
    if (!message.msgID || isHighlighted(message)) {
        return Constants::MSGIMG_NONE;
    }
    // The first flag that applies wins, so an answered question still shows the question marker.
    // The new mark comes last, for a message with none of these states.
    for (const auto &[applies, imgType] :
         {std::pair{message.isQuestion, Constants::MSGIMG_Q},
          {message.response, Constants::MSGIMG_RESPONSE},
          {message.isAnswered, Constants::MSGIMG_ANSWERED},
          {message.isForwarded, Constants::MSGIMG_FORWARDED},
          {message.isLocked && m_oslObj.room().iAmPresenter, Constants::MSGIMG_LOCKED}}) {
        if (applies) {
            return imgType;
        }
    }
    return markNew ? Constants::MSGIMG_NEW : Constants::MSGIMG_NONE;
}

QColor ChatDisplayAreaComponent::backgroundFor(const ChatMessage &message) const
{
    if (isHighlighted(message)) {
        return message.bgcolor;
    }
    // The colour mark is shown only to a user whose role number is above 0; others get white.
    const bool seesColorMark = message.colorMark.isValid() && m_oslObj.myProfile()["role"].toNumber() > 0;
    return seesColorMark ? message.colorMark : QColor(Qt::white);
}

void ChatDisplayAreaComponent::sortByMessageID()
{
    // Any row may move, so the view is reset rather than told of single moves.
    beginResetModel();
    m_isSorted = true;
    std::ranges::sort(m_messagesData, standsAbove);
    endResetModel();
    emit sorted();
}

void ChatDisplayAreaComponent::clearNewMark(quint64 arrival)
{
    // The timer dies with its row, so the row is there.
    const auto row = std::ranges::find(m_messagesData, arrival, &Row::arrival);
    // Only the marker changes, so the row keeps its place and only that role is announced.
    row->imgType = Constants::MSGIMG_NONE;
    const QModelIndex changed = index(indexOf(row));
    emit dataChanged(changed, changed, {MarkerRole});
}

std::deque<ChatDisplayAreaComponent::Row>::iterator
ChatDisplayAreaComponent::eraseRow(const std::deque<Row>::iterator &row)
{
    // The model must announce the removal while the row is still there. Erasing also destroys the
    // row's timer, so a pending new mark cannot fire for it.
    beginRemoveRows({}, indexOf(row), indexOf(row));
    const auto next = m_messagesData.erase(row);
    endRemoveRows();
    return next;
}

// The end iterator gives the row count, which is the index for appending.
int ChatDisplayAreaComponent::indexOf(const std::deque<Row>::const_iterator &row) const
{
    return static_cast<int>(row - m_messagesData.begin());
}
