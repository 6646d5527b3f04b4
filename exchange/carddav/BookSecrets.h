#pragma once

#include "exchange/carddav/BookNetwork.h"

#include <QString>

namespace kestrin {

// The passwords of address books in the desktop's secret service (QtKeychain).
// Each waits for the service in a local event loop.
SecretAnswer ReadBookPassword(const QString& key);
SecretAnswer StoreBookPassword(const QString& key, const QString& password);
void ForgetBookPassword(const QString& key);

} // namespace kestrin
