#include "Views/Settings/Rows/HotkeyRowControls.h"

#include "Hotkeys/HotkeyDisplayText.h"
#include "Hotkeys/Hotkeys.h"
#include "Hotkeys/TypingKeyRule.h"
#include "Shell/Settings/HotkeyFieldDefaults.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"
#include "Views/Kit/Text/MumoText.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocapel {
namespace {

using namespace std::chrono_literals;

constexpr auto defaultNoticeDuration = 3s;
constexpr MumoColorToken availabilityError{
    Color::mumoHotkeyAvailabilityError, Color::mumoHotkeyAvailabilityError};

QString capturingText()
{
    return QStringLiteral("キーを押してください…（Esc で中止）");
}

constexpr int keyBoxWidth = 150;
constexpr int keyBoxHeight = 28;
constexpr int keyBoxPadding = 6;

QString defaultNotice()
{
    return QStringLiteral("既定のままです。変えるには「変更…」");
}

// The key's box: the themed surface inside a 1-point border, 4-point rounded corners.
class KeyBox final : public QWidget {
public:
    explicit KeyBox(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(keyBoxWidth, keyBoxHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape
            = MumoPainting::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4);
        painter.fillPath(shape, MumoPainting::surfaceColor(*this));
        painter.setPen(QPen(Color::mumoBorder.color(*this), 1));
        painter.drawPath(shape);
    }
};

} // namespace

HotkeyRowControls::HotkeyRowControls(
    AppState& state, HotkeyCaptureTarget target, QWidget* parent, Timer timer)
    : QWidget(parent)
    , m_state(&state)
    , m_target(target)
    , m_timer(std::move(timer))
{
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);

    m_keyBox = new KeyBox(this);
    m_keyBox->setObjectName(QStringLiteral("hotkeyKeyBox"));
    auto* inBox = new QHBoxLayout(m_keyBox);
    inBox->setContentsMargins(keyBoxPadding, 0, keyBoxPadding, 0);
    m_keyText = new MumoText(QString(), m_keyBox);
    m_keyText->setObjectName(QStringLiteral("hotkeyKeyText"));
    m_keyText->setFont(MumoFont::scaledMonospaced(*m_keyText, 12));
    inBox->addWidget(m_keyText, 1, Qt::AlignVCenter);
    line->addWidget(m_keyBox, 0, Qt::AlignVCenter);

    m_change = new MumoButton(QStringLiteral("変更…"), SecondaryButtonStyle{13, 6}, this);
    m_change->setObjectName(QStringLiteral("hotkeyChangeButton"));
    m_change->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->addWidget(m_change, 0, Qt::AlignVCenter);
    m_reset = new MumoButton(QStringLiteral("キーをリセット"), SecondaryButtonStyle{13, 6}, this);
    m_reset->setObjectName(QStringLiteral("hotkeyResetButton"));
    m_reset->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->addWidget(m_reset, 0, Qt::AlignVCenter);

    m_feedback = MumoText::make(QString(), 12, this);
    m_feedback->setObjectName(QStringLiteral("hotkeyFeedback"));
    m_feedback->setWrapping(true);
    line->addWidget(m_feedback, 1, Qt::AlignVCenter);
    // Keeps the box and buttons at the left while there is no feedback.
    line->addStretch(0);

    connect(m_change, &QAbstractButton::clicked, this, &HotkeyRowControls::pressChange);
    connect(m_reset, &QAbstractButton::clicked, this, &HotkeyRowControls::pressReset);
    Hotkeys& hotkeys = state.hotkeys();
    connect(&hotkeys, &Hotkeys::hotkeyCaptureTargetChanged, this, &HotkeyRowControls::refresh);
    connect(
        &hotkeys, &Hotkeys::hotkeyCaptureCancelFeedbackChanged, this, &HotkeyRowControls::refresh);
    connect(&hotkeys, &Hotkeys::hotkeyCaptureResultChanged, this, &HotkeyRowControls::refresh);
    connect(&hotkeys, &Hotkeys::hotkeyAvailabilityChanged, this,
        &HotkeyRowControls::followAvailability);
    if (hotkeys.hotkeyAvailability().contains(target))
        m_shownAvailability = hotkeys.hotkeyAvailability().value(target);
    refresh();
}

HotkeyRowControls::~HotkeyRowControls() = default;

bool HotkeyRowControls::isCapturing() const
{
    return m_state && m_state->hotkeys().hotkeyCaptureTarget() == m_target;
}

void HotkeyRowControls::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    if (m_state) {
        Hotkeys& hotkeys = m_state->hotkeys();
        const auto checked = hotkeys.hotkeyAvailabilityValues().constFind(m_target);
        // A result stays only beside the value it was computed for.
        if (checked == hotkeys.hotkeyAvailabilityValues().cend() || *checked != value)
            hotkeys.clearHotkeyAvailability(m_target);
    }
    refresh();
}

void HotkeyRowControls::setFeedbackOnOneLine(bool oneLine)
{
    m_oneLine = oneLine;
    refresh();
}

void HotkeyRowControls::setSharedKeyWarning(const QString& warning)
{
    if (warning == m_sharedKeyWarning)
        return;
    m_sharedKeyWarning = warning;
    refresh();
}

void HotkeyRowControls::pressChange()
{
    if (!m_state)
        return;
    if (isCapturing())
        m_state->hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::userCanceled);
    else
        emit beginRequested();
}

void HotkeyRowControls::pressReset()
{
    if (!m_state)
        return;
    m_state->hotkeys().clearHotkeyAvailability(m_target);
    setFeedbackID(HotkeyFieldDefaults::isDefault(m_value, m_target)
            ? std::optional<QUuid>(QUuid::createUuid())
            : std::nullopt);
    emit resetRequested();
}

