#pragma once

#include "calendar/store/phonefile.h"

#include <QAbstractTableModel>
#include <QList>

// The phone list as the phone grid shows it: one row per entry, then one
// empty row where typing a value appends a new entry. Entries stay in the
// order they were loaded or added; only loading sorts them.
class TPhoneListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 3;

    explicit TPhoneListModel(QObject *parent = nullptr);

    const QList<TPhoneEntry> &Entries() const { return m_entries; }
    void SetEntries(QList<TPhoneEntry> entries);
    // Drops every entry whose three fields are blank.
    void RemoveBlankRows();
    // The column headings are translatable texts; they are asked again.
    void RefreshHeaders();

    // A "|" in the name or the phone would split the entry when the file is
    // read again; the third field may hold it.
    static bool AcceptsSeparator(int column) { return column == 2; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QList<TPhoneEntry> m_entries;
};
