#pragma once

#include "Settings/Launcher/LauncherCard.h"
#include "Views/Launcher/LauncherEditorCardVisual.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <optional>

namespace vocapel {

// One 64-point cell of the editor's grid. An empty cell shows "plus" and adds a card when
// clicked; a card cell shows the miniature card, selects it when clicked and drags its id
// as plain text. Every cell takes a dropped plain text and hands it on.
class LauncherEditorGridCell : public QWidget {
    Q_OBJECT

public:
    explicit LauncherEditorGridCell(QWidget* parent = nullptr);

    void setContent(const std::optional<LauncherCard>& card, const QString& keyText,
        bool isSelected, bool isDragging);

    const std::optional<LauncherCard>& card() const { return m_card; }
    QString keyText() const { return m_keyText; }
    bool isSelected() const { return m_isSelected; }
    bool isDragging() const { return m_isDragging; }
    bool isDropTargeted() const { return m_isDropTargeted; }
    // What a card cell draws.
    LauncherEditorCardVisual visual() const;

signals:
    // A dropped text. The receiver, connected directly, sets `taken` to whether it took the
    // drop: the drag source needs to hear it while the drop event is still open.
    void dropRequested(const QString& text, bool* taken);
    // A click on a card.
    void selectRequested();
    // A click on an empty cell.
    void addRequested();
    // The card being dragged, or none once the drag is over.
    void draggedCardChanged(const std::optional<QString>& cardID);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDropTargeted(bool targeted);
    void startDrag();

    std::optional<LauncherCard> m_card;
    QString m_keyText;
    bool m_isSelected = false;
    bool m_isDragging = false;
    bool m_isDropTargeted = false;
    std::optional<QPoint> m_pressedAt;
    bool m_dragStarted = false;
};

} // namespace vocapel
