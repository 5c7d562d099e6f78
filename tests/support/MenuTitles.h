#pragma once

#include <gtest/gtest.h>

class QComboBox;

namespace vocapel::test {

// Whether the drop-down shows each of its titles whole in its closed face, as the style lays
// out the field its current title is drawn in.
::testing::AssertionResult showsEveryTitleWhole(const QComboBox& menu);

} // namespace vocapel::test
