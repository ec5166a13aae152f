#include "attendees/users/UserListModel.h"

#include "ui/text/ShownText.h"

#include <algorithm>

namespace {

constexpr int USER_ROLE = Qt::UserRole;

constexpr auto byEntry = [](const auto *left, const auto *right) { return *left < *right; };

QLocale collationLocale()
{
    // The "C" locale would put every capital before every small letter.
    return QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
}

} // namespace

bool UserListModel::Entry::operator<(const Entry &other) const
{
    // The address makes the order total, so that every entry has exactly one place.
    return std::tie(order, groupLeaderName, groupLeaderID, name, userID, user) < std::tie(
               other.order, other.groupLeaderName, other.groupLeaderID, other.name, other.userID, other.user);
}

UserListModel::UserListModel()
    : m_collator(collationLocale())
    , m_emptyKey(m_collator.sortKey({}))
{
}

int UserListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size() - m_gapSize);
}

QVariant UserListModel::data(const QModelIndex &index, int role) const
{
    return index.isValid() && role == USER_ROLE ? QVariant::fromValue(&at(index.row())) : QVariant();
}

QHash<int, QByteArray> UserListModel::roleNames() const
{
    return {{USER_ROLE, "user"}};
}

void UserListModel::beginRebuild()
{
    m_rebuild.emplace();
}

void UserListModel::sortRebuilt()
{
    std::vector<const Entry *> &rows = m_rebuild->rows;
    std::ranges::sort(m_rebuild->unsorted, byEntry);
    const auto sorted = static_cast<std::ptrdiff_t>(rows.size());
    rows.insert(rows.end(), m_rebuild->unsorted.begin(), m_rebuild->unsorted.end());
    m_rebuild->unsorted.clear();
    std::inplace_merge(rows.begin(), rows.begin() + sorted, rows.end(), byEntry);
}

void UserListModel::endRebuild()
{
    sortRebuilt();
    beginResetModel();
    m_rows = std::move(m_rebuild->rows);
    // Freeing the entries of a crowded room takes a fifth of a frame, and nothing shows them any more.
    m_disposal.empty(m_entries);
    m_entries = std::move(m_rebuild->entries);
    m_rebuild.reset();
    forgetWaitingChanges();
    endResetModel();
}

void UserListModel::empty(Disposal &disposal)
{
    beginResetModel();
    m_rebuild.reset();
    m_rows.clear();
    forgetWaitingChanges();
    disposal.empty(m_entries);
    endResetModel();
}

/// Changes of the list before may still be waiting within `changeTogether`: the list they changed is gone.
void UserListModel::forgetWaitingChanges()
{
    m_arriving.clear();
    m_leaving.clear();
    m_departed.clear();
    m_gapStart = 0;
    m_gapSize = 0;
}

void UserListModel::add(User &user)
{
    if (m_rebuild) {
        m_rebuild->unsorted.push_back(&m_rebuild->entries.emplace(&user, entryFor(user)).first->second);
        return;
    }
    const Entry &entry = m_entries.emplace(&user, entryFor(user)).first->second;
    changeTogether([&] { m_arriving.insert(&entry); });
}

void UserListModel::changeTogether(const std::function<void()> &changes)
{
    if (m_isChangingTogether) {
        changes();
        return;
    }
    m_isChangingTogether = true;
    changes();
    m_isChangingTogether = false;
    if (!m_leaving.empty()) {
        takeOutRows();
    }
    for (const User *user : std::exchange(m_departed, {})) {
        m_entries.erase(user);
    }
    if (!m_arriving.empty()) {
        insertArrivals();
    }
}

void UserListModel::insertArrivals()
{
    std::vector<const Entry *> arrivals(m_arriving.begin(), m_arriving.end());
    m_arriving.clear();
    std::ranges::sort(arrivals, byEntry);
    m_gapStart = m_rows.size();
    m_gapSize = arrivals.size();
    m_rows.resize(m_gapStart + m_gapSize);
    const auto goesAboveGap = [this](const Entry *arrival) {
        return m_gapStart > 0 && *arrival < *m_rows[m_gapStart - 1];
    };
    // From the end, so that every row moves once, and only the rows after the first newcomer move.
    for (auto end = arrivals.end(); end != arrivals.begin();) {
        // The rows that go after the newcomer cross the gap together, found by halving rather than one by
        // one: the views see no change.
        const auto stay = m_rows.begin() + static_cast<std::ptrdiff_t>(m_gapStart);
        const auto crossing = std::upper_bound(m_rows.begin(), stay, *std::prev(end), byEntry);
        std::move_backward(crossing, stay, stay + static_cast<std::ptrdiff_t>(m_gapSize));
        m_gapStart = static_cast<std::size_t>(crossing - m_rows.begin());
        auto begin = std::prev(end);
        while (begin != arrivals.begin() && !goesAboveGap(*std::prev(begin))) {
            --begin;
        }
        const auto row = static_cast<int>(m_gapStart);
        const auto count = static_cast<std::size_t>(end - begin);
        beginInsertRows({}, row, row + static_cast<int>(count) - 1);
        m_gapSize -= count;
        std::copy(begin, end, m_rows.begin() + static_cast<std::ptrdiff_t>(m_gapStart + m_gapSize));
        endInsertRows();
        end = begin;
    }
    m_gapStart = 0;
}

