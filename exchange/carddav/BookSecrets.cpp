/*
 * Reads, writes and deletes address-book passwords through QtKeychain. Each call builds one job
 * under the shared kService name and runs it to completion in a nested event loop. The job's error
 * code then becomes a SecretAnswer for the caller.
 */
#include "exchange/carddav/BookSecrets.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace kestrin {

namespace {

const QString kService = QStringLiteral("Kestrin Editor address books");

void runJob(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    // Never a file of its own in the clear when the service is missing.
    job.setInsecureFallback(false);
    QEventLoop loop;
    // Connected before start so that a finished signal cannot be missed; exec then blocks, still
    // handling events, until it arrives.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

SecretAnswer failure(const QKeychain::Job& job)
{
    SecretAnswer answer;
    // Only a missing backend sets serviceMissing; every other error carries the service's own
    // message.
    answer.serviceMissing = job.error() == QKeychain::NoBackendAvailable;
    answer.reason = answer.serviceMissing
                        ? QStringLiteral("no secret service is running on this desktop, so the password is not kept "
                                         "and is asked for each time")
                        : QStringLiteral("the secret service did not answer: %1").arg(job.errorString());
    return answer;
}

} // namespace

SecretAnswer ReadBookPassword(const QString& key)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    runJob(job);
    if (job.error() == QKeychain::NoError) {
        SecretAnswer answer;
        answer.password = job.textData();
        return answer;
    }
    // A key with no entry is no failure: password stays empty and serviceMissing false, with a
    // reason the user can be shown.
    if (job.error() == QKeychain::EntryNotFound) {
        SecretAnswer answer;
        answer.reason = QStringLiteral("no password is kept for it");
        return answer;
    }
    return failure(job);
}

SecretAnswer StoreBookPassword(const QString& key, const QString& password)
{
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(password);
    runJob(job);
    if (job.error() == QKeychain::NoError) {
        SecretAnswer answer;
        answer.stored = true;
        return answer;
    }
    return failure(job);
}

void ForgetBookPassword(const QString& key)
{
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    // The outcome is not checked and nothing is returned.
    runJob(job);
}

} // namespace kestrin
