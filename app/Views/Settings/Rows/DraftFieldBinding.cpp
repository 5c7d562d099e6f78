#include "Views/Settings/Rows/DraftFieldBinding.h"

#include "Shell/Settings/Settings.h"

#include <QPointer>

namespace vocapel {
namespace {

template <typename T> DraftBinding<T> bindField(Settings& settings, T SettingsDraft::*field)
{
    QPointer<Settings> owner(&settings);
    return {[owner, field] { return owner ? owner->settingsDraft().draft.*field : T(); },
        [owner, field](const T& value) {
            if (owner)
                owner->editDraft([&](DesktopSettingsDraft& draft) { draft.draft.*field = value; });
        }};
}

} // namespace

TextBinding draftFieldBinding(Settings& settings, QString SettingsDraft::*field)
{
    return bindField(settings, field);
}

BoolBinding draftFieldBinding(Settings& settings, bool SettingsDraft::*field)
{
    return bindField(settings, field);
}

} // namespace vocapel
