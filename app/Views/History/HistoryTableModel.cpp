#include "Views/History/HistoryTableModel.h"

#include "Foundation/TextSupport.h"
#include "Views/Kit/Panels/MumoTable.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QWidget>

namespace vocapel {

namespace {

constexpr int contentCharacters = 60;

} // namespace

void HistoryTableModel::setRecords(
    const QList<HistoryRecord>& records, const QList<bool>& hasRecording)
{
    beginResetModel();
    m_records = records;
    m_hasRecording = hasRecording;
    endResetModel();
}

void HistoryTableModel::setSelectedTimestamp(const std::optional<QString>& timestamp)
{
    if (timestamp == m_selectedTimestamp)
        return;
    m_selectedTimestamp = timestamp;
    if (!m_records.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int HistoryTableModel::rowOf(const QString& timestamp) const
{
    for (int row = 0; row < m_records.size(); ++row) {
        if (m_records[row].ts == timestamp)
            return row;
    }
    return -1;
}

QString HistoryTableModel::contentText(const HistoryRecord& record)
{
    const QString full = record.isFailed()
        ? QStringLiteral("【失敗】") + record.error.value_or(QString())
        : QString(record.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (TextSupport::graphemeCount(full) <= contentCharacters)
        return full;
    // A cut row says so, so it is not read as the whole text.
    return TextSupport::prefixGraphemes(full, contentCharacters) + QChar(0x2026);
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QFont HistoryTableModel::keptFont() const
{
    if (const auto* owner = qobject_cast<const QWidget*>(QObject::parent()))
        return MumoFont::scaled(*owner, 12, QFont::DemiBold);
    return MumoFont::system(12, QFont::DemiBold);
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const HistoryRecord& record = m_records[index.row()];
    const bool kept = m_hasRecording.value(index.row(), false);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 0:
            return record.ts;
        case 1:
            return TextSupport::formatFixed(record.dur, 0);
        case 2:
            return kept ? QStringLiteral("あり") : QStringLiteral("なし");
        default:
            return contentText(record);
        }
    case Qt::TextAlignmentRole:
        if (column == 1)
            return int(Qt::AlignTrailing);
        if (column == 2)
            return int(Qt::AlignHCenter);
        return int(Qt::AlignLeading);
    case Qt::FontRole:
        if (column == 2 && kept)
            return keptFont();
        return {};
    case MumoTableRole::colorToken:
        if (column == 2)
            return MumoTable::colorTokenValue(kept ? Color::mumoAccentText : Color::mumoSub);
        if (column == 3 && record.isFailed())
            return MumoTable::colorTokenValue(Color::mumoWarningText);
        return {};
    case MumoTableRole::highlighted:
        return m_selectedTimestamp == record.ts;
    default:
        return {};
    }
}

} // namespace vocapel
