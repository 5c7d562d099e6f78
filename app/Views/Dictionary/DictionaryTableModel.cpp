#include "Views/Dictionary/DictionaryTableModel.h"

#include "Views/Kit/Panels/MumoTable.h"

namespace vocapel {

void DictionaryTableModel::setEntries(const QList<DictionaryEntry>& entries)
{
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

void DictionaryTableModel::setSelectedSurface(const std::optional<QString>& surface)
{
    if (surface == m_selectedSurface)
        return;
    m_selectedSurface = surface;
    if (!m_entries.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int DictionaryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int DictionaryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant DictionaryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const DictionaryEntry& entry = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (index.column()) {
        case 0:
            return entry.surface;
        case 1:
            return entry.reading;
        default:
            return entry.wrongs.join(QLatin1Char('|'));
        }
    case MumoTableRole::highlighted:
        return m_selectedSurface == entry.surface;
    default:
        return {};
    }
}

} // namespace vocapel
