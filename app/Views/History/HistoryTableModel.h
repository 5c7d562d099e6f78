#pragma once

#include "History/HistoryRecord.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <optional>

namespace vocapel {

// The history page's rows: time stamp, whole seconds, whether the recording is kept, and
// the first 60 characters of the text on one line, with "…" after a longer one (a failed
// record: "【失敗】" and its error, in the warning colour). The row of the selected time
// stamp is highlighted.
class HistoryTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // `hasRecording[i]`: whether the recording of `records[i]` is kept.
    void setRecords(const QList<HistoryRecord>& records, const QList<bool>& hasRecording);
    void setSelectedTimestamp(const std::optional<QString>& timestamp);
    const HistoryRecord& record(int row) const { return m_records.at(row); }
    // The row of the first record with this time stamp, or -1.
    int rowOf(const QString& timestamp) const;

    // What a row's content cell shows.
    static QString contentText(const HistoryRecord& record);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The "あり" cell's font at the text zoom of the widget that owns the model (its page);
    // at the design size without one.
    QFont keptFont() const;

    QList<HistoryRecord> m_records;
    QList<bool> m_hasRecording;
    std::optional<QString> m_selectedTimestamp;
};

} // namespace vocapel
