#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <functional>
#include <map>

#include "CAppData.h"
#include "CDialogBase.h"
#include "DialogDriver.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"

namespace zv::test {

// Application data on a fresh profile of the test's own HOME, loaded as start-up loads it, with scripted
// boxes and file dialogs and a recording main frame.
class OptionPageTest : public ::testing::Test {
  protected:
    OptionPageTest() : m_scope(appData) { appData.Load(); }

    // Every key in the profile file, by section.
    std::map<QString, QStringList> StoredKeys() {
        QSettings ini(appData.GetSettingsStore().FilePath(), QSettings::IniFormat);
        std::map<QString, QStringList> keys;
        for (const QString& group : ini.childGroups()) {
            ini.beginGroup(group);
            QStringList names = ini.childKeys();
            names.sort();
            keys[group] = names;
            ini.endGroup();
        }
        return keys;
    }

    // The boxes shown since the last call, as (text, caption) pairs.
    std::vector<std::pair<QString, QString>> TakeBoxes() {
        std::vector<std::pair<QString, QString>> boxes;
        for (const auto& shown : services.messageBoxes.ShownBoxes())
            boxes.emplace_back(shown.text, shown.caption);
        services.messageBoxes.Clear();
        return boxes;
    }

    static void Click(CDialogBase& dialog, int id) { test::Click(dialog, id); }
    static void SetText(CDialogBase& dialog, int id, const QString& text) { dialog.SetDlgItemText(id, text); }
    // The control that holds the dialog's focus (its id), -1 for none.
    static int FocusId(const CDialogBase& dialog);

    // While dialog runs, script drives the modal dialog that the click on buttonId opens.
    static void ClickAndDriveNested(CDialogBase& dialog, int buttonId,
                                    const std::function<void(CDialogBase&)>& script);

    CAppData appData;
    CScriptedServices services;
    CRecordingHub hub;

  private:
    CAppDataScope m_scope;
};

}  // namespace zv::test
