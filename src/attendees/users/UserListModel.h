#pragma once

#include "attendees/users/User.h"
#include "platform/device/Disposal.h"

#include <QAbstractListModel>
#include <QCollator>

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// The listed users, always in the list's order. It does not own them.
class UserListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    UserListModel();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    User &at(int row) const
    {
        const auto index = static_cast<std::size_t>(row);
        return *m_rows.at(index < m_gapStart ? index : index + m_gapSize)->user;
    }

    /// Starts a new list, built over some turns of the event loop while the rows still show the one before.
    /// Users added, removed and moved from now on are those of the new list; one still being built is
    /// dropped.
    void beginRebuild();
    /// Puts the users added since the last call in their places in the new list, so that no turn sorts more
    /// than its own part of it.
    void sortRebuilt();
    /// Shows the new list in place of the one before, at once.
    void endRebuild();
    /// Drops the new list. The rows stay as they are.
    void abandonRebuild() { m_rebuild.reset(); }
    /// Takes out every row at once, what the list knew of its users freed by `disposal`.
    void empty(Disposal &disposal);
    /// While a new list is built, the user joins it; within `changeTogether` the user's row waits for the
    /// others that come with it; else it comes at once.
    void add(User &user);
    /// Changes the rows once `changes` has run, in one pass over them for those who leave or move and one for
    /// those who come or move: first the leaving and moving users' rows go, each run of neighbouring rows as
    /// one removal, then the newcomers' and the moving users' rows come, each run as one insertion. A moving
    /// user whose new place is where its row already is keeps the row. Until then the rows stay as they
    /// were; a newcomer has no row, and a removal of one forgets it.
    void changeTogether(const std::function<void()> &changes);
    void remove(const User &user);
    /// Moves the user's row to where its name and rank now put it.
    void reposition(User &user);

private:
    /// What a user was sorted by, kept so that its row can be found after the user has changed.
    struct Entry
    {
        User *user;
        User::Order order;
        QCollatorSortKey groupLeaderName;
        double groupLeaderID;
        QCollatorSortKey name;
        double userID;

        bool operator<(const Entry &other) const;
    };

    /// A list being built: the users that it has, and their order as far as it is sorted.
    struct Rebuild
    {
        std::unordered_map<const User *, Entry> entries;
        std::vector<const Entry *> rows;
        /// Added or moved since the last sort.
        std::vector<const Entry *> unsorted;
    };

    Entry entryFor(User &user) const;
    void removeFromRebuild(std::unordered_map<const User *, Entry>::iterator entry);
    void repositionInRebuild(Entry &entry);
    void takeOutRows();
    /// Takes out the rows from `next` to `end`, all of them leaving or moving, but those that keep their
    /// places.
    void takeOutRun(std::size_t next, std::size_t end);
    void forgetWaitingChanges();
    /// Merges the waiting newcomers into the rows, each run of neighbouring newcomers as one insertion.
    void insertArrivals();

    QCollator m_collator;
    const QCollatorSortKey m_emptyKey;
    std::unordered_map<const User *, Entry> m_entries;
    std::vector<const Entry *> m_rows;
    /// Added users who have no row yet, and moving users whose row comes back.
    std::unordered_set<const Entry *> m_arriving;
    /// Users whose rows go: those who leave and those who move.
    std::unordered_set<const Entry *> m_leaving;
    /// Those who leave, whose entries the rows need until they have gone.
    std::vector<const User *> m_departed;
    /// While rows are taken out, the rows before the gap are what stays, and those after it are still to be
    /// looked at; while rows are put in, those after the gap are in their places, and those before it still
    /// have to move past the newcomers that go before them. The views see both sides as one list at every
    /// step.
    std::size_t m_gapStart = 0;
    std::size_t m_gapSize = 0;
    std::optional<Rebuild> m_rebuild;
    Disposal m_disposal;
    bool m_isChangingTogether = false;
};
