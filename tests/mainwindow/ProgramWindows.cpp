/*
 * Gets the program's window entries by running the real registration against a collector that
 * stores them, then swaps each entry's steps for the caller's create function. The collector and
 * the application data live only during that call, so nothing in the returned entries may refer to
 * them. Adding the windows to a registry builds on the same list and keeps its order.
 */
#include "ProgramWindows.h"

#include "CAppData.h"
#include "CFrameWiring.h"
#include "FakePasswordVault.h"

namespace zv::test {

namespace {

// Keeps the window entries a registration gives and nothing else.
class CWindowCollector : public ICommandRegistry {
  public:
    void AddCommand(CCommandEntry) override {}
    void AddWindow(CWindowEntry entry) override { entries.push_back(std::move(entry)); }
    void RunCommand(int) override {}
    bool IsCommandEnabled(int) const override { return false; }
    bool OpenWindow(WindowKind) override { return false; }
    QWidget* WindowView(WindowKind) const override { return nullptr; }
    void CloseWindow(WindowKind) override {}
    void CloseWindowsAfter(DatabaseChange) override {}
    bool FillOnOpen() const override { return true; }
    QWidget* MainWindow() const override { return nullptr; }

    std::vector<CWindowEntry> entries;
};

}  // namespace

std::vector<CWindowEntry> ProgramWindowEntries(const std::function<QWidget*(WindowKind)>& create) {
    CAppData appData(NoVault());
    CWindowCollector collector;
    RegisterProgramCommands(collector, appData);
    for (CWindowEntry& entry : collector.entries) {
        // The steps of the real windows reach the collector and the application data: both go now.
        entry.opened = {};
        entry.available = {};
        // create and the kind are captured by value, so the entry can make its view long after
        // this call and the caller's function have ended.
        entry.create = [create, kind = entry.kind] { return create(kind); };
    }
    return collector.entries;
}

void AddProgramWindows(ICommandRegistry& registry, const std::function<QWidget*(WindowKind)>& create) {
    for (CWindowEntry& entry : ProgramWindowEntries(create)) registry.AddWindow(std::move(entry));
}

}  // namespace zv::test
