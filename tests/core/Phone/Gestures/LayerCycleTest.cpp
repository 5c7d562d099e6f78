// test-labels: phone
#include "Phone/Gestures/LayerCycle.h"
#include "Phone/Keyboard/KeyboardHeight.h"
#include "Phone/Keyboard/TextDocumentHost.h"

#include <gtest/gtest.h>

using namespace vocapel;
using KeyboardLayout::Layer;
using LayerCycle::InputField;

namespace {

const QList<Layer> allLayers{Layer::kana, Layer::kanaRomaji, Layer::abcFlick, Layer::abc,
    Layer::num, Layer::sym, Layer::emoji};

class HostWith : public TextDocumentHost {
public:
    explicit HostWith(QVariant identifier)
        : m_identifier(std::move(identifier))
    {
    }
    QVariant documentIdentifier() const override { return m_identifier; }

private:
    QVariant m_identifier;
};

} // namespace

TEST(LayerCycle, NormalizedDropsRepeatsAndFallsBackToAllLayers)
{
    EXPECT_EQ(LayerCycle::normalized({}), allLayers);
    EXPECT_EQ(LayerCycle::normalized({Layer::abc, Layer::kana, Layer::abc}),
        (QList<Layer>{Layer::abc, Layer::kana}));
    EXPECT_EQ(LayerCycle::normalized({Layer::emoji, Layer::emoji}), QList<Layer>{Layer::emoji});
}

TEST(LayerCycle, InitialAndNextFollowTheEnabledLayers)
{
    EXPECT_EQ(LayerCycle::initial(Layer::sym, {Layer::abc, Layer::num}), Layer::abc);
    EXPECT_EQ(LayerCycle::initial(Layer::num, {Layer::abc, Layer::num}), Layer::num);
    EXPECT_EQ(LayerCycle::initial(Layer::sym, {}), Layer::sym);

    struct Case {
        Layer after;
        QList<Layer> enabled;
        std::optional<Layer> expected;
    };
    const Case cases[] = {
        {Layer::emoji, {Layer::kana, Layer::abc}, Layer::kana}, // not enabled: the first
        {Layer::kana, {Layer::kana}, std::nullopt}, // one layer: the key does nothing
        {Layer::abc, {Layer::kana, Layer::abc}, Layer::kana}, // wraps
        {Layer::kana, {Layer::kana, Layer::abc, Layer::kana}, Layer::abc},
        {Layer::sym, {Layer::sym, Layer::sym}, std::nullopt}, // repeats do not count
        {Layer::emoji, {}, Layer::kana}, // all layers
        {Layer::num, {}, Layer::sym},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.after).toStdString());
        EXPECT_EQ(LayerCycle::next(c.after, c.enabled), c.expected);
    }
    EXPECT_TRUE(LayerCycle::canSwitch(Layer::emoji, {Layer::kana}));
}

TEST(LayerCycle, TemporaryLayerFollowsTheInputField)
{
    struct Case {
        InputField field;
        QList<Layer> enabled;
        std::optional<Layer> expected;
    };
    const Case cases[] = {
        {InputField::url, {Layer::kana, Layer::abcFlick}, Layer::abcFlick},
        {InputField::url, {Layer::kana}, Layer::abc},
        {InputField::emailAddress, {Layer::abcFlick, Layer::abc}, Layer::abc},
        {InputField::asciiCapable, {}, Layer::abc}, // taken as given, not normalized
        {InputField::asciiCapableNumberPad, {Layer::abcFlick}, Layer::abcFlick},
        {InputField::phonePad, {Layer::kana}, Layer::num},
        {InputField::numberPad, {}, Layer::num},
        {InputField::decimalPad, {Layer::num}, Layer::num},
        {InputField::standard, {Layer::kana}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.field));
        EXPECT_EQ(LayerCycle::temporaryLayer(c.field, c.enabled), c.expected);
    }
}

TEST(LayerCycle, DocumentIdentifierOnlyWhenTheHostGivesAUuid)
{
    const QUuid id = QUuid::createUuid();
    const HostWith withUuid{QVariant::fromValue(id)};
    const HostWith withText{QVariant(id.toString())};
    const TextDocumentHost silent;
    EXPECT_EQ(LayerCycle::documentID(&withUuid), id);
    EXPECT_EQ(LayerCycle::documentID(&withText), std::nullopt);
    EXPECT_EQ(LayerCycle::documentID(&silent), std::nullopt);
    EXPECT_EQ(LayerCycle::documentID(nullptr), std::nullopt);
}

TEST(KeyboardHeight, RowHeightScalesAndRoundsHalvesAwayFromZero)
{
    struct Case {
        KeyboardHeight height;
        double base;
        double expected;
    };
    const Case cases[] = {
        {KeyboardHeight::small, 50, 45}, {KeyboardHeight::standard, 50, 50},
        {KeyboardHeight::large, 50, 55}, {KeyboardHeight::small, 45, 41}, // 40.5
        {KeyboardHeight::large, 45, 50}, // 49.5
        {KeyboardHeight::small, 44, 40}, // 39.6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(c.height.rowHeight(c.base), c.expected);
    }
    EXPECT_EQ(allCases<KeyboardHeight>(),
        (QList<KeyboardHeight>{
            KeyboardHeight::small, KeyboardHeight::standard, KeyboardHeight::large}));
    EXPECT_EQ(fromString<KeyboardHeight>(u"large"), KeyboardHeight::large);
    EXPECT_EQ(fromString<KeyboardHeight>(u"Large"), std::nullopt);
    EXPECT_EQ(toString(KeyboardHeight(KeyboardHeight::small)), "small");
}
