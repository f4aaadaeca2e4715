/*
 * Keeps the contacts list as a sorted vector of name-and-record rows behind a Qt list model. fill
 * rebuilds and sorts the rows inside a model reset. insert finds a new row's place with
 * upper_bound under the same before() order, and removerow erases inside the remove signals. The
 * rows stay in order only as long as insert is the way single rows are added. Comparisons use a
 * case-insensitive collator for the given locale.
 */
#include "organizer/contactlist.h"

#include <algorithm>

ContactList::ContactList(QObject *parent, const QLocale &locale) : QAbstractListModel(parent), collator_(locale)
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool ContactList::before(const Row &a, const Row &b) const
{
    const int order = collator_.compare(a.name, b.name);
    // The record number breaks ties, so std::sort gives one fixed order even though it is not
    // stable.
    return order != 0 ? order < 0 : a.record < b.record;
}

void ContactList::fill(const std::vector<TContactRec> &contacts)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(contacts.size());
    for (int i = 0; i < int(contacts.size()); ++i) {
        if (!contacts[size_t(i)].name.isEmpty())
            rows_.push_back({contacts[size_t(i)].name, i});
    }
    sortrows();
    endResetModel();
}

void ContactList::sortrows()
{
    // Without a language's collation (the "C" locale) sort keys would tell
    // case apart, so the comparison itself sorts there.
    if (collator_.locale().language() == QLocale::C) {
        // The C-locale path compares every pair through the collator directly.
        std::sort(rows_.begin(), rows_.end(), [this](const Row &a, const Row &b) { return before(a, b); });
        return;
    }
    // Elsewhere a key per name, then byte comparisons: several times faster.
    struct Keyed
    {
        QCollatorSortKey key;
        Row row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows_.size());
    for (Row &r : rows_)
        keyed.push_back({collator_.sortKey(r.name), std::move(r)});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int order = a.key.compare(b.key);
        // Equal keys fall back to the record number, the same tie rule as before().
        return order != 0 ? order < 0 : a.row.record < b.row.record;
    });
    auto out = rows_.begin();
    for (Keyed &k : keyed)
        *out++ = std::move(k.row);
}

const ContactList::Row *ContactList::at(int row) const
{
    if (row < 0 || row >= int(rows_.size()))
        return nullptr;
    return &rows_[size_t(row)];
}

int ContactList::insert(const std::vector<TContactRec> &contacts, int record)
{
    const Row added{contacts[size_t(record)].name, record};
    // upper_bound places the row after every row that does not sort after it. The vector must
    // already be sorted, and `record` must index `contacts`, which is not checked.
    const auto place = std::upper_bound(rows_.begin(), rows_.end(), added,
                                        [this](const Row &a, const Row &b) { return before(a, b); });
    const int row = int(place - rows_.begin());
    // The view is told before the vector changes, as QAbstractItemModel requires.
    beginInsertRows({}, row, row);
    rows_.insert(place, added);
    endInsertRows();
    return row;
}

void ContactList::removerow(int row)
{
    if (row < 0 || row >= int(rows_.size()))
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

int ContactList::record(int row) const
{
    const Row *r = at(row);
    return r ? r->record : -1;
}

int ContactList::rowof(int record) const
{
    // The rows are ordered by name, not by record, so this is a linear search.
    const auto found =
        std::find_if(rows_.begin(), rows_.end(), [record](const Row &r) { return r.record == record; });
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

QString ContactList::name(int row) const
{
    const Row *r = at(row);
    return r ? r->name : QString();
}

int ContactList::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ContactList::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const Row *r = at(index.row());
    return r ? QVariant(r->name) : QVariant();
}