void UserListModel::remove(const User &user)
{
    if (m_rebuild) {
        if (const auto entry = m_rebuild->entries.find(&user); entry != m_rebuild->entries.end()) {
            removeFromRebuild(entry);
            return;
        }
    }
    changeTogether([&] {
        const Entry &entry = m_entries.at(&user);
        // A newcomer who is still waiting has no row to take out, unless it is one that moves.
        const bool isWaiting = m_arriving.erase(&entry) != 0 && !m_leaving.contains(&entry);
        if (isWaiting) {
            m_entries.erase(&user);
        } else {
            m_leaving.insert(&entry);
            m_departed.push_back(&user);
        }
    });
}

void UserListModel::takeOutRows()
{
    // The rows no longer need to be in order: the place of a moving user's row is found by looking.
    m_gapStart = static_cast<std::size_t>(
        std::ranges::find_if(m_rows, [this](const Entry *row) { return m_leaving.contains(row); })
        - m_rows.begin());
    for (std::size_t next = m_gapStart; next < m_rows.size();) {
        if (!m_leaving.contains(m_rows[next])) {
            m_rows[m_gapStart++] = m_rows[next++];
            continue;
        }
        const auto stays = std::find_if(m_rows.begin() + static_cast<std::ptrdiff_t>(next), m_rows.end(),
                                        [this](const Entry *row) { return !m_leaving.contains(row); });
        const auto end = static_cast<std::size_t>(stays - m_rows.begin());
        takeOutRun(next, end);
        next = end;
    }
    m_rows.resize(m_gapStart);
    m_gapSize = 0;
    m_leaving.clear();
}

void UserListModel::takeOutRun(std::size_t next, std::size_t end)
{
    const Entry *following = end < m_rows.size() ? m_rows[end] : nullptr;
    // A moving user whose new place is still between the rows around it keeps its row, so that the views
    // keep what they show of it.
    const auto keepsPlace = [&](const Entry *row) {
        return m_arriving.contains(row) && (m_gapStart == 0 || *m_rows[m_gapStart - 1] < *row)
               && (!following || *row < *following);
    };
    while (next < end) {
        if (keepsPlace(m_rows[next])) {
            m_arriving.erase(m_rows[next]);
            m_rows[m_gapStart++] = m_rows[next++];
            continue;
        }
        std::size_t last = next;
        while (last < end && !keepsPlace(m_rows[last])) {
            ++last;
        }
        const auto row = static_cast<int>(m_gapStart);
        beginRemoveRows({}, row, row + static_cast<int>(last - next) - 1);
        m_gapSize += last - next;
        next = last;
        endRemoveRows();
    }
}

void UserListModel::removeFromRebuild(std::unordered_map<const User *, Entry>::iterator entry)
{
    // Mostly a user who has just been added, by a change that its own first merge reports.
    if (std::erase(m_rebuild->unsorted, &entry->second) == 0) {
        std::erase(m_rebuild->rows, &entry->second);
    }
    m_rebuild->entries.erase(entry);
}

void UserListModel::repositionInRebuild(Entry &entry)
{
    if (std::ranges::find(m_rebuild->unsorted, &entry) == m_rebuild->unsorted.end()) {
        std::erase(m_rebuild->rows, &entry);
        m_rebuild->unsorted.push_back(&entry);
    }
}

void UserListModel::reposition(User &user)
{
    if (m_rebuild) {
        if (const auto entry = m_rebuild->entries.find(&user); entry != m_rebuild->entries.end()) {
            entry->second = entryFor(user);
            repositionInRebuild(entry->second);
            return;
        }
    }
    Entry &entry = m_entries.at(&user);
    entry = entryFor(user);
    // A user without a row yet takes the renewed place when the row comes.
    if (m_arriving.contains(&entry)) {
        return;
    }
    // The row leaves and comes back at its new place with the newcomers, so that many moves cost one pass.
    changeTogether([&] {
        m_leaving.insert(&entry);
        m_arriving.insert(&entry);
    });
}

UserListModel::Entry UserListModel::entryFor(User &user) const
{
    // The key of what the row shows: a key's time and size grow with its text.
    const auto key = [this](const QString &text) {
        return text.isEmpty() ? m_emptyKey : m_collator.sortKey(shown::plainText(text, shown::LABEL_LENGTH));
    };
    return {&user,
            user.order(),
            key(user.groupLeaderName()),
            user.groupLeaderID(),
            key(user.name()),
            Value(user.userID()).numberOr(0)};
}
