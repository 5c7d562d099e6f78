#pragma once

#include "Providers/ModelCatalog.h"

#include <QUrl>
#include <QWidget>

namespace vocapel {

// The provider's key-issue page inside the missing-key warning: its address without the
// scheme and " で発行", underlined in the warning's text colour, dimmed while the pointer is
// over it. A click opens the page in the browser.
class HomeAPIKeyIssueLink : public QWidget {
    Q_OBJECT

public:
    explicit HomeAPIKeyIssueLink(ModelProvider provider, QWidget* parent = nullptr);

    static QString label(ModelProvider provider);
    static QUrl destination(ModelProvider provider);

    QString text() const { return m_text; }
    QUrl url() const { return m_url; }
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_text;
    QUrl m_url;
    bool m_hovered = false;
};

} // namespace vocapel