void HotkeyRowControls::followAvailability()
{
    if (!m_state)
        return;
    const Hotkeys::HotkeyAvailabilities& all = m_state->hotkeys().hotkeyAvailability();
    std::optional<HotkeyAvailability> now;
    if (all.contains(m_target))
        now = all.value(m_target);
    // A new result replaces the default notice; its going away does not.
    const bool arrived = now && now != m_shownAvailability;
    m_shownAvailability = now;
    if (arrived)
        setFeedbackID(std::nullopt);
    else
        refresh();
}

void HotkeyRowControls::setFeedbackID(const std::optional<QUuid>& id)
{
    m_feedbackID = id;
    // A newer value cancels the running wait; none runs without a value.
    m_feedbackWait.reset();
    if (id) {
        QPointer<HotkeyRowControls> self(this);
        const QUuid shown = *id;
        m_feedbackWait = m_timer(defaultNoticeDuration, [self, shown] {
            if (self && self->m_feedbackID == shown)
                self->setFeedbackID(std::nullopt);
        });
    }
    refresh();
}

void HotkeyRowControls::refresh()
{
    if (!m_state)
        return;
    const Hotkeys& hotkeys = m_state->hotkeys();
    const std::optional<HotkeyCaptureTarget> active = hotkeys.hotkeyCaptureTarget();
    const bool capturing = active == m_target;
    const bool locked = active.has_value() && !capturing;

    if (capturing) {
        m_keyText->setText(capturingText());
        m_keyText->setColorToken(&Color::mumoAccentText);
    } else if (m_value.isEmpty()) {
        m_keyText->setText(QStringLiteral("未設定"));
        m_keyText->setColorToken(&Color::mumoSub);
    } else {
        m_keyText->setText(HotkeyDisplayText::of(m_value));
        m_keyText->setColorToken(&Color::mumoText);
    }
    // After the text: the box lays it out again with the new text's size.
    fitKeyBox(capturing);
    m_change->setText(capturing ? QStringLiteral("中止") : QStringLiteral("変更…"));
    m_change->setEnabled(!locked);
    m_reset->setEnabled(!active.has_value());

    QString text;
    const MumoColorToken* color = &Color::mumoSub;
    // Texts the user must read whole wrap even in a row that keeps to one line.
    bool mustWrap = false;
    const HotkeyCaptureResult& result = hotkeys.hotkeyCaptureResult();
    if (capturing && result.kind == HotkeyCaptureResult::Kind::refused
        && result.target == m_target) {
        text = TypingKeyRule::refusedText(result.value);
        color = &availabilityError;
        mustWrap = true;
    } else if (!m_sharedKeyWarning.isEmpty()) {
        // Free on the desktop, perhaps, yet the save refuses it.
        text = m_sharedKeyWarning;
        color = &availabilityError;
        mustWrap = true;
    } else if (hotkeys.hotkeyAvailability().contains(m_target)) {
        const HotkeyAvailability availability = hotkeys.hotkeyAvailability().value(m_target);
        switch (availability.kind) {
        case HotkeyAvailability::Kind::available:
            text = QStringLiteral("✓ 使えます");
            color = &Color::mumoAccentText;
            break;
        case HotkeyAvailability::Kind::unavailable:
            text = QStringLiteral(
                "⚠ このキーは使えません（他のアプリかデスクトップが使っています）");
            color = &availabilityError;
            break;
        case HotkeyAvailability::Kind::systemShortcut:
            text = QStringLiteral("⚠ デスクトップの『") + availability.name
                + QStringLiteral("』に割り当て済みです");
            color = &availabilityError;
            break;
        }
    } else if (hotkeys.hotkeyCaptureCancelFeedback().contains(m_target)) {
        text = hotkeys.hotkeyCaptureCancelFeedback().value(m_target);
    } else if (TypingKeyRule::blocksTyping(m_value)) {
        // A stored key from before the capture refused such keys: kept, but not quietly.
        text = TypingKeyRule::storedWarning(m_value);
        color = &availabilityError;
        mustWrap = true;
    } else if (m_feedbackID) {
        text = defaultNotice();
        mustWrap = true;
    }
    const bool wraps = !m_oneLine || mustWrap;
    m_feedback->setWrapping(wraps);
    // Cut to the width the row leaves it rather than widening the row.
    if (!wraps)
        m_feedback->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_feedback->setText(text);
    m_feedback->setColorToken(color);
    m_feedback->setVisible(!text.isEmpty());
}

void HotkeyRowControls::fitKeyBox(bool capturing)
{
    // A key shrinks to the box (down to half its size); the prompt is read whole at its
    // size, at any zoom: the box widens for it while the capture runs. The box grows with
    // a larger text zoom, so a key never shrinks more than at 100 %, and is as tall as the
    // zoomed text needs (the Japanese prompt being the tallest).
    m_keyText->setMinimumScaleFactor(capturing ? 1.0 : 0.5);
    const QRectF prompt
        = QFontMetricsF(m_keyText->font())
              .boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, capturingText());
    const int zoomed = std::max(keyBoxWidth, MumoEnvironment::zoomed(*this, keyBoxWidth));
    const int width
        = capturing ? std::max(zoomed, int(std::ceil(prompt.width())) + 2 * keyBoxPadding) : zoomed;
    m_keyBox->setFixedSize(width, std::max(keyBoxHeight, int(std::ceil(prompt.height())) + 4));
}

} // namespace vocapel
