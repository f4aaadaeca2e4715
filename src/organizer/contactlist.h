#pragma once
// The rows of the contacts list: one per contact with a name, in the order a
// sorted list control keeps them (the user's language, ignoring case; equal
// names in record order). Each row keeps the record it lists, so contacts of
// one name stay apart. A plain list of names and record numbers behind the
// view: ten thousand contacts take no item objects.

#include "database/records.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QLocale>

#include <vector>

class ContactList : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ContactList(QObject *parent = nullptr, const QLocale &locale = QLocale());

    // Lists every record of `contacts` that has a name, anew.
    void fill(const std::vector<TContactRec> &contacts);
    // Adds record `record`, the newest, in its sorted place after the rows
    // of an equal name (as a sorted list adds an entry); returns its row.
    int insert(const std::vector<TContactRec> &contacts, int record);
    void removerow(int row);

    // The record of a row, -1 outside the rows.
    int record(int row) const;
    // The row of a record, -1 when it is not listed.
    int rowof(int record) const;
    // The text a row shows: the name as it was listed.
    QString name(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString name;
        int record;
    };
    // The list's order: the collator's, then the record's.
    bool before(const Row &a, const Row &b) const;
    // The row, nullptr outside the rows.
    const Row *at(int row) const;
    // Puts every row in the list's order: done when the rows are made, so
    // that reading a row never changes the list.
    void sortrows();

    std::vector<Row> rows_;
    QCollator collator_;
};
