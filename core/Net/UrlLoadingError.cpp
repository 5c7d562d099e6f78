#include "UrlLoadingError.h"

namespace vocapel {

QString UrlLoadingError::description() const
{
    switch (m_code) {
    case Cancelled:
        return QStringLiteral("通信が取り消されました。");
    case TimedOut:
        return QStringLiteral("通信がタイムアウトしました。");
    case CannotFindHost:
        return QStringLiteral("指定されたホスト名のサーバが見つかりませんでした。");
    case CannotConnectToHost:
        return QStringLiteral("サーバに接続できませんでした。");
    case NetworkConnectionLost:
        return QStringLiteral("ネットワーク接続が切れました。");
    case DNSLookupFailed:
        return QStringLiteral("ホスト名を解決できませんでした。");
    case NotConnectedToInternet:
        return QStringLiteral("インターネット接続がオフラインのようです。");
    default:
        return QStringLiteral("通信エラーが発生しました (%1)").arg(m_code);
    }
}

bool UrlLoadingError::isRetryableConnectionCode(int code)
{
    return code == NetworkConnectionLost || code == NotConnectedToInternet
        || code == CannotConnectToHost || code == CannotFindHost || code == DNSLookupFailed;
}

} // namespace vocapel
