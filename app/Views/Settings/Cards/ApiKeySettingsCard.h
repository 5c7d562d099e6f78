#pragma once

#include "Providers/Keys/APIKeyTestResult.h"
#include "Providers/ModelCatalog.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace vocapel {

class AppState;
class MumoText;

// The settings page's first card: for OpenAI and Gemini the masked stored key, the buttons
// that change and test it, the link to the provider's key page and the last test's
// result lines, then the note on which key does what. It acts on the stored keys at once
// and never touches the draft.
class ApiKeySettingsCard final : public QWidget {
    Q_OBJECT

public:
    explicit ApiKeySettingsCard(AppState& state, QWidget* parent = nullptr);

private:
    struct ProviderRow {
        MumoText* status = nullptr;
        QPushButton* test = nullptr;
        MumoText* result = nullptr;
        MumoText* balanceNote = nullptr;
    };

    ProviderRow addProvider(ModelProvider provider, QVBoxLayout* column);
    void follow();
    void showResult(ModelProvider provider, const ProviderRow& row,
        const std::optional<APIKeyTestResult>& result);

    QPointer<AppState> m_state;
    ProviderRow m_openAI;
    ProviderRow m_gemini;
};

} // namespace vocapel
