#pragma once

#include "History/DictionaryEntry.h"

#include <QAbstractTableModel>
#include <QList>

namespace vocapel {

// The dictionary page's rows: written form, reading and the misrecognised forms joined
// with "|". Every entry whose written form is the selected one is highlighted.
class DictionaryTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setEntries(const QList<DictionaryEntry>& entries);
    void setSelectedSurface(const std::optional<QString>& surface);
    const DictionaryEntry& entry(int row) const { return m_entries.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<DictionaryEntry> m_entries;
    std::optional<QString> m_selectedSurface;
};

} // namespace vocapel
