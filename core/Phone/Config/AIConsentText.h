#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The texts of the consent screen, the revoke dialog, the home banner, the settings
// section and the conversion setting's footer.
namespace vocapel::AIConsentText {

QString title();
QString lead();
QString sentTitle();
QStringList sentItems();
QString notSentTitle();
QStringList notSentItems();
QString googleHandlingTitle();
QString googleHandling();
QString revokeTitle();
QString revoke();
QString privacyLink();
// Our privacy policy page.
QUrl privacyURL();
QString accept();
QString decline();
QString close();
QString revokeButton();
QString revokeAlertTitle();
QString revokeAlertMessage();
QString revokeConfirm();
QString cancel();
QString homeTitle();
QString homeMessage();
QString sectionTitle();
QString notAccepted();
QString review();
QString settingsFooter();
QString conversionFooter();

} // namespace vocapel::AIConsentText
