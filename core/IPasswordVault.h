#pragma once
#include <QString>

namespace zv {

// Where secrets are kept instead of the settings profile: the desktop keyring. Tests use a fake.
class IPasswordVault {
  public:
    enum class Result {
        kOk,
        kNotFound,     // the keyring works but holds nothing under the key
        kUnavailable,  // no keyring on this machine, or it refused: nothing was read or kept
    };

    virtual ~IPasswordVault() = default;
    virtual Result Read(const QString& key, QString* password) = 0;
    virtual Result Write(const QString& key, const QString& password) = 0;
    virtual Result Remove(const QString& key) = 0;
};

}  // namespace zv
