#include "app/phonelistmodel.h"

#include "app/appstrings.h"
#include "frame/language/stringlist.h"

namespace {

QString &FieldOf(TPhoneEntry &entry, int column)
{
    switch (column) {
    case 0:
        return entry.Name;
    case 1:
        return entry.Phone;
    default:
        return entry.Other;
    }
}

const QString &FieldOf(const TPhoneEntry &entry, int column)
{
    return FieldOf(const_cast<TPhoneEntry &>(entry), column);
}

} // namespace

TPhoneListModel::TPhoneListModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void TPhoneListModel::SetEntries(QList<TPhoneEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void TPhoneListModel::RemoveBlankRows()
{
    for (qsizetype row = m_entries.size() - 1; row >= 0; --row) {
        if (m_entries[row].IsBlank()) {
            beginRemoveRows({}, int(row), int(row));
            m_entries.removeAt(row);
            endRemoveRows();
        }
    }
}

void TPhoneListModel::RefreshHeaders()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TPhoneListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size()) + 1;
}

int TPhoneListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPhoneListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.row() >= m_entries.size())
        return QString();
    return FieldOf(m_entries[index.row()], index.column());
}

QVariant TPhoneListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int headings[ColumnCount] = {StrName, StrPhone, StrMore};
    return section >= 0 && section < ColumnCount ? GlobalString(headings[section]) : QString();
}

Qt::ItemFlags TPhoneListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool TPhoneListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (!AcceptsSeparator(index.column()) && text.contains(u'|'))
        return false;
    if (index.row() < m_entries.size()) {
        FieldOf(m_entries[index.row()], index.column()) = text;
        emit dataChanged(index, index);
        return true;
    }
    // Leaving the empty row as it was adds nothing.
    if (text.isEmpty())
        return false;
    TPhoneEntry entry;
    FieldOf(entry, index.column()) = text;
    const int row = int(m_entries.size());
    beginInsertRows({}, row + 1, row + 1);
    m_entries.append(entry);
    endInsertRows();
    emit dataChanged(index, index.siblingAtColumn(ColumnCount - 1));
    return true;
}
