#include "Launcher.h"

#include "Foundation/ErrorDescription.h"
#include "Settings/Launcher/LauncherLayoutStoring.h"

#include <utility>

namespace vocapel {

std::optional<QString> Launcher::scheduleLauncherTextEdit(
    const LauncherTextEdit& edit, std::chrono::nanoseconds delay)
{
    // Every edit, accepted or refused, starts the pause anew for all pending ones.
    m_textSaveTask.reset();
    const std::optional<QString> message = edit.validationMessage();
    if (edit.field == LauncherTextEdit::Field::url)
        noteAddressEdit(edit, message.has_value());
    if (message) {
        // The field keeps the text last applied: an earlier accepted text goes too.
        m_pendingTextEdits.remove(edit.key());
        schedulePendingLauncherTextEdits(delay);
        return message;
    }
    m_pendingTextEdits.insert(edit.key(), edit);
    schedulePendingLauncherTextEdits(delay);
    return std::nullopt;
}

void Launcher::noteAddressEdit(const LauncherTextEdit& edit, bool refused)
{
    RefusedAddresses addresses = m_refusedLauncherAddresses;
    // An empty field is refused too, but then nothing typed is lost.
    if (refused && !edit.value.isEmpty())
        addresses.insert(edit.cardID, edit.value);
    else
        addresses.remove(edit.cardID);
    setRefusedLauncherAddresses(addresses);
}

void Launcher::dropRefusedLauncherAddress(const QString& cardID)
{
    RefusedAddresses addresses = m_refusedLauncherAddresses;
    addresses.remove(cardID);
    setRefusedLauncherAddresses(addresses);
}

void Launcher::schedulePendingLauncherTextEdits(std::chrono::nanoseconds delay)
{
    if (m_pendingTextEdits.isEmpty())
        return;
    m_textSaveTask = m_timer(std::chrono::ceil<std::chrono::milliseconds>(delay), [this] {
        m_textSaveTask.reset();
        commitPendingLauncherTextEdits();
    });
}

void Launcher::commitPendingLauncherTextEdits()
{
    if (m_pendingTextEdits.isEmpty())
        return;
    const QHash<LauncherTextEditKey, LauncherTextEdit> edits
        = std::exchange(m_pendingTextEdits, {});
    // No two pending edits change the same field of the same card: the order is free.
    LauncherLayout layout = m_launcherLayout;
    for (const LauncherTextEdit& edit : edits)
        layout = edit.applying(layout);
    persistLauncherLayout(layout);
}

void Launcher::flushLauncherTextEdits()
{
    m_textSaveTask.reset();
    commitPendingLauncherTextEdits();
}

void Launcher::persistLauncherLayout(const LauncherLayout& layout)
{
    const LauncherLayout repaired = LauncherLayout::normalized(layout).layout;
    // Gone before the layout is published, so the editor never shows one of them again.
    RefusedAddresses addresses;
    for (const LauncherCard& card : repaired.cards) {
        const auto refused = m_refusedLauncherAddresses.constFind(card.id);
        if (refused != m_refusedLauncherAddresses.cend()
            && card.kind.fixed() == LauncherCardKind::url)
            addresses.insert(card.id, *refused);
    }
    setRefusedLauncherAddresses(addresses);
    setLauncherLayout(repaired);
    try {
        m_layouts->saveLauncher(repaired);
    } catch (const std::exception& error) {
        // The launcher shows the new layout; the file keeps the previous one.
        setLauncherSaveError(
            QStringLiteral("保存できませんでした: ") + ErrorDescription::of(error));
        return;
    }
    setLauncherSaveError(std::nullopt);
}

} // namespace vocapel
