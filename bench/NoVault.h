#pragma once
#include "IPasswordVault.h"

namespace zv::bench {

// A password store that is never there, so that a bench never touches the user's keychain.
class NoVault : public IPasswordVault {
  public:
    Result Read(const QString&, QString*) override { return Result::kUnavailable; }
    Result Write(const QString&, const QString&) override { return Result::kUnavailable; }
    Result Remove(const QString&) override { return Result::kUnavailable; }
};

}  // namespace zv::bench
