#include "attendees/users/UserListModel.h"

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

void UserListModel::rebuild(const std::function<void()> &addUsers)
{
    beginResetModel();
    m_rows.clear();
    m_arriving.clear();
    m_entries.clear();

    m_isRebuilding = true;
    addUsers();
    m_isRebuilding = false;

    for (const auto &[user, entry] : m_entries) {
        m_rows.push_back(&entry);
    }
    std::ranges::sort(m_rows, byEntry);
    endResetModel();
}

void UserListModel::add(User &user)
{
    const Entry &entry = m_entries.emplace(&user, entryFor(user)).first->second;
    if (m_isRebuilding) {
        return;
    }
    m_arriving.insert(&entry);
    if (!m_isAddingTogether) {
        insertArrivals();
    }
}

void UserListModel::addTogether(const std::function<void()> &changes)
{
    m_isAddingTogether = true;
    changes();
    m_isAddingTogether = false;
    insertArrivals();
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
        if (goesAboveGap(*std::prev(end))) {
            // The row crosses the gap: the views see no change.
            m_rows[m_gapStart + m_gapSize - 1] = m_rows[m_gapStart - 1];
            --m_gapStart;
            continue;
        }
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

void UserListModel::remove(const QList<const User *> &users)
{
    std::unordered_set<const Entry *> leaving;
    for (const User *user : users) {
        const Entry &entry = m_entries.at(user);
        // A newcomer who is still waiting has no row to take out.
        if (!m_isRebuilding && m_arriving.erase(&entry) == 0) {
            leaving.insert(&entry);
        }
    }
    if (!leaving.empty()) {
        takeOutRows(leaving);
    }
    for (const User *user : users) {
        m_entries.erase(user);
    }
}

void UserListModel::takeOutRows(const std::unordered_set<const Entry *> &leaving)
{
    std::size_t first = m_rows.size();
    for (const Entry *entry : leaving) {
        first = std::min(first, static_cast<std::size_t>(rowOf(*entry)));
    }
    m_gapStart = first;
    for (std::size_t next = first; next < m_rows.size();) {
        if (!leaving.contains(m_rows[next])) {
            m_rows[m_gapStart++] = m_rows[next++];
            continue;
        }
        std::size_t end = next;
        while (end < m_rows.size() && leaving.contains(m_rows[end])) {
            ++end;
        }
        const auto row = static_cast<int>(m_gapStart);
        beginRemoveRows({}, row, row + static_cast<int>(end - next) - 1);
        m_gapSize += end - next;
        next = end;
        endRemoveRows();
    }
    m_rows.resize(m_gapStart);
    m_gapSize = 0;
}

void UserListModel::reposition(User &user)
{
    Entry &entry = m_entries.at(&user);
    const Entry renewed = entryFor(user);
    // A user without a row yet takes the renewed place when the row comes.
    if (m_isRebuilding || m_arriving.contains(&entry)) {
        entry = renewed;
        return;
    }
    const int from = rowOf(entry);
    const int before = rowOf(renewed);
    entry = renewed;
    // Qt refuses a move to where the row is already.
    if (beginMoveRows({}, from, from, {}, before)) {
        m_rows.erase(m_rows.begin() + from);
        m_rows.insert(m_rows.begin() + (before > from ? before - 1 : before), &entry);
        endMoveRows();
    }
}

UserListModel::Entry UserListModel::entryFor(User &user) const
{
    const auto key = [this](const QString &text) {
        return text.isEmpty() ? m_emptyKey : m_collator.sortKey(text);
    };
    return {&user,
            user.order(),
            key(user.groupLeaderName()),
            user.groupLeaderID(),
            key(user.name()),
            Value(user.userID()).numberOr(0)};
}

int UserListModel::rowOf(const Entry &entry) const
{
    const auto place = std::ranges::partition_point(m_rows, [&](const Entry *row) { return *row < entry; });
    return static_cast<int>(place - m_rows.begin());
}
