/*
 * Turns QtKeychain's asynchronous jobs into blocking calls: each method sets up a job, RunToEnd
 * waits for it, and ResultOf maps its error to a vault result.
 */
#include "CKeychainVault.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>

namespace zv {

namespace {

IPasswordVault::Result ResultOf(const QKeychain::Job& job) {
    switch (job.error()) {
        case QKeychain::NoError:
            return IPasswordVault::Result::kOk;
        case QKeychain::EntryNotFound:
            return IPasswordVault::Result::kNotFound;
        // Every other error, such as a refused access, counts as unavailable rather than as a
        // missing entry.
        default:
            return IPasswordVault::Result::kUnavailable;
    }
}

void RunToEnd(QKeychain::Job& job) {
    // The jobs live on the callers' stack and are read after finishing, so they must not delete
    // themselves.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    // Connected before the start so that the finished signal cannot be missed.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

}  // namespace

CKeychainVault::CKeychainVault(const QString& service) : m_service(service) {}

IPasswordVault::Result CKeychainVault::Read(const QString& key, QString* password) {
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    RunToEnd(job);
    const Result result = ResultOf(job);
    // On failure the caller's text stays untouched.
    if (result == Result::kOk) *password = job.textData();
    return result;
}

IPasswordVault::Result CKeychainVault::Write(const QString& key, const QString& password) {
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(password);
    RunToEnd(job);
    return ResultOf(job);
}

IPasswordVault::Result CKeychainVault::Remove(const QString& key) {
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    RunToEnd(job);
    return ResultOf(job);
}

}  // namespace zv
