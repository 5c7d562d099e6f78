#include "UpdateAddressMessages.h"

namespace vocapel::UpdateAddressMessages {

QString feedRefused()
{
    return QStringLiteral("updateFeedURL のアドレスは使えないため、アップデートを確認していません");
}

QString feedRefusalReason(AddressRefusal refusal)
{
    switch (refusal) {
    case AddressRefusal::unreadable:
        return QStringLiteral("アドレスとして読み取れません。");
    case AddressRefusal::credentials:
        return QStringLiteral("ユーザー名やパスワードを含むアドレスは使えません。");
    case AddressRefusal::plainHttp:
        return QStringLiteral(
            "http のアドレスは 127.0.0.1 にしか使えません。https のアドレスにしてください。");
    case AddressRefusal::otherScheme:
        break;
    }
    return QStringLiteral("https で始まるウェブのアドレスではありません。");
}

QString feedHowTo(const QString& settingsFile, bool refused)
{
    if (refused)
        return QStringLiteral("確認するには、設定ファイル %1 の [General] にある updateFeedURL を "
                              "https://… のアドレス（更新情報を配信する RSS フィードのアドレス）に"
                              "直して、ボカペルを起動し直してください")
            .arg(settingsFile);
    return QStringLiteral("確認するには、設定ファイル %1 の [General] に updateFeedURL=https://… "
                          "の行（更新情報を配信する RSS フィードのアドレス）を加えて、ボカペルを"
                          "起動し直してください")
        .arg(settingsFile);
}

QString releaseLinkRefused(AddressRefusal refusal)
{
    QString why;
    switch (refusal) {
    case AddressRefusal::credentials:
        why = QStringLiteral("ユーザー名やパスワードを含むため");
        break;
    case AddressRefusal::plainHttp:
        why = QStringLiteral("暗号化されていない http のアドレスのため");
        break;
    case AddressRefusal::unreadable:
    case AddressRefusal::otherScheme:
        why = QStringLiteral("ウェブのアドレスではないため");
        break;
    }
    return QStringLiteral("アップデート情報の配布ページのリンクは") + why
        + QStringLiteral("、開きませんでした。このボカペルを入手したところから新しいバージョンを"
                         "入手してください。");
}

QString logReason(AddressRefusal refusal)
{
    switch (refusal) {
    case AddressRefusal::unreadable:
        return QStringLiteral("not a whole address");
    case AddressRefusal::credentials:
        return QStringLiteral("it carries a user name or password");
    case AddressRefusal::plainHttp:
        return QStringLiteral("http is allowed only to 127.0.0.1");
    case AddressRefusal::otherScheme:
        break;
    }
    return QStringLiteral("not an https address");
}

} // namespace vocapel::UpdateAddressMessages
