#pragma once
#include <vector>

#include "CMainFrameHub.h"

namespace zv::test {

// A main-frame hub that records every message and makes itself current for its lifetime.
class CRecordingHub : public CMainFrameHub {
  public:
    CRecordingHub() : m_scope(this) {}

    qintptr SendUserMessage(const CUserMessage& message) override {
        sent.push_back(message);
        return 0;
    }
    void PostUserMessage(const CUserMessage& message) override { posted.push_back(message); }
    QWidget* MainWindow() const override { return mainWindow; }

    // The wParam of every message with the number, in order; a list wParam gives each of its items.
    std::vector<int> ArgumentsOf(int number) const {
        std::vector<int> result;
        for (const CUserMessage& m : sent) {
            if (m.message != number) continue;
            if (m.wParam.typeId() == QMetaType::QVariantList) {
                for (const QVariant& item : m.wParam.toList()) result.push_back(item.toInt());
            } else {
                result.push_back(m.wParam.toInt());
            }
        }
        return result;
    }
    int CountOf(int number) const { return static_cast<int>(ArgumentsOf(number).size()); }

    std::vector<CUserMessage> sent;
    std::vector<CUserMessage> posted;
    QWidget* mainWindow = nullptr;

  private:
    CMainFrameHubScope m_scope;
};

}  // namespace zv::test
