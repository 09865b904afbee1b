#pragma once
#include <QMap>
#include <QString>
#include <memory>

#include "IPasswordVault.h"

namespace zv::test {

// A keyring in memory; with available false it behaves like a machine without one.
class FakePasswordVault : public IPasswordVault {
  public:
    explicit FakePasswordVault(bool available = true) : m_available(available) {}

    Result Read(const QString& key, QString* password) override {
        if (!m_available) return Result::kUnavailable;
        if (!entries.contains(key)) return Result::kNotFound;
        *password = entries.value(key);
        return Result::kOk;
    }
    Result Write(const QString& key, const QString& password) override {
        if (!m_available) return Result::kUnavailable;
        entries.insert(key, password);
        return Result::kOk;
    }
    Result Remove(const QString& key) override {
        if (!m_available) return Result::kUnavailable;
        return entries.remove(key) ? Result::kOk : Result::kNotFound;
    }

    QMap<QString, QString> entries;

  private:
    bool m_available;
};

// A machine without a keyring: nothing can be stored.
inline std::unique_ptr<IPasswordVault> NoVault() {
    return std::make_unique<FakePasswordVault>(false);
}

}  // namespace zv::test
