#pragma once

#include "Views/Kit/Panels/MumoCard.h"

namespace vocapel {

class MumoText;

// One statistics tile: a large value over its label, in a card.
class StatCard : public MumoCard {
    Q_OBJECT

public:
    StatCard(const QString& value, const QString& label, QWidget* parent = nullptr);

    MumoText* valueText() const { return m_value; }
    MumoText* labelText() const { return m_label; }

private:
    MumoText* m_value;
    MumoText* m_label;
};

} // namespace vocapel
