#include "Phone/Gestures/LayerCycle.h"

#include "Phone/Keyboard/TextDocumentHost.h"

namespace vocapel::LayerCycle {

QList<Layer> normalized(const QList<Layer>& layers)
{
    QList<Layer> result;
    for (Layer layer : layers) {
        if (!result.contains(layer))
            result.append(layer);
    }
    return result.isEmpty() ? allCases<Layer>() : result;
}

Layer initial(Layer layer, const QList<Layer>& enabled)
{
    const QList<Layer> cycle = normalized(enabled);
    return cycle.contains(layer) ? layer : cycle.first();
}

std::optional<Layer> next(Layer after, const QList<Layer>& enabled)
{
    const QList<Layer> cycle = normalized(enabled);
    const qsizetype position = cycle.indexOf(after);
    if (position < 0)
        return cycle.first();
    if (cycle.size() < 2)
        return std::nullopt;
    return cycle[(position + 1) % cycle.size()];
}

std::optional<Layer> temporaryLayer(InputField field, const QList<Layer>& enabled)
{
    switch (field) {
    case InputField::asciiCapable:
    case InputField::emailAddress:
    case InputField::url:
    case InputField::asciiCapableNumberPad:
        if (!enabled.contains(Layer::abc) && enabled.contains(Layer::abcFlick))
            return Layer::abcFlick;
        return Layer::abc;
    case InputField::numberPad:
    case InputField::phonePad:
    case InputField::decimalPad:
        return Layer::num;
    case InputField::standard:
        break;
    }
    return std::nullopt;
}

bool canSwitch(Layer, const QList<Layer>&)
{
    return true;
}

std::optional<QUuid> documentID(const TextDocumentHost* host)
{
    if (!host)
        return std::nullopt;
    const QVariant identifier = host->documentIdentifier();
    if (identifier.metaType() != QMetaType::fromType<QUuid>())
        return std::nullopt;
    return identifier.value<QUuid>();
}

} // namespace vocapel::LayerCycle
