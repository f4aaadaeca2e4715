/*
 * A flat list model of calendar entries, shown either as the seven days from a date or as a given
 * set of records without dates. Each entry holds a record index into the calendar items and a
 * date; data builds the row's caption, icon and heading flag from that pair each time it is asked.
 * Both fill methods reset the model, so views drop their old rows.
 */
#include "organizer/ui/daylist.h"

#include "organizer/ui/calendaricons.h"

#include <QFont>
#include <QIcon>
#include <QTreeView>

DayList::DayList(const std::vector<TCalItemRec> &calitems, QObject *parent)
    : QAbstractListModel(parent), calitems_(calitems)
{
}

void DayList::showweek(QDate today, const QString &dateformat)
{
    beginResetModel();
    // The date format is kept for the captions that data builds later.
    entries_ = sevendayentries(calitems_, today);
    dateformat_ = dateformat;
    endResetModel();
}

void DayList::showrecords(const QList<int> &records)
{
    beginResetModel();
    entries_.clear();
    entries_.reserve(records.size());
    // Entries with an invalid date: the records alone, not tied to a day.
    for (int record : records)
        entries_.push_back({record, QDate()});
    endResetModel();
}

void DayList::rowschanged(int row, int other)
{
    // Two separate signals, so the two rows need not be next to each other.
    emit dataChanged(index(row), index(row));
    emit dataChanged(index(other), index(other));
}

int DayList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant DayList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    // Other roles return before the row is built.
    if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::FontRole)
        return {};
    const DayRow row = dayrow(calitems_, entries_.at(index.row()), dateformat_);
    switch (role) {
    case Qt::DisplayRole:
        return row.caption;
    case Qt::DecorationRole:
        // A negative image number means no icon.
        return row.image >= 0 ? QVariant(calendaricon(row.image)) : QVariant();
    default: {
        // Only heading rows are bold; the others keep the view's font.
        if (!row.heading)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    }
}

QTreeView *makedayview(QWidget *parent)
{
    auto *list = new QTreeView(parent);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setIconSize(QSize(32, 32));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFrameShape(QFrame::NoFrame);
    // Rows are as tall as each other: nothing needs to be laid out but
    // what shows.
    list->setUniformRowHeights(true);
    return list;
}
