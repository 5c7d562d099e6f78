#pragma once

#include "Providers/Keys/APIKeyTestResult.h"
#include "Providers/ModelCatalog.h"

#include <QString>

// Classification of key-test responses and the result lines the settings page shows.
namespace vocapel::APIKeyCheck {

// Shown under a successful OpenAI test: the test cannot see the account's balance.
QString openAIBalanceNote();

// By status alone; the result carries the status and `model`.
APIKeyTestResult openAI(int status, const QString& body, const QString& model);
// By status, and for a 400 by whether the error body names API_KEY_INVALID.
APIKeyTestResult gemini(int status, const QString& body);

// One line beginning "✓ " for a usable key and "✗ " otherwise.
QString message(ModelProvider provider, const APIKeyTestResult& result);

// The key is valid, even when its quota is used up for now.
bool isSuccess(APIKeyTestOutcome outcome);

} // namespace vocapel::APIKeyCheck
