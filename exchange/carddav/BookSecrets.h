#pragma once

#include <QString>

#include <optional>

namespace kestrin {

// The passwords of address books, kept in the desktop's secret service and
// nowhere else: never in a file of the program. Where no secret service
// runs, nothing is stored and the reason says so.
struct SecretAnswer {
    std::optional<QString> password;  // read: the password, when one is kept
    bool stored = false;              // stored: the service took it
    bool serviceMissing = false;      // no secret service answers
    QString reason;                   // why nothing was read or stored, for the user
};

// The key of a book's password: the user and the address.
QString SecretKey(const QString& user, const QString& location);

// Each waits for the service in a local event loop.
SecretAnswer ReadBookPassword(const QString& key);
SecretAnswer StoreBookPassword(const QString& key, const QString& password);
void ForgetBookPassword(const QString& key);

} // namespace kestrin
