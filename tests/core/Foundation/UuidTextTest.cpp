#include "Foundation/UuidText.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(UuidText, NewIdsAreUpperCaseThirtySixCharacterTextsThatParseBack)
{
    const QRegularExpression form(
        "^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    const QString first = UuidText::newUpperCase();
    const QString second = UuidText::newUpperCase();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, second);
    ASSERT_TRUE(UuidText::parse(first).has_value());
    EXPECT_EQ(UuidText::parse(first)->toString(QUuid::WithoutBraces).toUpper(), first);
}

TEST(UuidText, OnlyThePlainThirtySixCharacterFormParses)
{
    struct Case {
        const char* text;
        bool parses;
    };
    const Case cases[] = {
        {"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", true},
        {"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", true},
        {"0a1B2c3D-4e5F-4a6b-8C7d-9e0f1A2b3c4D", true},
        {"00000000-0000-0000-0000-000000000000", true},
        {"{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}", false},
        {"0a1b2c3d4e5f4a6b8c7d9e0f1a2b3c4d", false},
        {"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4", false},
        {"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d0", false},
        {"0a1b2c3d_4e5f-4a6b-8c7d-9e0f1a2b3c4d", false},
        {"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4g", false},
        {" 0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4", false},
        {"abc", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UuidText::parse(QString::fromLatin1(c.text)).has_value(), c.parses);
    }
    EXPECT_EQ(UuidText::parse(u"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"),
        UuidText::parse(u"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"));
}
