#include "Phone/Keyboard/KeyboardLayer.h"

namespace vocapel::KeyboardLayout {

QString displayName(Layer layer)
{
    switch (layer) {
    case Layer::kana:
        return QStringLiteral("日本語フリック");
    case Layer::kanaRomaji:
        return QStringLiteral("日本語ローマ字");
    case Layer::abcFlick:
        return QStringLiteral("英字テンキー");
    case Layer::abc:
        return QStringLiteral("英字 QWERTY");
    case Layer::num:
        return QStringLiteral("数字テンキー");
    case Layer::sym:
        return QStringLiteral("記号");
    case Layer::emoji:
        return QStringLiteral("絵文字");
    }
    return {};
}

QString shortName(Layer layer)
{
    switch (layer) {
    case Layer::kana:
        return QStringLiteral("あいう");
    case Layer::kanaRomaji:
        return QStringLiteral("ローマ字");
    case Layer::abcFlick:
        return QStringLiteral("abc");
    case Layer::abc:
        return QStringLiteral("ABC");
    case Layer::num:
        return QStringLiteral("123");
    case Layer::sym:
        return QStringLiteral("記号");
    case Layer::emoji:
        return QStringLiteral("絵文字");
    }
    return {};
}

bool composes(Layer layer)
{
    return layer == Layer::kana || layer == Layer::kanaRomaji;
}

bool isWide(Layer layer)
{
    return layer == Layer::kanaRomaji || layer == Layer::abc || layer == Layer::sym
        || layer == Layer::emoji;
}

int customKeyCount(Layer layer)
{
    switch (layer) {
    case Layer::kana:
        return 15;
    case Layer::abcFlick:
    case Layer::num:
        return 10;
    case Layer::kanaRomaji:
    case Layer::abc:
    case Layer::sym:
    case Layer::emoji:
        return 12;
    }
    return 0;
}

} // namespace vocapel::KeyboardLayout
