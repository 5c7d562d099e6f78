#include "Views/Settings/Cards/ApiKeySettingsCard.h"

#include "Keys/APIKeys.h"
#include "Providers/Keys/APIKeyCheck.h"
#include "Providers/Keys/APIKeyLinks.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Shell/WorkspaceOpening.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vocapel {
namespace {

constexpr int labelWidth = 230;

QString keyNote()
{
    return QStringLiteral(
        "どちらか 1 つのキーで動きます。おすすめは OpenAI です（Gemini "
        "は内容によってブロックされたり、エラーで止まったりすることがあります）。OpenAI "
        "のキーを入れると、モデルが「デフォルト」のままの音声入力・編集・カスタム・ファイル文字起"
        "こしは OpenAI（gpt-transcribe ＋ gpt-6-luna）で動きます。ファイル文字起こしも同じです。"
        "OpenAI は 1 ファイル 25 MB までなので、大きいファイルはファイル文字起こしのモデルで "
        "Gemini を選んでください（料金はそれぞれの会社に別途かかります）");
}

MumoText* wrappingLine(QWidget* parent, const MumoColorToken* color)
{
    MumoText* line = MumoText::make(QString(), 12, parent, color);
    line->setWrapping(true);
    return line;
}

} // namespace

ApiKeySettingsCard::ApiKeySettingsCard(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("apiKeySettingsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_openAI = addProvider(ModelProvider::openai, column);
    m_gemini = addProvider(ModelProvider::gemini, column);
    MumoText* note = wrappingLine(this, &Color::mumoSub);
    note->setObjectName(QStringLiteral("apiKeyNote"));
    note->setText(keyNote());
    column->addWidget(note);

    APIKeys& keys = state.keys();
    for (auto changed : {&APIKeys::hasAPIKeyChanged, &APIKeys::apiKeyPrefixChanged,
             &APIKeys::hasOpenAIKeyChanged, &APIKeys::openAIKeyPrefixChanged,
             &APIKeys::isTestingGeminiKeyChanged, &APIKeys::isTestingOpenAIKeyChanged,
             &APIKeys::geminiKeyTestResultChanged, &APIKeys::openAIKeyTestResultChanged})
        connect(&keys, changed, this, &ApiKeySettingsCard::follow);
    follow();
}

ApiKeySettingsCard::ProviderRow ApiKeySettingsCard::addProvider(
    ModelProvider provider, QVBoxLayout* column)
{
    const bool openAI = provider == ModelProvider::openai;
    const QString name = openAI ? QStringLiteral("openAI") : QStringLiteral("gemini");
    auto* line = new QWidget(this);
    line->setObjectName(name + QStringLiteral("KeyRow"));
    // One line; at a large text zoom the buttons go on below.
    auto* row = new FlowRow(line);

    MumoText* label
        = MumoText::make(openAI ? QStringLiteral("OpenAI（推奨）") : QStringLiteral("Gemini"), 13,
            line, nullptr, QFont::DemiBold);
    if (openAI)
        label->setMinimumWidth(std::max(labelWidth, label->sizeHint().width()));
    else
        label->setFixedWidth(labelWidth);
    row->addWidget(label);

    ProviderRow result;
    result.status = MumoText::make(QString(), 13, line);
    result.status->setObjectName(name + QStringLiteral("KeyStatus"));
    row->addWidget(result.status);

    auto* change = new QPushButton(QStringLiteral("変更…"), line);
    change->setObjectName(name + QStringLiteral("ChangeKeyButton"));
    connect(change, &QPushButton::clicked, this, [this, openAI] {
        if (!m_state)
            return;
        if (openAI)
            m_state->keys().changeOpenAIAPIKey();
        else
            m_state->keys().changeAPIKey();
    });
    row->addWidget(change);

    result.test = new QPushButton(QStringLiteral("テスト"), line);
    result.test->setObjectName(name + QStringLiteral("TestKeyButton"));
    connect(result.test, &QPushButton::clicked, this, [this, provider] {
        if (m_state)
            m_state->keys().testAPIKey(provider);
    });
    row->addWidget(result.test);

    const QUrl page = openAI ? APIKeyLinks::openAIIssuePageURL() : APIKeyLinks::issuePageURL();
    auto* link = new MumoLinkButton(
        QStringLiteral("発行はこちら"), std::nullopt,
        [this, page] {
            if (m_state)
                m_state->workspace().open(page);
        },
        line);
    link->setObjectName(name + QStringLiteral("IssueLink"));
    row->addWidget(link);
    column->addWidget(line);

    result.result = wrappingLine(this, &Color::mumoAccentText);
    result.result->setObjectName(name + QStringLiteral("KeyTestResult"));
    column->addWidget(result.result);
    if (openAI) {
        result.balanceNote = wrappingLine(this, &Color::mumoSub);
        result.balanceNote->setObjectName(QStringLiteral("openAIBalanceNote"));
        result.balanceNote->setText(APIKeyCheck::openAIBalanceNote());
        column->addWidget(result.balanceNote);
    }
    return result;
}

void ApiKeySettingsCard::follow()
{
    if (!m_state)
        return;
    const APIKeys& keys = m_state->keys();
    // "未設定" warns only while neither provider has a key.
    const MumoColorToken* statusColor
        = keys.hasAPIKey() || keys.hasOpenAIKey() ? &Color::mumoSub : &Color::mumoWarningText;

    m_openAI.status->setText(
        keys.hasOpenAIKey() ? keys.openAIKeyPrefix() : APIKeyMessages::unsetLabel());
    m_openAI.status->setColorToken(statusColor);
    m_openAI.test->setText(
        keys.isTestingOpenAIKey() ? QStringLiteral("確認中…") : QStringLiteral("テスト"));
    m_openAI.test->setEnabled(keys.hasOpenAIKey() && !keys.isTestingOpenAIKey());
    showResult(ModelProvider::openai, m_openAI, keys.openAIKeyTestResult());

    m_gemini.status->setText(keys.hasAPIKey() ? keys.apiKeyPrefix() : APIKeyMessages::unsetLabel());
    m_gemini.status->setColorToken(statusColor);
    m_gemini.test->setText(
        keys.isTestingGeminiKey() ? QStringLiteral("確認中…") : QStringLiteral("テスト"));
    m_gemini.test->setEnabled(keys.hasAPIKey() && !keys.isTestingGeminiKey());
    showResult(ModelProvider::gemini, m_gemini, keys.geminiKeyTestResult());
}

void ApiKeySettingsCard::showResult(
    ModelProvider provider, const ProviderRow& row, const std::optional<APIKeyTestResult>& result)
{
    row.result->setVisible(result.has_value());
    if (row.balanceNote) {
        row.balanceNote->setVisible(result && provider == ModelProvider::openai
            && result->outcome == APIKeyTestOutcome::ok);
    }
    if (!result)
        return;
    row.result->setText(QStringLiteral("保存したキー: ") + APIKeyCheck::message(provider, *result));
    row.result->setColorToken(
        APIKeyCheck::isSuccess(result->outcome) ? &Color::mumoAccentText : &Color::mumoWarningText);
}

} // namespace vocapel
