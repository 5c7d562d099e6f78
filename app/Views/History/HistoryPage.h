#pragma once

#include "History/HistoryRecord.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QPlainTextEdit;

namespace vocapel {

class AppState;
class HistoryTableModel;
class MumoTable;

// The main window's history page: the last 300 records (newest on top), a box in which
// the selected record's text is corrected, and the record's actions: copy, learn the
// correction, retranscribe the kept recording, show the recording's file. It keeps only
// the selection and the box's text; every action is an AppState operation.
class HistoryPage : public QWidget {
    Q_OBJECT

public:
    // Shows a file in the desktop's file manager.
    using RevealFile = std::function<void(const QUrl& file)>;

    explicit HistoryPage(AppState& state, QWidget* parent = nullptr);

    // Replaceable for tests; by default the state's workspace, and a notice with the file's
    // path when nothing shows it.
    RevealFile revealFile;
    // What that notice says.
    static QString revealFailedNotice(const QUrl& file);

    // What a record puts into the correction box: its error when it failed, else its text.
    static QString boxText(const HistoryRecord& record);

    // A click on a row selects its record and puts its text into the box.
    void selectRow(int row);
    // A double click also copies a successful record's text.
    void copyRow(int row);
    // The selected record while it is still in the state's history.
    std::optional<HistoryRecord> selected() const;
    void reload();

    QPlainTextEdit* correctionBox() const { return m_correction; }
    QAbstractButton* refreshButton() const { return m_refreshButton; }
    QAbstractButton* copyButton() const { return m_copyButton; }
    QAbstractButton* learnButton() const { return m_learnButton; }
    QAbstractButton* retranscribeButton() const { return m_retranscribeButton; }
    QAbstractButton* revealButton() const { return m_revealButton; }
    MumoTable* table() const { return m_table; }
    HistoryTableModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showHistory();
    void showButtons();
    void selectPendingHistory();
    void select(const HistoryRecord& record);
    void revealRecording();
    // Tells the shell whether the box holds an edit of its record.
    void reportCorrection();

    AppState& m_state;
    std::optional<QString> m_selectedTimestamp;
    // The selected record's box text as last put into the box: the box follows the record
    // only when that text changes.
    QString m_loadedBoxText;
    HistoryTableModel* m_model;
    MumoTable* m_table;
    QPlainTextEdit* m_correction;
    QAbstractButton* m_refreshButton;
    QAbstractButton* m_copyButton;
    QAbstractButton* m_learnButton;
    QAbstractButton* m_retranscribeButton;
    QAbstractButton* m_revealButton;
};

} // namespace vocapel
