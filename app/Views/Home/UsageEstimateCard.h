#pragma once

#include "History/UsageCardPolicy.h"
#include "Views/Kit/Panels/MumoCard.h"

#include <QList>

class QProgressBar;

namespace vocapel {

class MumoText;

// The provider free-tier estimate: a captioned bar per entry, the warning once the free
// allowance is reached, and the notes beside the link to the usage page.
class UsageEstimateCard : public MumoCard {
    Q_OBJECT

public:
    explicit UsageEstimateCard(const UsageCardContent& content, QWidget* parent = nullptr);

    // A bar's total: its limit, at least 1.
    static qint64 barTotal(qint64 limit);

    const QList<QProgressBar*>& bars() const { return m_bars; }
    // Null without a warning.
    MumoText* warning() const { return m_warning; }

private:
    QList<QProgressBar*> m_bars;
    MumoText* m_warning = nullptr;
};

} // namespace vocapel
