#pragma once
#include <QString>

#include "IPasswordVault.h"

namespace zv {

// The desktop keyring (Secret Service, KWallet) through QtKeychain, never a plain-text fallback. Each
// call waits for the keyring's answer in a local event loop.
class CKeychainVault : public IPasswordVault {
  public:
    // service names the program's entries in the keyring (the settings profile name).
    explicit CKeychainVault(const QString& service);

    Result Read(const QString& key, QString* password) override;
    Result Write(const QString& key, const QString& password) override;
    Result Remove(const QString& key) override;

  private:
    QString m_service;
};

}  // namespace zv
