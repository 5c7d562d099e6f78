#include "APIKeyCheck.h"

#include "Foundation/TextSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vocapel::APIKeyCheck {
namespace {

const QString invalidKeyReason = QStringLiteral("API_KEY_INVALID");

// Whether a Gemini error body says the key itself is invalid: `error.status`, or the
// `reason` of one of `error.details`.
bool marksInvalidKey(const QString& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
    const QJsonValue error = document.object().value(QLatin1String("error"));
    if (!document.isObject() || !error.isObject())
        return false;
    const QJsonObject errorObject = error.toObject();
    const QJsonValue status = errorObject.value(QLatin1String("status"));
    if (status.isString() && status.toString() == invalidKeyReason)
        return true;
    const QJsonValue details = errorObject.value(QLatin1String("details"));
    if (!details.isArray())
        return false;
    const QJsonArray entries = details.toArray();
    // Details of any other shape than a list of objects say nothing.
    const bool allObjects = std::all_of(
        entries.begin(), entries.end(), [](const QJsonValue& entry) { return entry.isObject(); });
    if (!allObjects)
        return false;
    return std::any_of(entries.begin(), entries.end(), [](const QJsonValue& entry) {
        const QJsonValue reason = entry.toObject().value(QLatin1String("reason"));
        return reason.isString() && reason.toString() == invalidKeyReason;
    });
}

bool isServerError(int status)
{
    return status >= 500 && status <= 599;
}

QString unknownText(const std::optional<int>& status)
{
    if (!status)
        return QStringLiteral("✗ 確認できませんでした");
    return QStringLiteral("✗ 確認できませんでした（HTTP ") + TextSupport::formatFixed(*status, 0)
        + QStringLiteral("）");
}

QString geminiMessage(const APIKeyTestResult& result)
{
    switch (result.outcome) {
    case APIKeyTestOutcome::ok:
        return QStringLiteral("✓ このキーは使えます");
    case APIKeyTestOutcome::okRateLimited:
        return QStringLiteral("✓ キーは有効です。ただ今は利用上限にかかっています"
                              "（少し待ってから使ってください）");
    case APIKeyTestOutcome::noPermission:
        return QStringLiteral("✗ このキーでは Gemini API を使えません。Google AI Studio "
                              "でキーの制限を確認してください");
    case APIKeyTestOutcome::serverBusy:
        return QStringLiteral("✗ Google 側が混雑しています。少し待ってもう一度テストしてください");
    default:
        return {};
    }
}

QString openAIMessage(const APIKeyTestResult& result)
{
    switch (result.outcome) {
    case APIKeyTestOutcome::ok:
        return QStringLiteral("✓ このキーは使えます（gpt-transcribe と gpt-6-luna を確認）");
    case APIKeyTestOutcome::okRateLimited:
        return QStringLiteral("✓ キーは有効です。ただ今は利用上限にかかっています"
                              "（少し待つか、OpenAI の残高を確認してください）");
    case APIKeyTestOutcome::modelUnavailable:
        return QStringLiteral("✗ このキーでは ") + result.model.value_or(QString())
            + QStringLiteral(" を使えません（OpenAI のプロジェクトの設定を確認してください）");
    case APIKeyTestOutcome::noPermission:
        return QStringLiteral(
            "✗ キーは認識されましたが、権限が足りません。制限付きキーなら「Models」を "
            "Read、「Model capabilities」を Write にしてください");
    case APIKeyTestOutcome::serverBusy:
        return QStringLiteral("✗ OpenAI 側が混雑しています。少し待ってもう一度テストしてください");
    default:
        return {};
    }
}

} // namespace

QString openAIBalanceNote()
{
    return QStringLiteral("残高（クレジット）が足りるかはこのテストでは分かりません。"
                          "残高が無いと、音声入力のときに「利用上限」のエラーになります");
}

APIKeyTestResult openAI(int status, const QString& body, const QString& model)
{
    (void)body;
    APIKeyTestOutcome outcome = APIKeyTestOutcome::unknown;
    if (status == 200)
        outcome = APIKeyTestOutcome::ok;
    else if (status == 401)
        outcome = APIKeyTestOutcome::invalidKey;
    else if (status == 403)
        outcome = APIKeyTestOutcome::noPermission;
    else if (status == 404)
        outcome = APIKeyTestOutcome::modelUnavailable;
    else if (status == 429)
        outcome = APIKeyTestOutcome::okRateLimited;
    else if (isServerError(status))
        outcome = APIKeyTestOutcome::serverBusy;
    return {outcome, status, model};
}

APIKeyTestResult gemini(int status, const QString& body)
{
    APIKeyTestOutcome outcome = APIKeyTestOutcome::unknown;
    if (status == 200)
        outcome = APIKeyTestOutcome::ok;
    else if (status == 400)
        outcome
            = marksInvalidKey(body) ? APIKeyTestOutcome::invalidKey : APIKeyTestOutcome::unknown;
    else if (status == 401)
        outcome = APIKeyTestOutcome::invalidKey;
    else if (status == 403)
        outcome = APIKeyTestOutcome::noPermission;
    else if (status == 429)
        outcome = APIKeyTestOutcome::okRateLimited;
    else if (isServerError(status))
        outcome = APIKeyTestOutcome::serverBusy;
    // 404 stays unknown: the model list has no model to blame.
    return {outcome, status, std::nullopt};
}

QString message(ModelProvider provider, const APIKeyTestResult& result)
{
    switch (result.outcome) {
    case APIKeyTestOutcome::invalidKey:
        return QStringLiteral("✗ キーが正しくありません。コピーし直して入れてください");
    case APIKeyTestOutcome::network:
        return QStringLiteral("✗ 通信できません。ネットにつながっているか確認してください");
    case APIKeyTestOutcome::unknown:
        return unknownText(result.httpStatus);
    default:
        break;
    }
    const QString text
        = provider == ModelProvider::openai ? openAIMessage(result) : geminiMessage(result);
    return text.isEmpty() ? unknownText(result.httpStatus) : text;
}

bool isSuccess(APIKeyTestOutcome outcome)
{
    return outcome == APIKeyTestOutcome::ok || outcome == APIKeyTestOutcome::okRateLimited;
}

} // namespace vocapel::APIKeyCheck
