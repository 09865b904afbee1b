#pragma once
#include <map>

#include "ICommandRegistry.h"

namespace zv::test {

// Keeps the commands a library adds and runs them; the frame's other duties are not needed here.
class CCommandList : public ICommandRegistry {
  public:
    void AddCommand(CCommandEntry entry) override { m_commands[entry.id] = std::move(entry); }
    void AddWindow(CWindowEntry) override {}
    void RunCommand(int id) override { m_commands.at(id).run(); }
    bool IsCommandEnabled(int id) const override { return m_commands.count(id) != 0; }
    bool OpenWindow(WindowKind) override { return false; }
    QWidget* WindowView(WindowKind) const override { return nullptr; }
    void CloseWindow(WindowKind) override {}
    void CloseWindowsAfter(DatabaseChange) override {}
    bool FillOnOpen() const override { return true; }
    QWidget* MainWindow() const override { return nullptr; }

  private:
    std::map<int, CCommandEntry> m_commands;
};

}  // namespace zv::test
