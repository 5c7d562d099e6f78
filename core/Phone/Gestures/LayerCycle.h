#pragma once

#include "Phone/Keyboard/KeyboardLayer.h"

#include <QList>
#include <QUuid>
#include <optional>

namespace vocapel {

class TextDocumentHost;

// Which layer the layer key and the host's text field choose.
namespace LayerCycle {

using KeyboardLayout::Layer;

// The kind of text field the host is editing.
enum class InputField {
    standard,
    asciiCapable,
    emailAddress,
    url,
    asciiCapableNumberPad,
    numberPad,
    phonePad,
    decimalPad,
};

// The enabled layers without repeats, in order; all seven when none is left.
QList<Layer> normalized(const QList<Layer>& layers);
// The layer itself when enabled, else the first enabled one.
Layer initial(Layer layer, const QList<Layer>& enabled);
// The layer after `layer`, wrapping; none when only one layer is enabled.
std::optional<Layer> next(Layer after, const QList<Layer>& enabled);
// The layer a field of this kind asks for regardless of the layer key; none for
// ordinary fields. `enabled` is taken as given.
std::optional<Layer> temporaryLayer(InputField field, const QList<Layer>& enabled);
bool canSwitch(Layer to, const QList<Layer>& enabled);
// The identifier of the document being edited, when the host knows it.
std::optional<QUuid> documentID(const TextDocumentHost* host);

} // namespace LayerCycle

} // namespace vocapel
